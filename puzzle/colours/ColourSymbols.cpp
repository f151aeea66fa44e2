/*
 * Keeps the symbols option and the answered tip in the player preferences, decides whether a board
 * merits the offer, and loads each colour's symbol. Both flags read as off until they are stored.
 */
#include "puzzle/colours/ColourSymbols.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/store/PlayerPrefs.h"
#include "puzzle/colours/ColourDifference.h"
#include "puzzle/colours/Palette.h"

namespace ColourSymbols {

bool IsOn() { return Engine::PlayerPrefs::GetInt(STORE_KEY, 0) == 1; }

void Set(bool on) { Engine::PlayerPrefs::SetInt(STORE_KEY, on ? 1 : 0); }

bool WorthOffering(const std::vector<int>& colours) {
    if (static_cast<int>(colours.size()) >= MANY_COLOURS) return true;
    std::vector<Engine::Color> shown;
    for (int id : colours) {
        Engine::Color colour;
        // An unusable id is logged and left out, and the remaining colours are still compared.
        if (id < 0 || id >= COUNT || !Engine::Color::TryParseHtml(Palette::COLOURS[static_cast<size_t>(id)], colour)) {
            Engine::Debug::LogError("ColourSymbols: no palette colour " + std::to_string(id));
            continue;
        }
        shown.push_back(colour);
    }
    // Each pair is compared once. An id given twice would differ from itself by 0 and count as
    // alike, hence the rule of listing each once.
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (ColourDifference::DeltaE2000(shown[i], shown[j]) < LOOK_ALIKE) return true;
    return false;
}

bool TipAnswered() { return Engine::PlayerPrefs::GetInt(TIP_STORE_KEY, 0) == 1; }

void SetTipAnswered() { Engine::PlayerPrefs::SetInt(TIP_STORE_KEY, 1); }

std::string SpritePath(int colour) { return "Sprites/glyphs/glyph_" + std::to_string(colour); }

Engine::SpritePtr Sprite(int colour) {
    // Ids outside 0 to 11 give a null sprite without trying a load.
    if (colour < 0 || colour >= COUNT) return nullptr;
    return Engine::Resources::LoadSprite(SpritePath(colour));
}

} // namespace ColourSymbols
