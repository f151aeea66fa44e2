/*
 * Adds one script command that records a consent answer: the check accepts only known pairs of
 * question and answer, and the action turns the answer word into the boolean that Consent takes.
 */
#include "app/ConsentScriptCommands.h"

#include <string>
#include <vector>

#include "engine/script/ScriptDriver.h"
#include "puzzle/progress/Consent.h"

namespace {
using Args = std::vector<std::string>;

bool Valid(const Args& args) {
    // This must come first, as the lines below index both arguments.
    if (args.size() != 2) return false;
    if (args[0] == "ads") return args[1] == Consent::PERSONALISED || args[1] == Consent::LIMITED;
    return args[0] == "usage" && (args[1] == Consent::YES || args[1] == Consent::NO);
}
} // namespace

void AddConsentScriptCommands(Engine::ScriptDriver& driver) {
    driver.AddCommand("consent", {[](const Args& args) -> std::string {
                                      return Valid(args) ? "" : "consent takes ads personalised|limited or usage yes|no";
                                  },
                                  [](const Args& args) -> std::string {
                                      // Anything but "ads" counts as usage here, which relies on
                                      // Valid having accepted the arguments.
                                      if (args[0] == "ads") Consent::AnswerAds(args[1] == Consent::PERSONALISED);
                                      else Consent::AnswerUsage(args[1] == Consent::YES);
                                      return "";
                                  }});
}
