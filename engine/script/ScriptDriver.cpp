/*
 * Turns script text into commands and runs them in order, looking each one up by name in a map of
 * definitions. Parse checks every command up to the first bad one and runs nothing; Run checks
 * each again just before executing it. A command ends the run early by returning an error text or
 * by setting the shared stop status, and ExitCode maps the outcome to a process exit code.
 */
#include "engine/script/ScriptDriver.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace Engine {
namespace {
using Args = std::vector<std::string>;
}

std::optional<double> ParseScriptNumber(const std::string& text, double low, double high, bool whole) {
    // strtod would skip leading white space, so it is refused beforehand.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The isfinite test is needed besides the range: NaN compares false with both limits and would
    // pass them.
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value < low || value > high) return std::nullopt;
    // Judged by value, not spelling: "2.0" and "2e3" count as whole, "2.5" does not.
    if (whole && std::floor(value) != value) return std::nullopt;
    return value;
}

int ScriptDriver::ExitCode(Status status) {
    switch (status) {
    case Status::Finished:
    case Status::Quit:
    case Status::Killed: return 0;
    case Status::ExpectationFailed: return 1;
    case Status::ScriptError: return 2;
    }
    return 2;
}

ScriptDriver::Definition ScriptDriver::Simple(std::function<bool(const Args&)> valid, std::string usage,
                                              std::function<void(const Args&)> run) {
    // The usage text doubles as the error, so an empty one would make refused arguments look
    // valid.
    return {[valid = std::move(valid), usage = std::move(usage)](const Args& args) { return valid(args) ? std::string() : usage; },
            [run = std::move(run)](const Args& args) {
                run(args);
                return std::string();
            }};
}

ScriptDriver::ScriptDriver(Hooks hooks) : _hooks(std::move(hooks)) { AddBuiltInCommands(); }

std::string ScriptDriver::Check(const Command& command) const {
    auto definition = _commands.find(command.Name);
    if (definition == _commands.end()) return "unknown command '" + command.Name + "'";
    return definition->second.Check(command.Args);
}

std::optional<std::vector<ScriptDriver::Command>> ScriptDriver::Parse(const std::string& text, std::string& error) const {
    std::vector<Command> commands;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank and comment lines are skipped, so errors name the line as an editor
        // shows it.
        ++number;
        // A '#' inside a word does not start a comment, so a name such as Row#2 stays whole.
        if (size_t hash = line.find('#'); hash != std::string::npos && (hash == 0 || std::isspace(static_cast<unsigned char>(line[hash - 1]))))
            line = line.substr(0, hash);
        std::istringstream words(line);
        Command command{number, "", {}};
        if (!(words >> command.Name)) continue;
        for (std::string word; words >> word;) command.Args.push_back(word);
        if (std::string problem = Check(command); !problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return std::nullopt;
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

ScriptDriver::Status ScriptDriver::Run(const std::vector<Command>& commands) {
    for (const Command& command : commands) {
        // This also guarantees that the at() lookup below finds the name.
        if (std::string problem = Check(command); !problem.empty()) {
            _message = "line " + std::to_string(command.Line) + ": " + problem;
            return Status::ScriptError;
        }
        // Reset for each command, so a stop left by an earlier run cannot end this one. A failure
        // text takes precedence over a stop set by the same command.
        _stop = Status::Finished;
        std::string failure = _commands.at(command.Name).Run(command.Args);
        if (!failure.empty()) {
            _message = "line " + std::to_string(command.Line) + ": " + failure;
            return Status::ExpectationFailed;
        }
        if (_stop != Status::Finished) return _stop;
    }
    return Status::Finished;
}

} // namespace Engine
