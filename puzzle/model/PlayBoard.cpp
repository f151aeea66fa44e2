/*
 * Carries out moves on a board of colour tubes and remembers each as a pair of tube indices. Index
 * and finished-tube checks happen here, while TubeRules decides how many layers move, so Pour asks
 * CanPour before it touches a tube. Deal must come first, since it sets the tubes and the win
 * count.
 */
#include "puzzle/model/PlayBoard.h"

void PlayBoard::Deal(const LevelInfo& level) {
    _tubes = level.ColorsData;
    _history.clear();
    _coloursToWin = level.NumColor;
}

int PlayBoard::CanPour(int from, int to) const {
    if (from == to || from < 0 || to < 0 || from >= Count() || to >= Count() || IsDone(from)) return 0;
    return TubeRules::GetNumCanPour(At(to), At(from));
}

int PlayBoard::Pour(int from, int to) {
    if (CanPour(from, to) == 0) return 0;
    const int moved = TubeRules::ApplyPour(_tubes[static_cast<size_t>(from)], _tubes[static_cast<size_t>(to)]);
    _history.push_back({from, to});
    return moved;
}

std::optional<PlayBoard::GameAction> PlayBoard::Undo() {
    if (_history.empty()) return std::nullopt;
    const GameAction last = _history.back();
    _history.pop_back();
    Tube& source = _tubes[static_cast<size_t>(last.From)];
    Tube& target = _tubes[static_cast<size_t>(last.To)];
    const int sourceSize = TubeRules::GetCurrentSize(source);
    const int targetSize = TubeRules::GetCurrentSize(target);
    // With sizes 1 and 3, target entry 2 moves to source entry 1, so both tubes stay packed from
    // the bottom.
    if (targetSize > 0 && sourceSize < TubeRules::CAPACITY) {
        source[static_cast<size_t>(sourceSize)] = target[static_cast<size_t>(targetSize - 1)];
        target[static_cast<size_t>(targetSize - 1)] = TubeRules::EMPTY;
    }
    return last;
}

int PlayBoard::AddTube() {
    // Appending leaves the indices in the history valid, but may reallocate, so no reference from
    // At or Tubes may be held across it.
    _tubes.push_back({TubeRules::EMPTY, TubeRules::EMPTY, TubeRules::EMPTY, TubeRules::EMPTY});
    return Count() - 1;
}

int PlayBoard::DoneCount() const {
    int done = 0;
    for (const Tube& tube : _tubes) done += TubeRules::IsDone(tube) ? 1 : 0;
    return done;
}
