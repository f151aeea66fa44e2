#include "puzzle/colours/ColourSymbols.h"

#include "engine/resources/Resources.h"
#include "engine/store/PlayerPrefs.h"

namespace ColourSymbols {

bool IsOn() { return Engine::PlayerPrefs::GetInt(STORE_KEY, 0) == 1; }

void Set(bool on) { Engine::PlayerPrefs::SetInt(STORE_KEY, on ? 1 : 0); }

std::string SpritePath(int colour) { return "Sprites/glyphs/glyph_" + std::to_string(colour); }

Engine::SpritePtr Sprite(int colour) {
    if (colour < 0 || colour >= COUNT) return nullptr;
    return Engine::Resources::LoadSprite(SpritePath(colour));
}

} // namespace ColourSymbols
