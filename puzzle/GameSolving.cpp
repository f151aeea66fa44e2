/*
 * Answers the play stage's questions with the search library and translates the result. Hint and
 * Shortest try the fewest-pours search first; Proof goes straight to the fast one, which also
 * backs up Hint.
 */
#include "puzzle/GameSolving.h"

#include "puzzle/BoardSolving.h"
#include "puzzle/solver/Solver.h"

namespace Solver {
namespace {
constexpr std::size_t GAME_SEARCH_BYTES = std::size_t{64} << 20;

Result Search(const std::vector<Tube>& board, bool extraTube, Mode mode) {
    Options options;
    options.SearchMode = mode;
    options.ExtraTube = extraTube;
    options.TimeLimitSeconds = GAME_SEARCH_SECONDS;
    options.MemoryLimitBytes = GAME_SEARCH_BYTES;
    return Solve(board, options);
}

BoardSolving::Answer Answer(const std::vector<Tube>& board, bool extraTube, BoardSolving::Question question) {
    BoardSolving::Answer answer;
    Result result;
    if (question != BoardSolving::Question::Proof) {
        result = Search(board, extraTube, Mode::Shortest);
        answer.Shortest = result.Status == Outcome::Solved;
    }
    // For Proof nothing has run yet, so this counts on a fresh Result reading as GaveUp. A hint
    // can spend the time limit twice, 0.5 s in all when the limit is 0.25 s.
    if (result.Status == Outcome::GaveUp && question != BoardSolving::Question::Shortest) result = Search(board, extraTube, Mode::Fast);
    switch (result.Status) {
    case Outcome::Solved: answer.Verdict = BoardSolving::Verdict::Winnable; break;
    case Outcome::Unsolvable: answer.Verdict = BoardSolving::Verdict::Stuck; break;
    case Outcome::GaveUp: answer.Verdict = BoardSolving::Verdict::Unknown; break;
    }
    if (result.Status == Outcome::Solved) answer.Pours = static_cast<int>(result.Pours.size());
    // A solved result may hold no pours; then Pours is 0 and both indexes stay -1.
    if (!result.Pours.empty()) {
        answer.From = result.Pours.front().From;
        answer.To = result.Pours.front().To;
    }
    return answer;
}
} // namespace

void InstallForGame() { BoardSolving::Install(Answer); }

} // namespace Solver
