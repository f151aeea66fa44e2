#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "puzzle/solver/Solver.h"

class Bottle;

// Plays the level on screen through the real game: reads the board the play stage shows, asks the
// solver for pours, and taps every pour as two real taps through the hit test, waiting for each
// pour to end; on the win popup it taps next. A board the solver cannot win is replayed. A
// full-screen ad over the board is watched to its end. With hints it presses the hint button
// before every pour and taps the pour the hint shows.
// A less skilled player sometimes taps a random legal pour instead (and may take it back at once),
// and on a board that has become lost taps undo while it has undos, else replay; after such a loss
// or an undo it may quit the game.
// Its chances come from a generator of its own, so the engine's draws, and with them the boards
// dealt, are those of a perfect player.
class AutoPlayer {
public:
    static constexpr int MAX_REPLAYS = 5;
    static constexpr int MAX_STEPS = 1000; // pours, extra tubes and lost boards on one level, replays included

    struct Habits {
        bool UseHints = false;
        double RandomPourChance = 0; // before each pour: a random legal pour instead of the solver's
        double UndoChance = 0;       // after a random pour: the player takes it back at once, while it has undos
        double QuitChance = 0;       // after each loss of the board or undo: the player quits the game
        std::optional<std::uint64_t> Seed;
    };

    struct LevelResult {
        int LevelShown = 0;      // as the player sees it
        std::uint64_t Board = 0; // a fingerprint of the board first dealt
        int Pours = 0;
        int Undos = 0;
        int Replays = 0;
        double GameSeconds = 0;
        bool Won = false;
        bool Quit = false;   // the player gave up the game on this level
        std::string Problem; // why the level was not won, when it was not the player's choice
    };

    static constexpr std::chrono::seconds SOLVER_TIMEOUT{20};

    explicit AutoPlayer(std::function<void()> stepFrame);
    AutoPlayer(std::function<void()> stepFrame, const Habits& habits);

    // Waits until the play stage is ready for taps; false if it never gets there.
    bool WaitForBoard();
    LevelResult PlayLevel();
    // Taps the first pour of a solution and returns once it runs; false when none could start.
    bool StartFirstPour();
    static std::string Describe(const LevelResult& result);
    // The play stage is open, nothing moves, and nothing covers the board.
    static bool BoardIdle();

private:
    // Each makes one step toward the win, or finds the board lost; the problem, or empty.
    std::string SolvedStep(LevelResult& result, bool& lost);
    std::string HintedStep(LevelResult& result, bool& lost);
    // A pour the rules allow, chosen at random; false when the board has none.
    bool TapRandomPour(LevelResult& result, std::string& problem);
    // Undo while there are undos and pours to take back, else replay.
    std::string TakeBack(LevelResult& result);
    static bool CanUndo();
    // A board newly dealt is ready: nothing planned or strayed on it yet.
    bool WaitForDeal();
    bool Chance(double probability);
    // Taps a rewarded button; while no ad network fills the request, grants its reward itself.
    bool PressRewarded(const std::string& path, const std::function<bool()>& granted);
    bool TapPour(Bottle& from, Bottle& to, std::string& problem);
    bool WaitForCoach(const std::function<bool()>& condition);
    bool WaitUntil(const std::function<bool()>& condition, float seconds);
    void TapPath(const std::string& path);

    std::function<void()> _stepFrame;
    Habits _habits;
    std::mt19937_64 _draws;
    std::vector<Solver::Pour> _plan; // the solver's pours still to make, the next last
    bool _strayed = false;           // a random pour was made on this deal
};
