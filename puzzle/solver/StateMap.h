#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "puzzle/solver/PackedBoard.h"

namespace Solver {

// Open-addressing map from a board's key to a small value (the searches keep a pour count or
// nothing). Starts small so that easy boards pay nothing for a big table.
class StateMap {
public:
    StateMap();

    // The value stored for key, or nullptr.
    uint32_t* Find(const StateKey& key);
    // Inserts key with value; returns false (and leaves the value) when key was already there.
    bool Insert(const StateKey& key, uint32_t value);
    std::size_t MemoryBytes() const { return _slots.capacity() * sizeof(Slot); }

private:
    struct Slot {
        StateKey Key; // Key.B == 0 marks a free slot; stored keys have the low bit of B set
        uint32_t Value = 0;
    };
    static StateKey Stored(const StateKey& key) { return {key.A, key.B | 1}; }
    Slot& Probe(const StateKey& stored);
    void Grow();

    std::vector<Slot> _slots;
    std::size_t _size = 0;
};

} // namespace Solver
