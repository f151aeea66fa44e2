#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "puzzle/solver/Solver.h"

namespace Solver {

// The time and memory a search may use; turns a runaway search into GaveUp.
class SearchBudget {
public:
    explicit SearchBudget(const Options& options);

    // True once the time is up or memoryBytes passes the limit. Reads the clock only every
    // CLOCK_INTERVAL calls, as searches call it for every state.
    bool Exhausted(std::size_t memoryBytes);
    double ElapsedSeconds() const;

private:
    static constexpr uint32_t CLOCK_INTERVAL = 256;

    std::chrono::steady_clock::time_point _start;
    double _timeLimitSeconds;
    std::size_t _memoryLimitBytes;
    uint32_t _calls = 0;
    bool _exhausted = false;
};

} // namespace Solver
