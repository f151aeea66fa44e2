#pragma once
#include <optional>
#include <vector>

#include "puzzle/model/LevelInfo.h"
#include "puzzle/model/TubeRules.h"

// The board in play and its one owner: the tubes, in slot order, and the pours that made them,
// oldest first. It changes only by a deal, a pour, an undo or an added tube, each at once; what
// is drawn follows it.
class PlayBoard {
public:
    struct GameAction {
        int From = 0; // the tube that poured
        int To = 0;   // the tube that received
        bool operator==(const GameAction&) const = default;
    };

    // The level's tubes, no history, and the finished tubes that win it.
    void Deal(const LevelInfo& level);
    const std::vector<Tube>& Tubes() const { return _tubes; }
    int Count() const { return static_cast<int>(_tubes.size()); }
    const Tube& At(int tube) const { return _tubes[static_cast<size_t>(tube)]; }
    bool IsDone(int tube) const { return TubeRules::IsDone(At(tube)); }

    // The layers a pour would move: none from a finished tube, into itself or between tubes
    // the board does not have.
    int CanPour(int from, int to) const;
    // Makes that pour and records it; returns the layers it moved (0: nothing changed).
    int Pour(int from, int to);
    const std::vector<GameAction>& History() const { return _history; }
    // Takes back one layer of the last pour, however many it moved, and forgets the pour;
    // returns it, or nothing when there is none.
    std::optional<GameAction> Undo();
    // One empty tube more, after the others; returns its index.
    int AddTube();

    int DoneCount() const;
    bool IsWon() const { return DoneCount() == _coloursToWin; }

private:
    std::vector<Tube> _tubes;
    std::vector<GameAction> _history;
    int _coloursToWin = 0;
};
