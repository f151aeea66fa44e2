#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTween.h"
#include "support/LogCapture.h"

namespace Tweens = Engine::Tweens;
using Engine::Ease;
using Engine::LoopType;
using Engine::Tween;

// Runs frames of 1/60 s and keeps a log of callbacks, stamped with the frame they fired in.
class TweenTest : public ::testing::Test, protected LogCapture {
protected:
    static constexpr float FRAME = 1.0f / 60;

    void SetUp() override {
        World.emplace();
        StartCapture();
    }
    void TearDown() override {
        World.reset();
        StopCapture();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Engine::Time::Advance(FRAME);
            ++Frame;
            Tweens::Update();
        }
    }
    // A callback that logs "what@frame".
    std::function<void()> Log(const std::string& what) {
        return [this, what] { Events.push_back(what + "@" + std::to_string(Frame)); };
    }
    // A float tween of `value` with linear easing, so positions are easy to read.
    Tween Linear(float& value, float end, float duration) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    std::optional<Engine::World> World; // every engine service, fresh for each test
    int Frame = 0;
    std::vector<std::string> Events;
};

using Strings = std::vector<std::string>;
