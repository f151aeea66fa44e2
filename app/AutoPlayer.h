#pragma once
#include <functional>
#include <string>

// Plays the level on screen through the real game: reads the board the play stage shows, asks the
// solver for pours, and taps every pour as two real taps through the hit test, waiting for each
// pour to end; on the win popup it taps next. A board the solver cannot win is replayed.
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

    explicit AutoPlayer(std::function<void()> stepFrame) : _stepFrame(std::move(stepFrame)) {}

    // Waits until the play stage is ready for taps; false if it never gets there.
    bool WaitForBoard();
    LevelResult PlayLevel();
    // Taps the first pour of a solution and returns once it runs; false when none could start.
    bool StartFirstPour();
    static std::string Describe(const LevelResult& result);

private:
    bool WaitUntil(const std::function<bool()>& condition, float seconds);
    void TapPath(const std::string& path);

    std::function<void()> _stepFrame;
};
