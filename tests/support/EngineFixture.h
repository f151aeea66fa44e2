#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Recorder.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "platform/headless/HeadlessPlatform.h"

// A clean engine for each test: a new world with the headless platform (1080 x 1920 screen),
// nothing loaded. Every service lives in the world, so tearing it down resets them all.
// Any error line, from the engine or the game's log, fails the test unless ExpectError allowed it.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        World.emplace();
        Engine::Debug::SetLogEnabled(true);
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
        auto platform = std::make_unique<Engine::HeadlessPlatform>();
        Platform = platform.get();
        Engine::Platform::Install(std::move(platform));
    }
    void TearDown() override {
        Platform = nullptr;
        World.reset();
        Engine::Diagnostics::SetSink(nullptr);
        Engine::Debug::SetSink(nullptr);
        CheckErrorLines();
    }

    // The test logs at least one error line containing `part`; such lines do not fail it.
    void ExpectError(const std::string& part) { _expected.push_back(part); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Runtime::Frame(1.0f / 60);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    // A root with a canvas, which everything drawn or tapped lives under.
    Engine::GameObject* MakeCanvas(int sortingOrder = 0) {
        auto* root = Engine::GameObject::Create("Canvas");
        root->AddComponent<Engine::Canvas>()->SortingOrder = sortingOrder;
        return root;
    }

    std::optional<Engine::World> World;
    Engine::HeadlessPlatform* Platform = nullptr;
    std::vector<std::string> GameLog;       // every line of the game's log
    std::vector<std::string> DiagnosticLog; // every line of the engine's diagnostics
    std::vector<std::string> ErrorLines;

private:
    void CheckErrorLines() {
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
    std::vector<std::string> _expected;
};
