/*
 * Registers the script commands that steer the demo ad service. Each command is a pair of
 * functions: the first checks the arguments, the second acts, and both answer with an empty string
 * for success or a message for the problem. The three commands that end an ad share AddEnding.
 */
#include "app/AdScriptCommands.h"

#include <string>
#include <vector>

#include "engine/script/ScriptDriver.h"
#include "sdk/ads/DemoAdService.h"

namespace {
using Args = std::vector<std::string>;

void AddEnding(Engine::ScriptDriver& driver, const std::string& name, bool (*end)()) {
    // The name and the function pointer are captured by value, as the driver may keep the lambdas
    // after this call has returned.
    driver.AddCommand(name, {[name](const Args& args) -> std::string { return args.empty() ? "" : name + " takes no arguments"; },
                             [name, end](const Args&) -> std::string { return end() ? "" : name + ": no full-screen ad is on screen"; }});
}
} // namespace

void AddAdScriptCommands(Engine::ScriptDriver& driver) {
    driver.AddCommand("ad-fill", {[](const Args& args) -> std::string {
                                      // The count is tested first, so args[1] is read just when it
                                      // exists.
                                      if (args.size() != 2 || !DemoAds::Settings::ParseFill(args[1]))
                                          return "ad-fill takes a unit and always, never or a probability from 0 to 1";
                                      return "";
                                  },
                                  [](const Args& args) -> std::string {
                                      // The dereference relies on the check above having accepted
                                      // the same text.
                                      DemoAds::Service::SetFill(args[0], *DemoAds::Settings::ParseFill(args[1]));
                                      return "";
                                  }});
    // ad-reward-after-close SECONDS|off: from then on an earned reward is told that long after the
    // close (real SDKs may), or before it again.
    driver.AddCommand("ad-reward-after-close", {[](const Args& args) -> std::string {
                                                    if (args.size() != 1 || (args[0] != "off" && !Engine::ParseScriptNumber(args[0], 0, 3600)))
                                                        return "ad-reward-after-close takes seconds from 0 to 3600, or off";
                                                    return "";
                                                },
                                                [](const Args& args) -> std::string {
                                                    auto& later = DemoAds::Service::Current().RewardAfterCloseSeconds;
                                                    // An empty optional means the reward comes before
                                                    // the close. Zero is not the same as off: it is a
                                                    // delay of no seconds after the close.
                                                    if (args[0] == "off") later.reset();
                                                    else later = *Engine::ParseScriptNumber(args[0], 0, 3600);
                                                    return "";
                                                }});
    AddEnding(driver, "ad-close", &DemoAds::Service::CloseShown);
    AddEnding(driver, "ad-skip", &DemoAds::Service::SkipShown);
    AddEnding(driver, "ad-complete", &DemoAds::Service::CompleteShown);
}
