/*
 * Signs the player in and out and keeps the saved logins, the balances and the user's item in step
 * with the server's replies. A request first sets which refusals the error policy leaves to the
 * account, then its reply changes the shared service state and answers the callback. Login is the
 * centre: it fills the player's data, saves the login it used and ends a pending balance read.
 * Operations on the player need that login first and answer MustLoginFirst without it.
 */
#include "features/player/model/account.h"

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "core/analytics/analyst.h"
#include "core/app/versions.h"
#include "core/files/client_cache_file.h"
#include "features/player/model/user_item.h"
#include "net/api/account_api.h"
#include "net/api/platform_api.h"
#include "net/except_handler.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace Program::Model::Service::Content {

namespace {

using Core::ExceptHandler;
using Domain::Entity::AuthenticationEntity;
using Domain::Entity::SelfUserEntity;
using Implement::Analyst;
using Result = Account::HttpResult;

const Core::ClientCacheFile CacheFile{"alc.json", "AccountCache"};

/// Cash; the stand-in's default is the same.
constexpr int32_t DefaultRenamePrice = 100;

// An empty callback is allowed, as AddAuthData passes one.
void Answer(const Account::CallbackDelegate& callback, Result result) {
    if (callback) callback(result);
}

Result Outcome(const Ref<HttpClient::Handler>& handle) {
    return handle->Status() == ApiCode::SUCCESS ? Result::Success : Account::ToHttpResult(handle->Status());
}

// A login can carry status SUCCESS and still bring a LoginRestrict action, so the status alone
// does not tell whether the player may enter. No response counts as not restricted.
bool IsRestricted(const Ref<HttpClient::Handler>& handle) {
    const Ref<Core::Web::HttpResponse>& reply = handle->Response();
    if (!reply) return false;
    for (const Core::Web::HttpSpm& spm : reply->Spms()) {
        if (spm.action == SpmAction::ActionType::LoginRestrict) return true;
    }
    return false;
}

}

// Writes the 0 back as well, so that a later Save does not store the negative state again.
int32_t Account::LocalCache::InventoryFilterState() {
    if (inventoryFilterState < 0) inventoryFilterState = 0;
    return inventoryFilterState;
}

// Load and Save use the current player's id, so the player must be known before either is called.
// Without usable data the state in memory stays as it is; a file lacking "ifs" sets it to 0.
void Account::LocalCache::Load() {
    const Json json = CacheFile.Load(UserItem::MyUserId());
    if (json.IsNull()) return;
    inventoryFilterState = Core::JsonHelper::GetPropertyValue<int32_t>(json, "ifs", 0);
}

void Account::LocalCache::Save() const {
    CacheFile.Save(UserItem::MyUserId(), Json::Object({{"ifs", inventoryFilterState}}));
}

MyAccountData& Account::Data() { return Singleton().myData; }

// The handled codes are shared by all requests, so the list is cleared and built anew right before
// each one that needs it; codes set for an earlier request would otherwise still count.
void Account::PrepareHttpException() {
    ExceptHandler::ClearHandledApiCodes();
    ExceptHandler::SetHandledApiCode(ApiCode::CONTAINS_BAD_WORD);
    // The codes are negative, so the loop counts down: -300 to -311 are twelve, and the bad word
    // makes thirteen, the same set that ToHttpResult translates. A code added to one must be added
    // to the other.
    for (int32_t code = ApiCode::NOT_EXISTS_USER; code >= ApiCode::ALREADY_REG_AUTHENTICATION_CREDENTIAL; --code) {
        ExceptHandler::SetHandledApiCode(code);
    }
}

// Has no case for success, so Outcome tests for that first. For status -304 the sum is 2 - 300 +
// 304 = 6, NotEnoughCash. The order of the enum's values 2 to 13 must therefore follow the codes.
Account::HttpResult Account::ToHttpResult(int32_t status) {
    if (status == ApiCode::CONTAINS_BAD_WORD) return Result::ContainsBadWord;
    if (status <= ApiCode::NOT_EXISTS_USER && status >= ApiCode::ALREADY_REG_AUTHENTICATION_CREDENTIAL) {
        // -300 to -311 are the results 2 to 13, in order.
        return static_cast<Result>(static_cast<int32_t>(Result::NotExistsUser) + ApiCode::NOT_EXISTS_USER - status);
    }
    return Result::Unknown;
}

void Account::SaveAuth(AuthType type, const std::string& id, const std::string& key, std::optional<std::string> info) {
    // The map holds the login even when the file cannot be written; losing the file loses it at the next start only.
    try {
        Singleton().auths.SaveAuth(type, id, key, std::move(info));
    } catch (const std::exception& error) {
        Log::Error(Format("ACCOUNT:SAVE_AUTH_FAILED:{0}", error.what()));
    }
}

