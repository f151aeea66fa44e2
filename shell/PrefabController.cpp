/*
 * Fills four parallel arrays so that one index picks matching art: index 2 gets tube_2_normal,
 * tube_2_full and tube_2_mask for the tube, and theme_2 for the background.
 */
#include "shell/PrefabController.h"

#include <string>

#include "engine/resources/Resources.h"

void PrefabController::LoadPackagedArt() {
    for (int i = 0; i < SKIN_COUNT; ++i) {
        std::string tube = "Sprites/tubes/tube_" + std::to_string(i);
        BottleSpritesNormal[i] = Engine::Resources::LoadSprite(tube + "_normal");
        BottleSpritesFull[i] = Engine::Resources::LoadSprite(tube + "_full");
        BottleSpritesMask[i] = Engine::Resources::LoadSprite(tube + "_mask");
        SpritesBackground[i] = Engine::Resources::LoadSprite("Sprites/backgrounds/theme_" + std::to_string(i));
    }
}
