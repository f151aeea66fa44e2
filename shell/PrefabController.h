#pragma once
#include <array>

#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"
#include "shell/BaseController.h"

class DialogManager;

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
    Engine::Ref<::DialogManager> DialogManager;

    // Fills the arrays with the packaged art ("Sprites/tubes/tube_<i>_normal" and so on).
    void LoadPackagedArt();
};
