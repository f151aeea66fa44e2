/*
 * Feeds hand-made SDL events to SdlInput and checks what reaches the game: button clicks, pause
 * messages, the back action and the wish to quit. No SDL window is needed, because Handle is given
 * the window and output sizes with every event, and a headless platform supplies the screen.
 * Events only reach the button and the probe's log through the engine, so a Runtime::Frame follows
 * them before clicks or pauses are counted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/loop/Runtime.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlInput.h"

using Engine::Vector2;

namespace {
// Keeps every pause message in order, so a repeated one shows up as an extra entry and not just as
// the same state.
class PauseProbe : public Engine::Component {
public:
    std::vector<bool> Calls;

protected:
    void OnApplicationPause(bool paused) override { Calls.push_back(paused); }
};

// SDL marks a mouse event it made from a touch with SDL_TOUCH_MOUSEID in `which`; the default 0
// passes for a real mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as points. The finger id
// is the same in every event, so down, motion and up belong to one finger. SDL_MOUSE_TOUCHID as
// `touch` marks an echo of the mouse.
SDL_Event Finger(Uint32 type, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = 3;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event Simple(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}
} // namespace

// A window of 270 x 480 points showing 540 x 960 output pixels (a high-DPI screen), with a
// button over the top-left quarter of the screen.
class InputTest : public ::testing::Test {
protected:
    const Vector2 WINDOW{270, 480};
    const Vector2 OUTPUT{540, 960};

    void SetUp() override {
        World.emplace();
        auto platform = std::make_unique<Engine::HeadlessPlatform>();
        platform->Screen = OUTPUT;
        Engine::Platform::Install(std::move(platform));
        Engine::GameObject* root = Engine::GameObject::Create("Canvas");
        root->AddComponent<Engine::Canvas>();
        Engine::GameObject* corner = Engine::GameObject::Create("corner", root);
        // Measured from the centre with y upwards, the button spans -540 to 0 across and 0 to 960
        // up: the top-left quarter of a 1080 x 1920 canvas.
        corner->Transform().AnchoredPosition = {-270, 480};
        corner->Transform().SizeDelta = {540, 960};
        corner->AddComponent<Engine::Image>();
        corner->AddComponent<Engine::Button>()->AddListener([this] { ++Clicks; });
        Pauses = root->AddComponent<PauseProbe>();
        // A first frame of no length puts the new scene through the engine before any event
        // arrives.
        Engine::Runtime::Frame(0);
    }
    void TearDown() override { World.reset(); }

    // All events go in before a single frame, so a press and its release arrive together and must
    // still count as a click. Handle returns true as long as the game should go on.
    void Feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& event : events) EXPECT_TRUE(Input.Handle(event, WINDOW, OUTPUT));
        Engine::Runtime::Frame(1.0f / 60);
    }

    std::optional<Engine::World> World;
    Engine::SdlInput Input;
    int Clicks = 0;
    PauseProbe* Pauses = nullptr;
};

TEST_F(InputTest, MouseIsScaledFromWindowPointsToOutputPixels) {
    // (60, 100) in points is (120, 200) in pixels, inside the button's 270 x 480.
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 60, 100), MouseButton(SDL_MOUSEBUTTONUP, 60, 100)});
    EXPECT_EQ(Clicks, 1);
    // (200, 100) in points is (400, 200) in pixels: right of the button, though left of 270.
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 200, 100), MouseButton(SDL_MOUSEBUTTONUP, 200, 100)});
    EXPECT_EQ(Clicks, 1);
}

TEST_F(InputTest, OneTapReachesTheGameOnceWhateverSdlEchoes) {
    // The echo lands where the original does: 0.2 of 270 x 480 is (54, 96). An echo let through
    // could click twice, and dropping both would give no click.
    struct Case {
        const char* What;
        std::vector<SDL_Event> Events;
    } cases[] = {
        {"touch with its mouse echo",
         {Finger(SDL_FINGERDOWN, 0.2f, 0.2f), MouseButton(SDL_MOUSEBUTTONDOWN, 54, 96, SDL_TOUCH_MOUSEID),
          Finger(SDL_FINGERUP, 0.2f, 0.2f), MouseButton(SDL_MOUSEBUTTONUP, 54, 96, SDL_TOUCH_MOUSEID)}},
        {"mouse with its touch echo",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 54, 96), Finger(SDL_FINGERDOWN, 0.2f, 0.2f, SDL_MOUSE_TOUCHID),
          MouseButton(SDL_MOUSEBUTTONUP, 54, 96), Finger(SDL_FINGERUP, 0.2f, 0.2f, SDL_MOUSE_TOUCHID)}},
    };
    for (const Case& c : cases) {
        Clicks = 0;
        for (const SDL_Event& event : c.Events) EXPECT_TRUE(Input.Handle(event, WINDOW, OUTPUT));
        Engine::Runtime::Frame(1.0f / 60);
        EXPECT_EQ(Clicks, 1) << c.What;
    }
    // A finger that slides off the button before lifting does not click.
    Clicks = 0;
    // 0.8 of 540 pixels is 432, well right of the button's edge at 270.
    Feed({Finger(SDL_FINGERDOWN, 0.2f, 0.2f), Finger(SDL_FINGERMOTION, 0.8f, 0.2f), Finger(SDL_FINGERUP, 0.8f, 0.2f)});
    EXPECT_EQ(Clicks, 0);
}

TEST_F(InputTest, PausesOnceAcrossOverlappingReasons) {
    // Minimising and losing focus are two reasons to pause, yet only the first sends a message;
    // the game resumes when both are gone.
    Feed({Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(Pauses->Calls, std::vector<bool>{true});
    Feed({Window(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_EQ(Pauses->Calls, std::vector<bool>{true}) << "still without focus";
    Feed({Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_EQ(Pauses->Calls, (std::vector<bool>{true, false}));
    // A pause and resume within one frame still send both messages, and gaining focus that was not
    // lost adds none.
    Feed({Simple(SDL_APP_WILLENTERBACKGROUND), Simple(SDL_APP_DIDENTERFOREGROUND), Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_EQ(Pauses->Calls, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(Input.Paused());
}

TEST_F(InputTest, WindowCloseQuitsAndEscapeGoesBack) {
    int backs = 0;
    Input.OnBack = [&] { ++backs; };
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(Input.Handle(escape, WINDOW, OUTPUT));
    // SDL sets `repeat` on the key-down events it sends while a key is held.
    escape.key.repeat = 1;
    EXPECT_TRUE(Input.Handle(escape, WINDOW, OUTPUT));
    EXPECT_EQ(backs, 1) << "a held key goes back once";
    // False is the sign to leave the main loop; of the events in these tests only SDL_QUIT gives
    // it.
    EXPECT_FALSE(Input.Handle(Simple(SDL_QUIT), WINDOW, OUTPUT));
}
