#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ui/Canvas.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Renderer.h"

// The game's renderer drawing every canvas into an offscreen picture, for fixtures that look at
// pixels. Mixed into a fixture: open it in SetUp, close it in TearDown before the world goes.
class OffscreenView {
protected:
    bool OpenView(int width, int height) {
        Target = std::make_unique<Engine::Offscreen>(width, height);
        if (!Target->IsValid()) return false;
        Draw = std::make_unique<Engine::Renderer>(Target->Handle());
        return true;
    }
    void CloseView() {
        Draw.reset();
        Target.reset();
    }
    void RenderView() {
        Engine::Canvas::RefreshAll();
        Draw->Draw();
    }
    // Writes the picture as FOLDER/NAME.png when the environment variable names a folder, so a
    // person can look at what a test saw. Returns the folder, empty when not asked.
    std::filesystem::path SaveViewIfAsked(const char* variable, const std::string& name) const {
        const char* folder = std::getenv(variable);
        if (!folder) return {};
        std::filesystem::create_directories(folder);
        EXPECT_EQ(Target->SavePng((std::filesystem::path(folder) / (name + ".png")).string()), "");
        return folder;
    }

    std::unique_ptr<Engine::Offscreen> Target;
    std::unique_ptr<Engine::Renderer> Draw;
};
