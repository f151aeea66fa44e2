/*
 * A linear-probing hash table that takes the slot index straight from the low bits of the key's
 * first sum. Nothing is ever removed, so a free slot ends a probe.
 */
#include "puzzle/solver/StateMap.h"

namespace Solver {

namespace {
constexpr std::size_t INITIAL_SLOTS = 1024;
}

StateMap::StateMap() : _slots(INITIAL_SLOTS) {}

StateMap::Slot& StateMap::Probe(const StateKey& stored) {
    // Masking needs a power-of-two size: 1024, then doublings.
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t i = stored.A & mask;; i = (i + 1) & mask) {
        Slot& slot = _slots[i];
        if (slot.Key.B == 0 || slot.Key == stored) return slot;
    }
}

uint32_t* StateMap::Find(const StateKey& key) {
    Slot& slot = Probe(Stored(key));
    return slot.Key.B == 0 ? nullptr : &slot.Value;
}

bool StateMap::Insert(const StateKey& key, uint32_t value) {
    // Staying at most half full guarantees that Probe ends. Growing moves the slots, so pointers
    // from Find become stale.
    if (2 * (_size + 1) > _slots.size()) Grow();
    const StateKey stored = Stored(key);
    Slot& slot = Probe(stored);
    if (slot.Key.B != 0) return false;
    slot = Slot{stored, value};
    ++_size;
    return true;
}

void StateMap::Grow() {
    std::vector<Slot> old(_slots.size() * 2);
    old.swap(_slots);
    for (const Slot& slot : old) {
        if (slot.Key.B != 0) Probe(slot.Key) = slot;
    }
}

} // namespace Solver
