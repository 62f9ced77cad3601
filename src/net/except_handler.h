#pragma once

#include "content/domain/type/analyst_client_error_code.h"
#include "net/api_code.h"
#include "net/policy/except_host.h"
#include "net/transport/http_client.h"
#include "runtime/any.h"
#include "runtime/ordered_set.h"

namespace Program::Core {

using Model::Domain::Type::AnalystClientErrorCode;

/// The error policy, and the game's standard failure dialogs.
///
/// It takes over every failed call: it resends it, signs in again, checks for new content or shows a dialog. The
/// caller's callback then runs only if a resend succeeds. To get a refusal itself, a caller lists it before its call:
///
///     ExceptHandler::ClearHandledApiCodes();
///     ExceptHandler::SetHandledApiCode(ApiCode::NOT_ENOUGH_GOLD);
class ExceptHandler : public InternalSingleton<ExceptHandler> {
public:
    using Action = Delegate<void()>;
    using ResultDelegate = ExceptDialog::ResultDelegate;

    /// In a handle's external options: whatever happens goes to its callback.
    static constexpr uint32_t FLAG_IGNORE = 1;

    /// Stays through closing and opening.
    static void SetHost(Ref<IExceptHost> value) { host = std::move(value); }

    static bool Enabled() { return Singleton().enabled; }
    static void SetEnabled(bool value) { Singleton().enabled = value; }

    /// There is one set for the whole client, and it applies to whichever call fails next. Time-outs, HTTP errors, a
    /// busy server and the refusals of tokens and versions stay with the policy even when they are listed.
    static bool SetHandledApiCode(int32_t code) { return Singleton().handledApiCodes.Add(code); }
    static bool RemoveHandledApiCode(int32_t code) { return Singleton().handledApiCodes.Remove(code); }
    static void ClearHandledApiCodes() { Singleton().handledApiCodes.Clear(); }

    static void Except(Ref<HttpClient::Handler> handle);

    /// Suspends the transport until the returned delegate is called.
    static ResultDelegate WrappedCallback(ResultDelegate origin);

    /// Restarts the game, which downloads the new content.
    static void AssetUpdatedExcept();
    /// Opens the store and quits.
    static void ClientUpdatedExcept();
    static void DownloadExcept(ResultDelegate resultCallback);
    static void MaintenanceExcept(const std::string& message, ResultDelegate resultCallback);

    /// Without an action the game restarts. Empty texts stand for the standard ones, here and below.
    static void SystemExcept(AnalystClientErrorCode code, bool sendLog = true, const Any& value1 = {},
                             const Any& value2 = {}, const Any& value3 = {}, Action action = {},
                             const std::string& message = {}, const std::string& caption = {});
    /// Quits.
    static void SystemFatalError(AnalystClientErrorCode code, const Any& value1 = {}, const Any& value2 = {},
                                 const Any& value3 = {});

    /// Shows nothing without an `okCallback`, and one button without a `cancelCallback`.
    static void NetworkExcept(const std::string& code, const std::string& message, const std::string& reason,
                              const std::string& okStr, const std::string& cancelStr, Action okCallback,
                              Action cancelCallback = {});
    static void NetworkExcept(int32_t code, const std::string& message, const std::string& reason,
                              const std::string& okStr, const std::string& cancelStr, Action okCallback,
                              Action cancelCallback = {});

private:
    void OpenSingleton() override;
    void CloseSingleton() override;

    /// Throws while no host is set.
    static IExceptHost& Host();
    static void Reset() { host->Reset(); }
    static void Quit() { host->Quit(); }

    void OfferResend(const Ref<HttpClient::Handler>& handle, const std::string& reason);
    Task CheckContent(Ref<HttpClient::Handler> handle);
    void OnTokenRefused(const Ref<HttpClient::Handler>& handle);
    Task Relogin(Ref<HttpClient::Handler> handle);
    Task DoRequestRetryLater(Ref<HttpClient::Handler> handle);
    void AskToRetry(const Ref<HttpClient::Handler>& handle);
    static void ReloginFailed(int32_t status, const std::string& resultName);
    void Run(Task task);

    [[clang::no_destroy]] static inline Ref<IExceptHost> host;

    OrderedSet<int32_t> handledApiCodes;
    bool enabled = true;
    /// For a handle that is itself a resend, the number of automatic resends in its series.
    OrderedMap<Ref<HttpClient::Handler>, int32_t> autoRetryMap;
    /// The number of retry dialogs shown.
    OrderedMap<Ref<HttpClient::Request>, int32_t> manualRetryMap;
    /// The requests that have had their one new login.
    List<Handle<HttpClient::Request>> reloggedRequests;
    /// The answers of the logins under way, oldest first.
    List<IExceptHost::AccountCallback> awaitedLogins;
    List<TaskHandle> tasks;
    /// The transport is held back until the content service answers.
    bool checkingContent = false;
};

}
