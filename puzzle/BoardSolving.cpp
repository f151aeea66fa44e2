/*
 * Keeps one process-wide solver behind a mutex and passes board questions to it. Install swaps the
 * shared pointer and Ask runs whichever solver it finds there, while Advise goes through Ask up to
 * twice. HasLegalPour needs no solver, as it tries the tube rules on pairs of tubes.
 */
#include "puzzle/BoardSolving.h"

#include <memory>
#include <mutex>

namespace BoardSolving {
namespace {
std::mutex lock;
std::shared_ptr<const Solver> installed;
} // namespace

void Install(Solver solver) {
    std::lock_guard guard(lock);
    installed = solver ? std::make_shared<const Solver>(std::move(solver)) : nullptr;
}

Answer Ask(const std::vector<Tube>& board, bool extraTube, Question question) {
    // This copy keeps the solver alive if Install replaces it during a search, and lets the search
    // run outside the lock.
    std::shared_ptr<const Solver> solver;
    {
        std::lock_guard guard(lock);
        solver = installed;
    }
    return solver ? (*solver)(board, extraTube, question) : Answer{};
}

bool HasLegalPour(const std::vector<Tube>& board) {
    for (size_t from = 0; from < board.size(); ++from) {
        if (TubeRules::IsDone(board[from])) continue;
        for (size_t to = 0; to < board.size(); ++to)
            if (to != from && TubeRules::GetNumCanPour(board[to], board[from]) > 0) return true;
    }
    return false;
}

Answer Advise(const std::vector<Tube>& board, bool tubeOnOffer, Question question) {
    Answer asItIs = Ask(board, false, question);
    if (asItIs.Verdict != Verdict::Stuck || !tubeOnOffer) return asItIs;
    Answer withTube = Ask(board, true, question);
    if (withTube.Verdict != Verdict::Winnable) return withTube;
    return {.Verdict = Verdict::Winnable, .Shortest = withTube.Shortest, .Pours = withTube.Pours, .AddTube = true};
}

} // namespace BoardSolving
