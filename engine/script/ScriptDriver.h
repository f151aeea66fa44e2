#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// A number given in a script: the whole text, finite, from `low` to `high`, and whole if asked.
std::optional<double> ParseScriptNumber(const std::string& text, double low, double high, bool whole = false);

// Plays the game from a text script, one command a line, as a person would: taps go through the
// real hit test. Commands:
//   frames N | wait SECONDS | time-scale X
//   tap PATH | tap-at X Y | press PATH | release PATH | drag X1 Y1 X2 Y2 SECONDS
//   expect PATH PROPERTY VALUE     (active, active-self, text, fill, colour, alpha, position,
//                                   world-position, rotation, scale, size, interactable, sprite, children)
//   expect-count KIND [DETAIL] N  (what the Recorder holds: sound, stop, haptic, open-url, firebase, ...)
//   dump [PATH] | screenshot FILE | pause | resume | quit | kill
// Positions (tap-at, drag, position) are canvas units from the canvas centre, y up.
// AddDeviceCommands (DeviceCommands.h) adds advance-clock, screen and safe-area.
// '#' starts a comment. The whole script is checked before it runs.
class ScriptDriver {
public:
    enum class Status { Finished,
                        Quit,
                        Killed,
                        ExpectationFailed,
                        ScriptError };

    struct Hooks {
        std::function<void()> StepFrame;                           // one frame of the virtual clock
        std::function<std::string(const std::string&)> Screenshot; // why it could not be saved, or empty
        std::function<std::string()> PlatformReport;               // what the platform recorded
        std::function<size_t(const std::string&, const std::string&)> CountRecords;
        std::function<void(bool)> Pause;
        std::function<void()> Quit;
        std::function<void()> Kill;
    };

    struct Command {
        int Line = 0;
        std::string Name;
        std::vector<std::string> Args;
    };

    // How a command checks its arguments when parsed (returns an error text, or empty) and runs
    // later (returns an error text to fail the run as an expectation, or empty).
    struct Definition {
        std::function<std::string(const std::vector<std::string>&)> Check;
        std::function<std::string(const std::vector<std::string>&)> Run;
    };
    // The usual shape: arguments `valid` accepts, else `usage` as the error; a run that cannot fail.
    static Definition Simple(std::function<bool(const std::vector<std::string>&)> valid, std::string usage,
                             std::function<void(const std::vector<std::string>&)> run);

    // With the built-in commands above.
    explicit ScriptDriver(Hooks hooks);
    ScriptDriver(const ScriptDriver&) = delete; // the built-ins hold on to this driver
    ScriptDriver& operator=(const ScriptDriver&) = delete;
    // A game's own command; one of the same name before, built-in or not, is replaced.
    void AddCommand(const std::string& name, Definition definition) { _commands[name] = std::move(definition); }

    // Parses the text; on error returns nullopt and fills `error` with "line N: ...".
    std::optional<std::vector<Command>> Parse(const std::string& text, std::string& error) const;
    // Commands that were not parsed are checked here too: a bad one ends the run as a script error.
    Status Run(const std::vector<Command>& commands);
    const std::string& Message() const { return _message; } // why the run stopped, when it failed

    static int ExitCode(Status status);

private:
    void AddBuiltInCommands();                       // the groups below
    void AddClockCommands();                         // frames, wait, time-scale
    void AddPointerCommands();                       // tap, press, release, tap-at, drag
    void AddExpectCommands();                        // expect, expect-count
    void AddOutputCommands();                        // dump, screenshot
    void AddRunCommands();                           // pause, resume, quit, kill
    std::string Check(const Command& command) const; // empty when the command can run
    void Frames(int count);
    void Tap(float x, float y, const std::string& expectedPath);
    void Drag(Vector2 from, Vector2 to, int steps); // one frame a step, between the press and the release

    Hooks _hooks;
    std::map<std::string, Definition> _commands;
    Status _stop = Status::Finished; // set by a command that ends the run
    std::string _message;
};

} // namespace Engine