// Lowers the flag and empties the balances together, so that no signed-out state keeps the last
// player's cash. The saved logins and userInfo are left to the callers.
void Account::SignOut() {
    Singleton().isLoggedIn = false;
    Data().Clear();
}

void Account::CreateNewAccount(const std::string& nickname, CallbackDelegate callback) {
    if (HasAuth()) return Answer(callback, Result::HasAuth);
    PrepareHttpException();
    Api::Http::Account::Create(nickname, [callback](Ref<HttpClient::Handler> handle,
                                                    Ref<AuthenticationEntity> login) {
        // The reply may come after the service has closed. It is then dropped without calling
        // back, since there is no state left to change; the other reply handlers do the same.
        if (!IsOpened()) return;
        if (handle->Status() != ApiCode::SUCCESS || !login) return Answer(callback, Outcome(handle));
        SaveAuth(login->provider, login->id, login->password, "");
        // Kept in memory until the next successful login, because the report of a new user needs
        // the user id that only the login brings.
        Singleton().isFirstLogin = true;
        Answer(callback, Result::Success);
    });
}

void Account::Login(Ref<AuthProviderData> auth, CallbackDelegate callback) {
    if (!auth) {
        // Takes the first entry that is not null, in the map's order.
        for (const Ref<AuthProviderData>& saved : Singleton().auths.Auths().Values()) {
            if (saved) {
                auth = saved;
                break;
            }
        }
    }
    if (!auth) return Answer(callback, Result::DoNotHaveAuth);
    PrepareHttpException();
    Api::Http::Account::Login(
        auth->authProvider, auth->userId, auth->userKey, 0, static_cast<Domain::Type::ChannelType>(Versions::Channel()),
        [auth, callback](Ref<HttpClient::Handler> handle, Ref<SelfUserEntity> self) {
            if (!IsOpened()) return;
            if (handle->Status() != ApiCode::SUCCESS) return Answer(callback, Outcome(handle));
            // Tested before anything is stored, so a restricted login changes neither the player's
            // data nor the saved logins.
            if (IsRestricted(handle)) return Answer(callback, Result::BannedUser);
            // A success without the player's record signs nobody in, so it cannot count as one.
            if (!self) {
                Log::Warning("ACCOUNT:LOGIN_WITHOUT_USER");
                return Answer(callback, Result::Unknown);
            }
            UserItem::CreateMyUserItem(*self);
            Data().Set(*self);
            // The balances are the server's now, with whatever it carried out before this login: a resend's reply that
            // comes after it must not move them again.
            HttpClient::MarkAccountRead();
            // A login handed in by the caller is saved only here, once the server has accepted it.
            SaveAuth(auth->authProvider, auth->userId, auth->userKey, auth->userInfo);
            Service& service = Singleton();
            service.isLoggedIn = true;
            // Whichever login succeeds has brought fresh balances, so it ends a pending read too.
            // It happens before the answer, so the callback may ask for a new read.
            service.isReadingBalances = false;
            // Reads and lowers the flag in one step, so one creation is reported once, however
            // many logins follow.
            if (std::exchange(service.isFirstLogin, false)) Analyst::UserCreate(UserItem::MyUserId());
            Analyst::UserLogin(auth->authProvider);
            Answer(callback, Result::Success);
        });
}

// The exchange stands last in the condition on purpose: a call turned away because the service is
// closed or nobody is signed in must not raise the flag, as no login would follow to lower it.
void Account::ReadBalances() {
    // One read at a time: a read asked while one is on its way is answered by it, and a read whose own reply is refused
    // asks for no other, which would be refused in turn without end.
    if (!IsOpened() || !IsLoggedIn() || std::exchange(Singleton().isReadingBalances, true)) return;
    // Passing no login makes Login use the first saved one. The callback lowers the flag after a
    // failure as well, so that a later read can be sent.
    Login(nullptr, [](Result) {
        if (IsOpened()) Singleton().isReadingBalances = false;
    });
}

void Account::Service::OpenSingleton() {
    auths.LoadAuthFromFile();
    // Gives the transport a way to ask for balances without depending on the account;
    // CloseSingleton takes it back.
    HttpClient::SetBalanceRead(&Account::ReadBalances);
}

void Account::Service::CloseSingleton() { HttpClient::SetBalanceRead({}); }

void Account::Logout(CallbackDelegate callback) {
    SignOut();
    Answer(callback, Result::Success);
}

void Account::PutAuth(bool askServer, AuthType type, const std::string& id, const std::string& key,
                      const std::string& info, CallbackDelegate callback) {
    if (!IsLoggedIn()) return Answer(callback, Result::MustLoginFirst);
    if (!askServer) {
        SaveAuth(type, id, key, info);
        return Answer(callback, Result::Success);
    }
    PrepareHttpException();
    // Captures copies, because the caller's strings may be gone by the time the reply arrives. The
    // login is saved only if the server accepted it, so a refused one never reaches the file.
    Api::Http::Account::PutCredential(type, id, key, [type, id, key, info, callback](Ref<HttpClient::Handler> handle) {
        if (!IsOpened()) return;
        const Result result = Outcome(handle);
        if (result == Result::Success) SaveAuth(type, id, key, info);
        Answer(callback, result);
    });
}

