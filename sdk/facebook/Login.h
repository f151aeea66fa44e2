#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The Facebook SDK stand-in's login: a modal dialog over the game ("Continue as Demo Player" /
// "Cancel") whose answer comes from a tap or from Answer (the script's login command). An
// accepted login gives the demo player's access token; it is kept for the run only. Requests are
// recorded (kind "facebook-login": "open", "accept", "cancel", "error"). Its state belongs to the
// engine world.
namespace Facebook {

struct AccessToken {
    std::string UserId;
    std::string TokenString;
};

struct LoginResult {
    bool Cancelled = false;
    std::optional<std::string> Error;
    std::optional<AccessToken> Token; // set when the login succeeded
};

enum class LoginAnswer { Accept,
                         Cancel,
                         Error };

class Login {
public:
    static inline const std::string DEMO_NAME = "Demo Player";
    static inline const std::string DEMO_USER_ID = "100000000000001";
    static constexpr const char* DIALOG_NAME = "FacebookLoginCanvas";

    static bool IsLoggedIn();
    static std::optional<AccessToken> CurrentAccessToken();
    // No permission list asks for the default read permissions. The callback runs on a later
    // frame: at once with an error when the SDK is not initialised or a login is already on
    // screen, otherwise once the dialog is answered.
    static void LogInWithReadPermissions(std::optional<std::vector<std::string>> permissions,
                                         std::function<void(const LoginResult&)> callback);
    static bool IsDialogOpen();
    // False when no dialog is open.
    static bool Answer(LoginAnswer answer);
    static void LogOut();
};

} // namespace Facebook
