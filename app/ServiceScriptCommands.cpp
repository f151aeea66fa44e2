/*
 * Adds three script commands that drive the game's services: push-day gives a file's text to the
 * push scheduler, friend-info asks the login helper for friends, and login answers the login
 * dialog. Each is registered as an argument check and an action, both returning an empty string
 * when all is well and a message otherwise. The actions that take an argument read it without
 * testing the count again, so they depend on the check having passed.
 */
#include "app/ServiceScriptCommands.h"

#include <string>
#include <vector>

#include "engine/files/RegularFile.h"
#include "engine/platform/Recorder.h"
#include "engine/script/ScriptDriver.h"
#include "sdk/facebook/Login.h"
#include "sdk/net/Get.h"
#include "services/FacebookHelper.h"
#include "services/json/JsonMapper.h"
#include "services/PushNotificationController.h"
#include "shell/GameController.h"

namespace {
using Args = std::vector<std::string>;

std::string RunPushDay(const Args& args) {
    std::string problem;
    // As large as the remote configuration, which hands the scheduler the same document, may be.
    const auto text = Engine::ReadRegularFile(args[0], Net::GetLimits{}.MaxBytes, problem);
    if (!text) return "push-day: " + args[0] + " " + problem;
    Sloshkit::PushNotificationController* scheduler = Sloshkit::PushNotificationController::Instance();
    if (!scheduler) return "push-day: the push scheduler is gone";
    // Only a JsonMappingError becomes the command's message; any other exception goes on to the
    // caller.
    try {
        scheduler->SetUpPushNotificationDay(*text);
    } catch (const Sloshkit::JsonMappingError& error) {
        return "push-day: " + args[0] + ": " + error.what();
    }
    return "";
}

// Serves both the check, which needs only to know that the word is valid, and the action, which
// needs the value.
std::optional<Facebook::LoginAnswer> ParseAnswer(const std::string& text) {
    if (text == "accept") return Facebook::LoginAnswer::Accept;
    if (text == "cancel") return Facebook::LoginAnswer::Cancel;
    if (text == "error") return Facebook::LoginAnswer::Error;
    return std::nullopt;
}
} // namespace

void AddServiceScriptCommands(Engine::ScriptDriver& driver) {
    driver.AddCommand("push-day", {[](const Args& args) -> std::string { return args.size() == 1 ? "" : "push-day takes a file"; },
                                   RunPushDay});
    driver.AddCommand("friend-info", {[](const Args& args) -> std::string { return args.empty() ? "" : "friend-info takes no arguments"; },
                                      [](const Args&) -> std::string {
                                          FacebookHelper* helper = GameController::FacebookHelper.Get();
                                          if (!helper) return "friend-info: the root has no login helper";
                                          // An empty return says the request was made, not that it
                                          // was answered; the answer shows as a "friend-info"
                                          // entry in the recorder.
                                          helper->FetchFacebookFriendInfo([] { Engine::Recorder::Add("friend-info", "answered"); });
                                          return "";
                                      }});
    driver.AddCommand("login", {[](const Args& args) -> std::string {
                                    return args.size() == 1 && ParseAnswer(args[0]) ? "" : "login takes accept, cancel or error";
                                },
                                [](const Args& args) -> std::string {
                                    // An unknown word would leave the optional empty here; the
                                    // check has already refused it.
                                    return Facebook::Login::Answer(*ParseAnswer(args[0])) ? "" : "login: no login dialog is on screen";
                                }});
}
