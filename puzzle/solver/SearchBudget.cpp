/*
 * Measures time on a steady clock from construction, and latches the result: once either limit has
 * been passed, every later call returns true, even if the memory figure drops again.
 */
#include "puzzle/solver/SearchBudget.h"

namespace Solver {

SearchBudget::SearchBudget(const Options& options)
    : _start(std::chrono::steady_clock::now()),
      _timeLimitSeconds(options.TimeLimitSeconds),
      _memoryLimitBytes(options.MemoryLimitBytes) {}

bool SearchBudget::Exhausted(std::size_t memoryBytes) {
    if (memoryBytes > _memoryLimitBytes) _exhausted = true;
    // The clock is first read on call 256, not before.
    if (++_calls % CLOCK_INTERVAL == 0 && ElapsedSeconds() > _timeLimitSeconds) _exhausted = true;
    return _exhausted;
}

double SearchBudget::ElapsedSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

} // namespace Solver
