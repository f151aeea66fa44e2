/*
 * Hands out references into the live progress record, so a write through Status or Selected
 * changes the player's progress at once; the unlocking calls are built on those two.
 */
#include "shell/shop/ShopItems.h"

#include <limits>

#include "puzzle/progress/Preference.h"

namespace ShopItems {
namespace {
DataGame& Data() { return Preference::Instance().DataGame; }
} // namespace

std::vector<bool>& Status(bool isTube) { return isTube ? Data().TubeStatus : Data().ThemeStatus; }

std::int32_t& Selected(bool isTube) { return isTube ? Data().DefaultTube : Data().DefaultTheme; }

bool IsUnlocked(bool isTube, int id) {
    const std::vector<bool>& status = Status(isTube);
    return id >= 0 && static_cast<size_t>(id) < status.size() && status[static_cast<size_t>(id)];
}

void UnlockAndSelect(bool isTube, int id) {
    std::vector<bool>& status = Status(isTube);
    // Needs an id of 0 or more. With 3 entries stored, id 5 grows the array to 6, and 3 and 4 stay
    // locked.
    if (status.size() <= static_cast<size_t>(id)) status.resize(static_cast<size_t>(id) + 1, false);
    status[static_cast<size_t>(id)] = true;
    Selected(isTube) = id;
}

void AddCoins(std::int32_t amount) {
    std::int32_t& coin = Data().Coin;
    constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    // Compares before adding, as a signed sum past MAX would be undefined.
    coin = coin > MAX - amount ? MAX : coin + amount;
}
} // namespace ShopItems
