#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

class GameController;
namespace Engine {
class Image;
class Text;
} // namespace Engine

// Base of the game's own components: a cached way to the root component, and small helpers.
class BaseController : public Engine::Component {
public:
    // The root component; looked up again whenever the cached one no longer exists.
    static GameController* GetGameController();

    static Engine::GameObject* InstantiatePrefab(const Engine::Prefab& prefab);
    template <typename T> static T* InstantiatePrefab(const Engine::Prefab& prefab) {
        Engine::GameObject* object = InstantiatePrefab(prefab);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static Engine::Image* CreateImage(const std::string& resource, Engine::GameObject& parent);
    static Engine::Image* CreateImage(Engine::SpritePtr sprite, Engine::GameObject& parent);

    // Count an integer from `from` to `to` in the label on unscaled time, as a duration or as a
    // number followed by `pre`.
    static void TweenTime(int from, int to, Engine::Text& text, float time, float timeDelay);
    static void TweenNumber(int from, int to, Engine::Text& text, float time, const std::string& pre, float timeDelay);

private:
    static inline Engine::Ref<GameController> _gameController;
};
