#pragma once
#include <functional>
#include <vector>

#include "puzzle/model/TubeRules.h"

// What the play stage asks of a solver. The solver library sits above the game, so the program
// (and each test) installs it; with none installed every answer is Unknown.
namespace BoardSolving {

enum class Verdict { Winnable,
                     Stuck,
                     Unknown };
// Proof: is there any way to win. Hint: the next pour of a short way (the fewest pours when the
// search finishes in budget). Shortest: only a way of the fewest pours, or Unknown.
enum class Question { Proof,
                      Hint,
                      Shortest };

struct Answer {
    BoardSolving::Verdict Verdict = Verdict::Unknown;
    // The next pour of a way to win, as indexes into the board; board.size() is the extra tube.
    int From = -1;
    int To = -1;
    bool Shortest = false; // the way is one of the fewest pours
    int Pours = -1;        // the pours of the way found (-1: none)
    bool AddTube = false;  // the way starts by adding the extra tube (From and To are -1)
};

using Solver = std::function<Answer(const std::vector<Tube>& board, bool extraTube, Question question)>;

void Install(Solver solver);
// Runs on any thread; the installed solver must allow that.
Answer Ask(const std::vector<Tube>& board, bool extraTube, Question question);
bool HasLegalPour(const std::vector<Tube>& board);
// What the player can do from here, for the notice and the hint: the board is asked about as it
// is, and only when it cannot be won so, with the extra tube on offer, asked again with the tube
// added. So a way never spends the tube on a board that does not need it.
Answer Advise(const std::vector<Tube>& board, bool tubeOnOffer, Question question);

} // namespace BoardSolving
