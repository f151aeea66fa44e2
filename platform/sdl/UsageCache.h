#pragma once
#include <cstdint>
#include <map>

namespace Engine {

// A map whose entries are dropped once they have gone unused for a while, so textures made for a
// passing animation frame do not pile up. Lookups take any key comparable with Key (no allocation).
template <typename Key, typename Value> class UsageCache {
public:
    static constexpr uint64_t SWEEP_EVERY_FRAMES = 60;
    static constexpr uint64_t EVICT_AFTER_FRAMES = 600;

    template <typename Lookup> Value* Find(const Lookup& key) {
        auto found = _entries.find(key);
        if (found == _entries.end()) return nullptr;
        found->second.LastUsed = _frame;
        return &found->second.Item;
    }
    Value& Insert(Key key, Value value) {
        Entry& entry = _entries.insert_or_assign(std::move(key), Entry{std::move(value), _frame}).first->second;
        return entry.Item;
    }
    void EndFrame() {
        if (++_frame % SWEEP_EVERY_FRAMES != 0) return;
        std::erase_if(_entries, [this](const auto& item) { return item.second.LastUsed + EVICT_AFTER_FRAMES < _frame; });
    }
    size_t Size() const { return _entries.size(); }
    void Clear() { _entries.clear(); }

private:
    struct Entry {
        Value Item;
        uint64_t LastUsed;
    };
    std::map<Key, Entry, std::less<>> _entries;
    uint64_t _frame = 0;
};

} // namespace Engine
