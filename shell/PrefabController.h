#pragma once
#include <array>
#include <functional>

#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Graphic.h"
#include "shell/base/BaseController.h"

class DialogManager;
namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

// The tube skins and background themes, indexed by DataGame.DefaultTube and DefaultTheme.
class PrefabController : public BaseController {
public:
    static constexpr int SKIN_COUNT = 6;
    using Sprites = std::array<Engine::SpritePtr, SKIN_COUNT>;

    Engine::Material GrayScaleMaterial = Engine::Material::GrayScale;
    Sprites BottleSpritesNormal;
    Sprites BottleSpritesFull;
    Sprites BottleSpritesMask;
    Sprites SpritesBackground;
    Sprites SpritesBackgroundWide; // the same themes for screens wider than the portrait design
    Engine::Ref<::DialogManager> DialogManager;
    Engine::Prefab CoinPrefab; // one flying coin, reused through the pool

    PrefabController();

    // Fills the arrays with the packaged art ("Sprites/tubes/tube_<i>_normal" and so on).
    void LoadPackagedArt();
    // The picture of the theme `shown` belongs to (either cut), in its wide or its portrait cut;
    // `shown` itself when it is no theme's.
    Engine::SpritePtr BackgroundCut(const Engine::SpritePtr& shown, bool wide) const;

    // `num` copies of `imageMoney` burst out around `beginPos` (world) and fly into it, above every
    // dialog; `callback` (may be empty) runs when the last one lands. With motion reduced one coin
    // shows on `imageMoney` and fades there.
    void StartMoneyEffect(Engine::Vector2 beginPos, const Engine::Image& imageMoney, int num, std::function<void()> callback);

private:
    static void ShowStillCoin(Engine::Image& coin, const Engine::RectTransform& balance, std::function<void()> done);
};
