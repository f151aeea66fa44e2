/*
 * Creates images and prefab instances for the game's components and runs counting labels. Both
 * counters go through CountInto and differ only in the function that turns a number into text.
 */
#include "shell/base/BaseController.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/base/FormatUtil.h"

Engine::GameObject* BaseController::InstantiatePrefab(const Engine::Prefab& prefab) { return Engine::Instantiate(prefab); }

Engine::Image* BaseController::CreateImage(const std::string& resource, Engine::GameObject& parent) {
    return CreateImage(Engine::Resources::LoadSprite(resource), parent);
}

Engine::Image* BaseController::CreateImage(Engine::SpritePtr sprite, Engine::GameObject& parent) {
    Engine::GameObject* object = Engine::GameObject::Create("Image", &parent);
    auto* image = object->AddComponent<Engine::Image>();
    image->Sprite = std::move(sprite);
    // Needs the sprite set above, as the size comes from it.
    image->SetNativeSize();
    object->Transform().LocalScale = {1, 1, 1};
    return image;
}

namespace {
// The label may be destroyed during the count, so each step tests the Ref. Values pass through
// float, which holds whole numbers exactly up to 16,777,216; lround keeps 2.9999 from showing as
// 2.
void CountInto(int from, int to, Engine::Text& text, float time, float timeDelay, std::function<std::string(int)> format) {
    Engine::Ref<Engine::Text> label(&text);
    Engine::Tweens::Value(float(from), float(to), time,
                          [label, format](float value) {
                              if (label) label.Get()->Content = format(static_cast<int>(std::lround(value)));
                          })
        .SetEase(Engine::Ease::Linear)
        .SetUnscaled(true)
        .SetDelay(timeDelay)
        .SetTarget(text.GetInstanceId());
}
} // namespace

void BaseController::TweenTime(int from, int to, Engine::Text& text, float time, float timeDelay) {
    CountInto(from, to, text, time, timeDelay, [](int value) { return FormatUtil::FormatTime(value, false); });
}

// `pre` goes after the number: 5 with "/9" shows "5/9".
void BaseController::TweenNumber(int from, int to, Engine::Text& text, float time, const std::string& pre, float timeDelay) {
    CountInto(from, to, text, time, timeDelay, [pre](int value) { return std::to_string(value) + pre; });
}
