#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "platform/headless/HeadlessPlatform.h"

// A clean engine for each test: headless platform (1080 x 1920 screen), nothing loaded.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        Engine::Debug::SetLogEnabled(true);
        auto platform = std::make_unique<Engine::HeadlessPlatform>();
        Platform = platform.get();
        Engine::Platform::Install(std::move(platform));
    }
    void TearDown() override { Engine::Runtime::Reset(); }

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

    Engine::HeadlessPlatform* Platform = nullptr;
};
