#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Recorder.h"
#include "engine/loop/Runtime.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/progress/Consent.h"
#include "support/LogCapture.h"

// A clean engine for each test: a new world with the headless platform (1080 x 1920 screen),
// nothing loaded. Every service lives in the world, so tearing it down resets them all.
// Any error line, from the engine or the game's log, fails the test unless ExpectError allowed it.
// The player has said yes to personalised ads and to sharing usage data, unless a fixture clears
// AnswersConsent before its SetUp.
class EngineFixture : public ::testing::Test, protected LogCapture {
protected:
    void SetUp() override {
        World.emplace();
        Engine::Debug::SetLogEnabled(true);
        StartCapture();
        auto platform = std::make_unique<Engine::HeadlessPlatform>();
        Platform = platform.get();
        Engine::Platform::Install(std::move(platform));
        if (AnswersConsent) {
            Consent::AnswerAds(true);
            Consent::AnswerUsage(true);
        }
    }
    void TearDown() override {
        Platform = nullptr;
        World.reset();
        StopCapture();
    }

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
    bool AnswersConsent = true;
};
