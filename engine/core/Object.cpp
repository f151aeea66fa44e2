#include "engine/core/Object.h"

namespace Engine {
namespace {
std::vector<uint32_t>& freeSlots() {
    static std::vector<uint32_t> list;
    return list;
}
} // namespace

std::vector<ObjectDB::Slot>& ObjectDB::slots() {
    static std::vector<Slot> table(1); // slot 0 stays unused so a zero id is never live
    return table;
}

ObjectId ObjectDB::Register(Object* object) {
    auto& table = slots();
    uint32_t index;
    if (!freeSlots().empty()) {
        index = freeSlots().back();
        freeSlots().pop_back();
    } else {
        index = static_cast<uint32_t>(table.size());
        table.push_back({});
    }
    Slot& slot = table[index];
    slot.Pointer = object;
    slot.Generation += 1;
    if (slot.Generation == 0) slot.Generation = 1;
    return {index, slot.Generation};
}

void ObjectDB::Unregister(ObjectId id) {
    auto& table = slots();
    if (id.Index >= table.size() || table[id.Index].Generation != id.Generation) return;
    table[id.Index].Pointer = nullptr;
    // Bump now so the stale id never matches again, even before the slot is reused.
    table[id.Index].Generation += 1;
    if (table[id.Index].Generation == 0) table[id.Index].Generation = 1;
    freeSlots().push_back(id.Index);
}

} // namespace Engine
