/*
 * Wraps Facebook initialisation, login and the profile request for the game. Awake initialises the
 * SDK and fetches the profile if a login is already there. Logins go through _waitingLogins: the
 * first caller starts the request, and FinishLogins answers everyone waiting. SDK callbacks that
 * use the helper hold a Ref and test it, since it may be gone when they run.
 */
#include "services/FacebookHelper.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "puzzle/progress/Consent.h"
#include "sdk/facebook/Graph.h"
#include "sdk/facebook/Sdk.h"

bool FacebookHelper::IsLoggedIn() const { return Facebook::Login::IsLoggedIn(); }

void FacebookHelper::Awake() {
    // The activation is an app event: usage data, sent only when the player shares it.
    if (Facebook::Sdk::IsInitialized()) {
        if (Consent::SharesUsage()) Facebook::Sdk::ActivateApp();
        AfterInit();
        return;
    }
    Facebook::Sdk::Init([self = Engine::Ref<FacebookHelper>(this)] {
        if (!self || !Facebook::Sdk::IsInitialized()) return;
        // Consent is read when initialisation ends, so a choice made meanwhile counts.
        if (Consent::SharesUsage()) Facebook::Sdk::ActivateApp();
        self->AfterInit();
    });
}

void FacebookHelper::AfterInit() {
    if (IsLoggedIn()) FetchMyInfo(nullptr);
}

void FacebookHelper::LoginWithCallBack(LoginCallback callback) {
    _waitingLogins.push_back(std::move(callback));
    // A longer list means a request is under way. Three calls in a row give one dialog and three
    // callbacks.
    if (_waitingLogins.size() > 1) return;
    if (Facebook::Sdk::IsInitialized()) {
        RequestLogin();
        return;
    }
    Engine::Ref<FacebookHelper> self(this);
    Facebook::Sdk::Init([self] {
        if (!self) return;
        if (Facebook::Sdk::IsInitialized()) self->RequestLogin();
        else self->FinishLogins({false, "the SDK could not be initialised", std::nullopt}); }, [self](bool isGameShown) {
        if (self) self->OnHideUnity(isGameShown); });
}

void FacebookHelper::LoginWithCallBack(Action callBack) {
    // The lambda takes a LoginResult, which selects the LoginCallback overload and not this one
    // again.
    LoginWithCallBack([self = Engine::Ref<FacebookHelper>(this), callBack = std::move(callBack)](const Facebook::LoginResult&) {
        if (self) self->FetchMyInfo(callBack);
    });
}

void FacebookHelper::RequestLogin() {
    Facebook::Login::LogInWithReadPermissions(std::nullopt, [self = Engine::Ref<FacebookHelper>(this)](const Facebook::LoginResult& result) {
        if (self) self->FinishLogins(result);
    });
}

void FacebookHelper::FinishLogins(const Facebook::LoginResult& result) {
    // The list is emptied before the callbacks run, so one that asks for a login again starts a
    // new request.
    for (LoginCallback& callback : std::exchange(_waitingLogins, {}))
        if (callback) callback(result);
}

void FacebookHelper::FetchMyInfo(Action callBack) {
    Facebook::Graph::API(MY_INFO_QUERY, Facebook::HttpMethod::GET, [callBack = std::move(callBack)](const Facebook::GraphResult& result) {
        // Nothing is kept from the answer; an error means `callBack` does not run.
        if (!result.Error && callBack) callBack();
    });
}

void FacebookHelper::FetchFacebookFriendInfo(Action callBack) {
    if (IsLoggedIn()) FetchMyInfo(std::move(callBack));
    else LoginWithCallBack(std::move(callBack));
}

std::string FacebookHelper::getMyID() {
    auto token = Facebook::Login::CurrentAccessToken();
    return token ? token->UserId : "";
}

std::string FacebookHelper::GetAvatarUrl(const std::string& userID) {
    // all_of is true for an empty string, hence the separate test. isdigit needs an unsigned char,
    // as a negative value is undefined.
    bool digits = !userID.empty() && std::all_of(userID.begin(), userID.end(), [](unsigned char c) { return std::isdigit(c); });
    return digits ? GRAPH_API_BASE + userID + "/picture?type=normal" : "";
}

std::string FacebookHelper::getMyAvatar() { return GetAvatarUrl(getMyID()); }

void FacebookHelper::OnHideUnity(bool) {}
