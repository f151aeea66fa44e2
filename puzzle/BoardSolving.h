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
// search finishes in budget).
enum class Question { Proof,
                      Hint };

struct Answer {
    BoardSolving::Verdict Verdict = Verdict::Unknown;
    // The next pour of a way to win, as indexes into the board; board.size() is the extra tube.
    int From = -1;
    int To = -1;
    bool Shortest = false; // the way is one of the fewest pours
};

using Solver = std::function<Answer(const std::vector<Tube>& board, bool extraTube, Question question)>;

void Install(Solver solver);
// Runs on any thread; the installed solver must allow that.
Answer Ask(const std::vector<Tube>& board, bool extraTube, Question question);
bool HasLegalPour(const std::vector<Tube>& board);

} // namespace BoardSolving
