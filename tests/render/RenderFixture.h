/*
 * Gives each render test a fresh engine world, its own folder of sprites and an offscreen view to
 * read pixels from. A test builds its scene with Node and AddImage, calls Render, then samples the
 * result through At and judges it with Near or IsBackground. SetUp works from the world towards
 * the view, and TearDown closes the view before it ends the world.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/loop/Runtime.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/LogCapture.h"
#include "support/OffscreenView.h"

// A 540 x 960 offscreen target, a canvas over it, and small sprites written to a temporary
// resource folder: "white" (one opaque colour), "split" (red top half, blue bottom half) and
// "quadrants" (red, green / blue, yellow from the top left). Positions are canvas units from
// the centre, y up; the canvas is 1080 x 1920 units, so one unit is half a pixel.
class RenderTest : public ::testing::Test, protected OffscreenView, protected LogCapture {
protected:
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;

    void SetUp() override {
        World.emplace();
        auto platform = std::make_unique<Engine::HeadlessPlatform>();
        platform->Screen = {float(WIDTH), float(HEIGHT)};
        Engine::Platform::Install(std::move(platform));
        // The counter separates tests within one process and the process id separates test runs
        // side by side, so no test removes a folder another is using.
        static int next = 0;
        Dir = std::filesystem::temp_directory_path() /
              ("tintrove-render-" + std::to_string(getpid()) + "-" + std::to_string(next++));
        std::filesystem::create_directories(Dir / "Sprites");
        WriteSvg("white", R"(<rect width="100" height="100" fill="#ffffff"/>)");
        WriteSvg("split", R"(<rect width="100" height="50" fill="#ff0000"/><rect y="50" width="100" height="50" fill="#0000ff"/>)");
        WriteSvg("quadrants", R"(<rect width="50" height="50" fill="#ff0000"/><rect x="50" width="50" height="50" fill="#00ff00"/>)"
                              R"(<rect y="50" width="50" height="50" fill="#0000ff"/><rect x="50" y="50" width="50" height="50" fill="#ffff00"/>)");
        // Set before any sprite is loaded, since the names given to LoadSprite, such as
        // "Sprites/white", are looked up under this root.
        Engine::Resources::SetRoot(Dir);
        StartCapture();
        Root = Engine::GameObject::Create("Canvas");
        Root->AddComponent<Engine::Canvas>();
        // A fatal failure here makes the test framework skip the test body, while TearDown still
        // runs.
        ASSERT_TRUE(OpenView(WIDTH, HEIGHT));
    }

    void TearDown() override {
        CloseView();
        // Log capture is still running while the world is destroyed.
        World.reset();
        StopCapture();
        // The root outlives the test, so it is pointed away from the folder about to be removed.
        Engine::Resources::SetRoot(TINTROVE_SOURCE_RESOURCES);
        // With an error code remove_all reports a failed removal there instead of throwing, so
        // leftovers do not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(Dir, ignored);
    }

    void WriteSvg(const std::string& name, const std::string& body) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a following LoadSprite. An existing file of that name is overwritten.
        std::ofstream(Dir / "Sprites" / (name + ".svg"))
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)" << body
            << "</svg>";
    }

    Engine::GameObject* Node(const std::string& name, Engine::GameObject* parent, Engine::Vector2 position,
                             Engine::Vector2 size) {
        // A null parent means the object goes directly under the canvas.
        Engine::GameObject* object = Engine::GameObject::Create(name, parent ? parent : Root);
        object->Transform().AnchoredPosition = position;
        object->Transform().SizeDelta = size;
        return object;
    }

    Engine::Image* AddImage(const std::string& name, Engine::GameObject* parent, Engine::Vector2 position,
                            Engine::Vector2 size, Engine::Color color, const std::string& sprite = "Sprites/white") {
        Engine::Image* image = Node(name, parent, position, size)->AddComponent<Engine::Image>();
        image->Color = color;
        image->Sprite = Engine::Resources::LoadSprite(sprite);
        return image;
    }

    void Render() { RenderView(); }

    // The pixel under a point given in an object's own local units.
    SDL_Color At(const Engine::GameObject& object, Engine::Vector2 local) const {
        Engine::Vector2 world = object.Transform().WorldMatrix().Apply(local);
        Engine::Vector2 pixel = Engine::Canvas::WorldToScreen(world);
        // The cast drops the fraction. At half a pixel per unit, a canvas point 100 units right of
        // the centre is read in column 270 + 50 = 320. Probes near an edge need a margin of a few
        // pixels.
        return Target->PixelAt(int(pixel.x), int(pixel.y));
    }
    SDL_Color AtCanvas(Engine::Vector2 local) const { return At(*Root, local); }

    // Each channel is judged by itself and alpha is ignored. With the default tolerance 252 passes
    // for 255 and 251 does not; a tolerance of 0 asks for equal colours.
    static bool Near(SDL_Color actual, SDL_Color expected, int tolerance = 3) {
        return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
               std::abs(actual.b - expected.b) <= tolerance;
    }
    // Black counts as background whatever its alpha, so shapes drawn in black cannot be told from
    // an empty view.
    static bool IsBackground(SDL_Color pixel) { return pixel.r == 0 && pixel.g == 0 && pixel.b == 0; }

    static constexpr SDL_Color RED{255, 0, 0, 255};
    static constexpr SDL_Color GREEN{0, 255, 0, 255};
    static constexpr SDL_Color BLUE{0, 0, 255, 255};
    static constexpr SDL_Color YELLOW{255, 255, 0, 255};

    // Optional so that SetUp and TearDown choose when the world begins and ends, rather than the
    // fixture's own lifetime.
    std::optional<Engine::World> World;
    std::filesystem::path Dir;
    Engine::GameObject* Root = nullptr;
};

inline std::ostream& operator<<(std::ostream& out, const SDL_Color& c) {
    // The channels are bytes, which a stream would print as characters without the casts.
    return out << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
