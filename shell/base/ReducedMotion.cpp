/*
 * Joins the player's saved switch with the system's wish, which is held in the current world and
 * not saved: either one turns IsOn() on, so Set(false) does not override the system.
 */
#include "shell/base/ReducedMotion.h"

#include "engine/runtime/World.h"
#include "engine/store/PlayerPrefs.h"

namespace ReducedMotion {
namespace {
struct SystemPreference {
    bool Reduce = false;
};
SystemPreference& System() { return Engine::World::Current().Get<SystemPreference>(); }
} // namespace

bool IsOn() { return IsSet() || System().Reduce; }

bool IsSet() { return Engine::PlayerPrefs::GetInt(STORE_KEY, 0) == 1; }

void Set(bool on) { Engine::PlayerPrefs::SetInt(STORE_KEY, on ? 1 : 0); }

void SetSystemPreference(bool reduce) { System().Reduce = reduce; }
} // namespace ReducedMotion
