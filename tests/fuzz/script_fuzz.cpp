// The script parser and driver, over a small scene with a canvas, a button with a label and a
// hidden cover. Properties: parsing and running never crash, and every frame count a script can
// ask for is within the driver's bound.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/loop/Runtime.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/script/ScriptDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {
// Frames actually stepped per input; more would only make the fuzzer slow, not find more.
constexpr int FRAME_BUDGET = 200;
struct OutOfFrames {};

void BuildScene() {
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* counter = Engine::GameObject::Create("Counter", canvas);
    counter->Transform().SizeDelta = {300, 120};
    counter->AddComponent<Engine::Image>();
    auto* button = counter->AddComponent<Engine::Button>();
    auto* text = Engine::GameObject::Create("Label", counter)->AddComponent<Engine::Text>();
    text->Content = "0";
    button->AddListener([text] { text->Content += "+"; });
    Engine::GameObject* cover = Engine::GameObject::Create("Cover", canvas);
    cover->AddComponent<Engine::Image>();
    cover->SetActive(false);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Engine::Diagnostics::SetSink([](const std::string&) {}),
                               Engine::Debug::SetSink([](Engine::LogLevel, const std::string&) {}), true);
    (void)quiet;
    Engine::World world; // a fresh engine per input, torn down at the end
    Engine::Platform::Install(std::make_unique<Engine::HeadlessPlatform>());
    BuildScene();

    int frames = 0;
    Engine::ScriptDriver driver(Engine::ScriptDriver::Hooks{
        [&frames] {
            if (++frames > FRAME_BUDGET) throw OutOfFrames{};
            Engine::Runtime::Frame(1.0f / 60);
        },
        [](const std::string&) { return std::string("no screenshots here"); },
        [] { return std::string(); },
        [](const std::string&, const std::string&) { return std::size_t{3}; },
        [](bool paused) { Engine::Runtime::Pause(paused); },
        [] {},
        [] {},
    });
    std::string error;
    const auto commands = driver.Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (commands) {
        try {
            driver.Run(*commands);
        } catch (const OutOfFrames&) {
        }
    }
    return 0;
}
