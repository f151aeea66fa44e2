/*
 * Imitates a Facebook login with one dialog at a time. LogInWithReadPermissions opens the dialog
 * and stores the caller's callback; Answer, reached from the dialog or called directly, closes it,
 * updates the token and sends the result. Token, dialog and waiting callback live in one State per
 * engine world.
 */
#include "sdk/facebook/Login.h"

#include <utility>

#include "engine/runtime/MainThread.h"
#include "engine/platform/Recorder.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Guard.h"
#include "sdk/facebook/LoginDialog.h"
#include "sdk/facebook/Sdk.h"

namespace Facebook {
namespace {
using Callback = std::function<void(const LoginResult&)>;

struct State {
    std::optional<AccessToken> Token;
    Engine::Ref<Engine::GameObject> Dialog;
    Callback Waiting; // the caller of the login on screen
    int Logins = 0;   // numbers the demo tokens
};
State& state() { return Engine::World::Current().Get<State>(); }

// Posted to the main thread's queue, so the callback does not run inside the login call or Answer
// and may start another login.
void Deliver(Callback callback, LoginResult result) {
    if (!callback) return;
    Engine::MainThread::Post([callback = std::move(callback), result = std::move(result)] {
        Engine::Guard("a Facebook login callback", [&] { callback(result); });
    });
}

LoginResult Failure(std::string error) {
    LoginResult result;
    result.Error = std::move(error);
    return result;
}
} // namespace

bool Login::IsLoggedIn() { return state().Token.has_value(); }

std::optional<AccessToken> Login::CurrentAccessToken() { return state().Token; }

void Login::LogInWithReadPermissions(std::optional<std::vector<std::string>>, Callback callback) {
    if (!Sdk::IsInitialized()) {
        Engine::Recorder::Add("facebook-login", "error");
        Deliver(std::move(callback), Failure("the SDK is not initialised"));
        return;
    }
    // The second caller gets the error; the first one's callback stays in Waiting for the open
    // dialog.
    if (IsDialogOpen()) {
        Engine::Recorder::Add("facebook-login", "error");
        Deliver(std::move(callback), Failure("a login is already in progress"));
        return;
    }
    Engine::Recorder::Add("facebook-login", "open");
    state().Waiting = std::move(callback);
    state().Dialog = LoginDialog::Open(DIALOG_NAME, [](bool accepted) { Answer(accepted ? LoginAnswer::Accept : LoginAnswer::Cancel); });
    Sdk::GameShown(false);
}

bool Login::IsDialogOpen() { return static_cast<bool>(state().Dialog); }

bool Login::Answer(LoginAnswer answer) {
    State& login = state();
    if (!login.Dialog) return false;
    Engine::Destroy(login.Dialog.Get());
    // Cleared at once so that IsDialogOpen is false from here on and a second Answer returns
    // false.
    login.Dialog = nullptr;
    Sdk::GameShown(true);
    LoginResult result;
    switch (answer) {
    case LoginAnswer::Accept:
        // The first accepted login gives "demo-token-1", the next "demo-token-2". Cancel and Error
        // leave an earlier token in place.
        login.Token = AccessToken{DEMO_USER_ID, "demo-token-" + std::to_string(++login.Logins)};
        result.Token = login.Token;
        Engine::Recorder::Add("facebook-login", "accept");
        break;
    case LoginAnswer::Cancel:
        result.Cancelled = true;
        Engine::Recorder::Add("facebook-login", "cancel");
        break;
    case LoginAnswer::Error:
        result.Error = "the login failed";
        Engine::Recorder::Add("facebook-login", "error");
        break;
    }
    // The exchange empties Waiting, so each callback is sent one answer.
    Deliver(std::exchange(login.Waiting, nullptr), std::move(result));
    return true;
}

void Login::LogOut() { state().Token.reset(); }

} // namespace Facebook
