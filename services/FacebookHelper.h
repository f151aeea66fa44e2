#pragma once
#include <functional>
#include <string>
#include <vector>

#include "sdk/facebook/Login.h"
#include "shell/base/BaseController.h"

// The game's wrapper of the Facebook SDK: initialisation, login, the player's own profile on the
// Graph API and the address of the profile picture. Sits on the root object; no screen calls it.
class FacebookHelper : public BaseController {
public:
    static inline const std::string GRAPH_API_BASE = "https://graph.facebook.com/";
    static inline const std::string MY_INFO_QUERY = "/me?fields=name";
    static inline std::vector<std::string> readPermissions; // not passed: the SDK asks for its defaults

    using LoginCallback = std::function<void(const Facebook::LoginResult&)>;
    using Action = std::function<void()>;

    bool IsLoggedIn() const;
    // Logins asked for while one is pending (before initialisation or on screen) share its result,
    // so the player sees one dialog however often this is called.
    void LoginWithCallBack(LoginCallback callback);
    // Logs in, then FetchMyInfo(callBack) whatever the login result.
    void LoginWithCallBack(Action callBack);
    // `callBack` runs only when the answer carries no error.
    void FetchMyInfo(Action callBack);
    void FetchFacebookFriendInfo(Action callBack);

    // "" when nobody is logged in.
    static std::string getMyID();
    // "" unless the id is all digits, so an id cannot change the address's path or query.
    static std::string GetAvatarUrl(const std::string& userID);
    static std::string getMyAvatar();

    // Passed to the SDK with a login's initialisation; the game has nothing to do when covered.
    void OnHideUnity(bool isGameShown);

protected:
    void Awake() override;

private:
    void AfterInit();
    void RequestLogin();
    void FinishLogins(const Facebook::LoginResult& result);

    std::vector<LoginCallback> _waitingLogins;
};
