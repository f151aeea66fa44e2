/*
 * Adds one script command, ironsource-module, whose single word picks what to do with the
 * IronSourceModule found in the scenes. The command is a pair of functions: a check that accepts
 * exactly one word from ACTIONS, and Run, which acts on it and reads the first word without
 * testing the count again. Both give back an empty string when all is well and a message
 * otherwise.
 */
#include "app/IronSourceScriptCommands.h"

#include <set>
#include <string>
#include <vector>

#include "ads/direct/IronSourceModule.h"
#include "engine/platform/Recorder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/script/ScriptDriver.h"
#include "shell/GameController.h"

namespace {
using Args = std::vector<std::string>;
using Sloshkit::IronSourceModule;

// A word added here needs its own branch in Run, or it would fall through to hiding the banner.
const std::set<std::string> ACTIONS{"place", "interstitial", "rewarded", "load-banner", "show-banner", "hide-banner"};

// The kind is captured by value, so the callback can outlive the command's arguments.
std::function<void()> RecordCallback(const std::string& kind) {
    return [kind] { Engine::Recorder::Add("ironsource-module-callback", kind); };
}

std::string Run(const Args& args) {
    const std::string& action = args[0];
    IronSourceModule* module = Engine::SceneManager::FindObjectOfType<IronSourceModule>();
    if (action == "place") {
        // The lookup by type is the only record of a placed module, so a second place is refused
        // here.
        if (module) return "ironsource-module: it is placed already";
        Engine::GameObject* object = Engine::GameObject::Create("IronSourceModule");
        Engine::SceneManager::DontDestroyOnLoad(object);
        object->AddComponent<IronSourceModule>()->Analytics = GameController::AnalyticsController;
        return "";
    }
    if (!module) return "ironsource-module: place it first";
    if (action == "interstitial") module->ShowInterstitial(RecordCallback(action));
    else if (action == "rewarded") module->ShowRewarded(RecordCallback(action));
    else if (action == "load-banner") module->LoadBanner();
    else if (action == "show-banner") module->ShowBanner();
    else module->HideBanner();
    return "";
}
} // namespace

void AddIronSourceScriptCommands(Engine::ScriptDriver& driver) {
    driver.AddCommand("ironsource-module", {[](const Args& args) -> std::string {
                                                if (args.size() == 1 && ACTIONS.contains(args[0])) return "";
                                                return "ironsource-module takes place, interstitial, rewarded, load-banner, show-banner or hide-banner";
                                            },
                                            Run});
}
