#include "app/AdScriptCommands.h"

#include <string>
#include <vector>

#include "engine/script/ScriptDriver.h"
#include "sdk/ads/DemoAdService.h"

namespace {
using Args = std::vector<std::string>;

void AddEnding(Engine::ScriptDriver& driver, const std::string& name, bool (*end)()) {
    driver.AddCommand(name, {[name](const Args& args) -> std::string { return args.empty() ? "" : name + " takes no arguments"; },
                             [name, end](const Args&) -> std::string { return end() ? "" : name + ": no full-screen ad is on screen"; }});
}
} // namespace

void AddAdScriptCommands(Engine::ScriptDriver& driver) {
    driver.AddCommand("ad-fill", {[](const Args& args) -> std::string {
                                      if (args.size() != 2 || !DemoAds::Settings::ParseFill(args[1]))
                                          return "ad-fill takes a unit and always, never or a probability from 0 to 1";
                                      return "";
                                  },
                                  [](const Args& args) -> std::string {
                                      DemoAds::Service::SetFill(args[0], *DemoAds::Settings::ParseFill(args[1]));
                                      return "";
                                  }});
    AddEnding(driver, "ad-close", &DemoAds::Service::CloseShown);
    AddEnding(driver, "ad-skip", &DemoAds::Service::SkipShown);
    AddEnding(driver, "ad-complete", &DemoAds::Service::CompleteShown);
}
