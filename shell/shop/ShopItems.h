#pragma once
#include <cstdint>
#include <vector>

// The player's shop state in the live progress record, for either kind of item: tube skins
// (isTube) or background themes, each indexed 0 .. DataGame::MaxTheme() - 1.
namespace ShopItems {
std::vector<bool>& Status(bool isTube);
std::int32_t& Selected(bool isTube);
// An index the stored array is too short for counts as locked.
bool IsUnlocked(bool isTube, int id);
// Owns and selects the item, growing a short stored array as needed.
void UnlockAndSelect(bool isTube, int id);
// Adds a reward (0 or more) to the balance, stopping at the largest 32-bit value.
void AddCoins(std::int32_t amount);
} // namespace ShopItems
