#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"

// Captures the engine's diagnostics and the game's log for one test (still echoed to standard
// error), and fails the test on any error line it did not announce with ExpectError. Mixed into a
// fixture: StartCapture in SetUp, StopCapture at the end of TearDown.
class LogCapture {
protected:
    void StartCapture() {
        Engine::Diagnostics::SetSink([this](const std::string& line) {
            std::fprintf(stderr, "tintrove: %s\n", line.c_str());
            DiagnosticLog.push_back(line);
            if (line.rfind("error: ", 0) == 0) ErrorLines.push_back(line);
        });
        Engine::Debug::SetSink([this](Engine::LogLevel level, const std::string& line) {
            std::fprintf(stderr, "%s\n", line.c_str());
            GameLog.push_back(line);
            if (level == Engine::LogLevel::Error) ErrorLines.push_back("error: " + line);
        });
    }
    void StopCapture() {
        Engine::Diagnostics::SetSink(nullptr);
        Engine::Debug::SetSink(nullptr);
        std::vector<bool> seen(_expected.size(), false);
        for (const std::string& line : ErrorLines) {
            bool allowed = false;
            for (size_t i = 0; i < _expected.size(); ++i)
                if (line.find(_expected[i]) != std::string::npos) allowed = seen[i] = true;
            if (!allowed) ADD_FAILURE() << "unexpected " << line;
        }
        for (size_t i = 0; i < _expected.size(); ++i)
            if (!seen[i]) ADD_FAILURE() << "no error line contained \"" << _expected[i] << "\"";
    }

    // The test logs at least one error line containing `part`; such lines do not fail it.
    void ExpectError(const std::string& part) { _expected.push_back(part); }

    std::vector<std::string> GameLog;       // every line of the game's log
    std::vector<std::string> DiagnosticLog; // every line of the engine's diagnostics
    std::vector<std::string> ErrorLines;

private:
    std::vector<std::string> _expected;
};
