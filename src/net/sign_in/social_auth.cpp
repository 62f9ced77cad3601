/*
 * Drives three outside sign-in clients through the same open, login and logout steps, and answers
 * by callback. GPGS passes on its client's result, while Facebook and the portal follow the
 * sign-in with a profile request and answer success only after that. These two hold the caller's
 * callback in a field between the steps and empty the field before calling, so that the callback
 * may itself begin another login.
 */
#include "net/sign_in/social_auth.h"

#include "core/app/build_settings.h"
#include "core/files/json_helper.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace Program::Model::Service {
namespace {

std::string TextOf(const Json& json, std::string_view key) {
    return Core::JsonHelper::GetPropertyValue<std::string>(json, key, "");
}

}

void SocialAuthGPGS::Open(Callback callback) {
    isOpened = client->Activate();
    callback.CallIfSet(isOpened);
}

void SocialAuthGPGS::Login(Callback callback) {
    if (!isOpened) return callback.CallIfSet(false);
    client->Authenticate({this, [this, callback](bool success) {
                              isLoggedIn = success;
                              callback.CallIfSet(success);
                          }});
}

void SocialAuthGPGS::Logout(Callback callback) {
    // While the service is not opened the flag is left alone. Otherwise it is cleared at once, so
    // a second logout answers false.
    const bool wasLoggedIn = isOpened && std::exchange(isLoggedIn, false);
    if (wasLoggedIn) client->SignOut();
    callback.CallIfSet(wasLoggedIn);
}

void SocialAuthFacebook::Open(Callback callback) {
    // Serves both paths: it runs at once when the client is already initialised, and otherwise
    // after Init. It asks IsOpened itself, since Init hands it no result.
    const Delegate<void()> onInitialized = {this, [this, callback] {
                                                IsOpened() ? client->ActivateApp()
                                                           : Log::Error("[Login] Facebook - init failed.");
                                                callback.CallIfSet(IsOpened());
                                            }};
    IsOpened() ? onInitialized() : client->Init(onInitialized);
}

void SocialAuthFacebook::Login(Callback callback) {
    onLoginComplete = std::move(callback);
    // A client that is still logged in needs no sign-in page, only a new profile.
    if (IsLoggedIn()) return RequestProfile();
    // RequestProfile is given no result, so whether the sign-in worked is found out only in
    // OnProfile, through IsLoggedIn.
    client->LogInWithReadPermissions({"public_profile"}, {this, &SocialAuthFacebook::RequestProfile});
}

void SocialAuthFacebook::RequestProfile() { client->Get("/me?fields=name", {this, &SocialAuthFacebook::OnProfile}); }

void SocialAuthFacebook::OnProfile(const Json& fields) {
    const auto current = client->CurrentAccessToken().value_or(decltype(token)());
    // A user named Ann with the id 42 shows as "[Facebook]Ann#42".
    userInfo = Format("[Facebook]{0}#{1}", TextOf(fields, "name"), current.userId);
    // Replaced only while logged in, so a failed login leaves the former token as it was.
    if (IsLoggedIn()) token = current;
    std::exchange(onLoginComplete, nullptr).CallIfSet(IsLoggedIn());
}

void SocialAuthFacebook::Logout(Callback callback) {
    const bool wasLoggedIn = IsOpened() && IsLoggedIn();
    if (wasLoggedIn) {
        client->LogOut();
        token = {};
    }
    callback.CallIfSet(wasLoggedIn);
}

void SocialAuthPortal::Open(Callback callback) {
    const BuildSettings& settings = BuildSettings::Current();
    client->Init(settings.portalClientId, settings.portalClientSecret);
    isOpened = true;
    onLoginComplete = nullptr;
    callback.CallIfSet(true);
}

// A pending login is dropped without an answer, so its caller must not go on waiting for one.
void SocialAuthPortal::Close() {
    isOpened = false;
    onLoginComplete = nullptr;
}

void SocialAuthPortal::Login(Callback callback) {
    if (onLoginComplete) return callback.CallIfSet(false);
    onLoginComplete = std::move(callback);
    client->Login({this, &SocialAuthPortal::OnLoginResult});
}

void SocialAuthPortal::OnLoginResult() {
    if (IsLoggedIn()) return client->RequestProfile({this, &SocialAuthPortal::OnProfile});
    std::exchange(onLoginComplete, nullptr).CallIfSet(false);
}

void SocialAuthPortal::OnProfile(const std::string& jsonText) {
    // Cleared first, so that a profile that does not parse ends in false instead of passing off
    // the former user's id as the new one.
    userId.clear();
    try {
        const Json json = Json::Parse(jsonText);
        userId = TextOf(json["response"], "id");
        userInfo = "[Portal]" + TextOf(json["response"], "email");
    } catch (const JsonException& exception) {
        Log::Error(exception.Message());
    }
    std::exchange(onLoginComplete, nullptr).CallIfSet(IsLoggedIn() && !userId.empty());
}

void SocialAuthPortal::Logout(Callback callback) {
    client->Logout();
    callback.CallIfSet(true);
}

}
