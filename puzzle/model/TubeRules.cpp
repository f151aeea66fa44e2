/*
 * Works out what a tube holds and how much of it may be poured into another. The functions keep no
 * state and rely on layers being packed from the bottom, because the first empty entry is taken as
 * the size. ApplyPour moves exactly the count GetNumCanPour gives.
 */
#include "puzzle/model/TubeRules.h"

#include <algorithm>

namespace TubeRules {

int GetCurrentSize(const Tube& tube) {
    for (int i = 0; i < CAPACITY; ++i) {
        if (tube[i] == EMPTY) return i;
    }
    return CAPACITY;
}

int32_t GetLastColor(const Tube& tube) {
    const int size = GetCurrentSize(tube);
    return size == 0 ? EMPTY : tube[size - 1];
}

int GetNumCanPour(const Tube& receiver, const Tube& pourer) {
    const int receiverSize = GetCurrentSize(receiver);
    const int32_t top = GetLastColor(receiver);
    int n = 0;
    for (int i = CAPACITY - 1; i >= 0; --i) {
        const int32_t entry = pourer[i];
        if (entry == EMPTY) continue;
        if (entry == top) {
            ++n;
            continue;
        }
        if (receiverSize > 0) break;
        // An empty receiver takes the pourer's top run, whatever its colour.
        if (n == 0) {
            n = 1;
        } else if (entry == pourer[i + 1]) {
            // Entry i + 1 exists here, because n is above 0 only after a higher entry was counted.
            ++n;
        } else {
            break;
        }
    }
    // Pouring {2, 5, 5, -1} counts two layers: both fit into {5, -1, -1, -1}, but {1, 5, 5, 5} has
    // room for one.
    return std::min(n, CAPACITY - receiverSize);
}

bool IsDone(const Tube& tube) {
    for (int i = 0; i < CAPACITY - 1; ++i) {
        if (tube[i] == EMPTY || tube[i] != tube[i + 1]) return false;
    }
    return true;
}

int ApplyPour(Tube& from, Tube& to) {
    const int n = GetNumCanPour(to, from);
    int fromSize = GetCurrentSize(from);
    int toSize = GetCurrentSize(to);
    for (int k = 0; k < n; ++k) {
        to[toSize++] = from[--fromSize];
        from[fromSize] = EMPTY;
    }
    return n;
}

} // namespace TubeRules
