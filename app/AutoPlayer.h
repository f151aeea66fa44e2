#pragma once
#include <chrono>
#include <functional>
#include <string>

class Bottle;

// Plays the level on screen through the real game: reads the board the play stage shows, asks the
// solver for pours, and taps every pour as two real taps through the hit test, waiting for each
// pour to end; on the win popup it taps next. A board the solver cannot win is replayed. A
// full-screen ad over the board is watched to its end. With hints it presses the hint button
// before every pour and taps the pour the hint shows.
class AutoPlayer {
public:
    static constexpr int MAX_REPLAYS = 5;

    struct LevelResult {
        int LevelShown = 0; // as the player sees it
        int Pours = 0;
        int Replays = 0;
        double GameSeconds = 0;
        bool Won = false;
        std::string Problem; // why the level was not won
    };

    static constexpr int MAX_HINTED_POURS = 500;
    static constexpr std::chrono::seconds SOLVER_TIMEOUT{20};

    explicit AutoPlayer(std::function<void()> stepFrame, bool useHints = false)
        : _stepFrame(std::move(stepFrame)), _useHints(useHints) {}

    // Waits until the play stage is ready for taps; false if it never gets there.
    bool WaitForBoard();
    LevelResult PlayLevel();
    // Taps the first pour of a solution and returns once it runs; false when none could start.
    bool StartFirstPour();
    static std::string Describe(const LevelResult& result);
    // The play stage is open, nothing moves, and nothing covers the board.
    static bool BoardIdle();

private:
    // Pours along the hints until the level is won; the problem, or empty.
    std::string FollowHints(LevelResult& result);
    // Taps a rewarded button; while no ad network fills the request, grants its reward itself.
    bool PressRewarded(const std::string& path, const std::function<bool()>& granted);
    bool TapPour(Bottle& from, Bottle& to, std::string& problem);
    bool WaitForCoach(const std::function<bool()>& condition);
    bool WaitUntil(const std::function<bool()>& condition, float seconds);
    void TapPath(const std::string& path);

    std::function<void()> _stepFrame;
    bool _useHints = false;
};
