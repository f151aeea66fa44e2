#pragma once
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>

namespace Engine {

// Lexicographic order over tuples whose elements compare across types (a std::string key looked up
// by a std::string_view), which std::less<> over whole tuples does not give with every compiler.
struct ElementwiseLess {
    using is_transparent = void;
    template <typename A, typename B> bool operator()(const A& a, const B& b) const {
        return Less(a, b, std::make_index_sequence<std::tuple_size_v<A>>{});
    }

private:
    template <typename A, typename B, size_t... I> static bool Less(const A& a, const B& b, std::index_sequence<I...>) {
        int order = 0; // first differing element decides: -1 a first, 1 b first
        ((order = order != 0 ? order : std::get<I>(a) < std::get<I>(b) ? -1
                                   : std::get<I>(b) < std::get<I>(a)   ? 1
                                                                       : 0),
         ...);
        return order < 0;
    }
};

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
    std::map<Key, Entry, ElementwiseLess> _entries;
    uint64_t _frame = 0;
};

} // namespace Engine