void Account::PutCredential(AuthType type, const std::string& id, const std::string& key, const std::string& info,
                            CallbackDelegate callback) {
    PutAuth(true, type, id, key, info, std::move(callback));
}

void Account::AddAuthData(AuthType type, const std::string& id, const std::string& key, const std::string& info) {
    PutAuth(false, type, id, key, info, nullptr);
}

void Account::ChangeNickname(const std::string& nickname, CallbackDelegate callback) {
    if (!IsLoggedIn()) return Answer(callback, Result::MustLoginFirst);
    const Ref<UserItem> mine = UserItem::GetMyData();
    if (!mine) return Answer(callback, Result::NotFoundMyUserItemData);
    PrepareHttpException();
    // Holding the item by Ref keeps it alive until the reply, even if the player signs out
    // meanwhile.
    Api::Http::Account::ChangeNickname(nickname, [mine, nickname, callback](Ref<HttpClient::Handler> handle) {
        if (!IsOpened()) return;
        const Result result = Outcome(handle);
        if (result == Result::Success) {
            // Name and cash change only after the server's success, so a refusal leaves both as
            // they were. With 350 cash and a price of 100, 250 remain.
            mine->SetNickname(nickname);
            // The server takes the price without a transaction, so the balance follows it here.
            SetCash(Cash() - Config::GetInteger(Domain::Code::ConfigCode::NICKNAME_CHANGE_JEWEL_PRICE,
                                                DefaultRenamePrice, true));
        }
        Answer(callback, result);
    });
}

void Account::SetComment(const std::string& comment, CallbackDelegate callback) {
    if (!IsLoggedIn()) return Answer(callback, Result::MustLoginFirst);
    const Ref<UserItem> mine = UserItem::GetMyData();
    if (!mine) return Answer(callback, Result::NotFoundMyUserItemData);
    PrepareHttpException();
    Api::Http::Account::SetComment(comment, [mine, comment, callback](Ref<HttpClient::Handler> handle) {
        if (!IsOpened()) return;
        const Result result = Outcome(handle);
        if (result == Result::Success) mine->SetComment(comment);
        Answer(callback, result);
    });
}

void Account::ClearAuth() {
    if (IsLoggedIn()) SignOut();
    // The text came from a saved login, so it goes with them.
    Singleton().userInfo.clear();
    // A failure is logged and stops here, so callers need not expect an exception.
    try {
        Singleton().auths.ClearAuth();
    } catch (const std::exception& error) {
        Log::Error(Format("ACCOUNT:CLEAR_AUTH_FAILED:{0}", error.what()));
    }
}

void Account::SetAsideAuth() {
    if (IsLoggedIn()) SignOut();
    Singleton().userInfo.clear();
    Singleton().auths.SetAsideUnknown();
}

// Clears the handled codes and sets none, so callers cannot tell refusals apart: they get Success
// or Unknown.
void Account::UpdateAccessToken(CallbackDelegate callback) {
    ExceptHandler::ClearHandledApiCodes();
    Api::Http::Platform::updateAccessToken([callback](Ref<HttpClient::Handler> handle) {
        if (!IsOpened()) return;
        if (!handle->IsSucceed()) {
            SignOut();
            return Answer(callback, Result::Unknown);
        }
        Answer(callback, Result::Success);
    });
}

Ref<AuthProviderData> Account::GetAuth() {
    const auto& auths = Singleton().auths.Auths();
    return auths.IsEmpty() ? nullptr : auths.Values()[0];
}

// Only Facebook and Portal count as social; null when neither is saved.
Ref<AuthProviderData> Account::GetSNSAuth() {
    for (const Ref<AuthProviderData>& auth : Singleton().auths.Auths().Values()) {
        if (auth && (auth->authProvider == AuthType::Facebook || auth->authProvider == AuthType::Portal)) return auth;
    }
    return nullptr;
}

Ref<AuthProviderData> Account::GetAuth(AuthType type) { return Singleton().auths.Auths().GetOrDefault(type); }

// An empty text counts as not read yet, so a social login added later is still found. A text once
// found stays, even through Logout, until ClearAuth or SetAsideAuth empties it.
std::string Account::GetUserInfo() {
    Service& service = Singleton();
    if (!service.userInfo.empty()) return service.userInfo;
    if (const Ref<AuthProviderData> social = GetSNSAuth()) service.userInfo = social->userInfo.value_or("");
    return service.userInfo;
}

}
