/*
 * Gives the sound effects their paths in one place, for calls such as
 * AudioController::PlayOneShot. The effect constants spell out the folder themselves instead of
 * building on BASE, so moving the sounds means changing each of them.
 */
#pragma once

// Resource paths of the game's sound effects.
namespace DATA_RESOURCES::AUDIO {
inline constexpr const char* BASE = "Audios/Effect/";
inline constexpr const char* EFFECT_CLICK = "Audios/Effect/click_button";
inline constexpr const char* EFFECT_CORRECT = "Audios/Effect/correct";
inline constexpr const char* EFFECT_INCORRECT = "Audios/Effect/incorrect";
inline constexpr const char* EFFECT_TING = "Audios/Effect/ting";
inline constexpr const char* EFFECT_TADA = "Audios/Effect/tada";
inline constexpr const char* EFFECT_WATER = "Audios/Effect/water";
inline constexpr const char* EFFECT_COIN_FLY = "Audios/Effect/coin_fly";
inline constexpr const char* EFFECT_COIN_BONUS = "Audios/Effect/coins_bonus";
} // namespace DATA_RESOURCES::AUDIO
