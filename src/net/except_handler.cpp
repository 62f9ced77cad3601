/*
 * Decides what happens when a server call fails. HttpClient hands finished calls to Except, which
 * passes them to the caller or picks a reaction: resend, log in again, check the content, or show
 * a dialog through the host. Reactions that must wait run as coroutines, tracked in tasks so that
 * closing can stop them. Automatic retries are counted per handle and manual ones per request,
 * because each resend has a new handle. Dialog buttons end in a resend, Reset, Quit or the action
 * passed in.
 */
#include "net/except_handler.h"

#include "content/domain/code/config_code.h"
#include "content/domain/type/text_id.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/app/versions.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/pending.h"

namespace Program::Core {
namespace {

using Web::HttpHandler;
using Web::HttpRequest;
using Result = ExceptDialog::Result;
using Style = ExceptDialog::Style;

using Model::Service::Content::Config;
using Model::Service::Content::Locale;

/// Where the client-update dialog sends the player when the channel's configuration names no store page.
constexpr const char* DefaultStoreUrl = "https://nuvo.world/download";

constexpr float IndicatorSeconds = 1.5f;

/// The player's text for the id, or the built-in Korean one.
std::string Text(Model::Domain::TextId id, std::string_view fallback) {
    return Locale::IsOpened() ? Locale::Get(id, fallback) : std::string(fallback);
}

/// The channel's store page, once its configuration is there.
std::string StoreUrl() {
    namespace ConfigCode = Model::Domain::Code::ConfigCode;
    return Config::IsOpened() ? Config::GetString(ConfigCode::CHANNEL_STORE_URL, DefaultStoreUrl, false)
                              : DefaultStoreUrl;
}

// Puts the code behind the title, as in "title (-302)"; an empty code leaves the title bare.
std::string Titled(std::string title, const std::string& code) {
    return code.empty() ? title : Format("{0} ({1})", title, code);
}

// Matches the names sent to the server. If the login call were renamed without this,
// OnTokenRefused would answer a refused login with another login.
bool IsLoginCall(const HttpRequest& request) { return request.Class() == "Account" && request.Method() == "login"; }

// Must list the same statuses that Except sends to DoRequestRetryLater, since the count stored for
// them is read by that task.
bool IsRetriedLater(int32_t status) {
    return status == HttpClient::ERROR_HTTP || status == ApiCode::SERVER_BUSY_RETRY_LATER;
}

}

void ExceptHandler::OpenSingleton() { HttpClient::RegistExceptionHandler(&ExceptHandler::Except); }

// Unregisters first, so that no new failure can start a task while the old ones are being removed.
// A removed CheckContent never reaches its own line that lifts the suspension, which is why
// checkingContent is looked at here.
void ExceptHandler::CloseSingleton() {
    HttpClient::UnregistExceptionHandler(&ExceptHandler::Except);
    for (const TaskHandle& task : tasks) CoroutineTaskManager::RemoveTask(task);
    tasks.Clear();
    autoRetryMap.Clear();
    manualRetryMap.Clear();
    reloggedRequests.Clear();
    awaitedLogins.Clear();
    // A content check that did not get its answer must not leave every later call waiting.
    if (checkingContent && HttpClient::IsOpened()) HttpClient::SetSuspended(false);
    checkingContent = false;
}

// Throws while no host is set, so one must be in place before a failure needs a dialog or a login.
IExceptHost& ExceptHandler::Host() {
    if (!host) throw InvalidOperationException("EXCEPT_HANDLER:NO_HOST");
    return *host;
}

// Entry point for finished calls. A disabled handler, a status of zero or more, or FLAG_IGNORE
// sends the handle straight to the caller's callback. In the other cases the callback is left
// alone unless a branch passes the failure on.
void ExceptHandler::Except(Ref<HttpClient::Handler> handle) {
    ExceptHandler& self = Singleton();
    const int32_t status = handle->Status();
    const auto passOn = [&] { handle->Request()->Callback().CallIfSet(handle); };
    if (!self.enabled || status >= 0 || (handle->ExternalOptionFlag() & FLAG_IGNORE) != 0) return passOn();

    switch (status) {
        case ApiCode::CHANNEL_ASSET_UPDATE_REQUIRED:
        case ApiCode::COMMON_ASSET_UPDATE_REQUIRED: return self.Run(self.CheckContent(handle));
        case ApiCode::CLIENT_UPDATE_REQUIRED: return ClientUpdatedExcept();
        case ApiCode::INVALID_ACCESS_TOKEN:
        case ApiCode::ACCESS_TOKEN_EXPIRED: return self.OnTokenRefused(handle);
        case ApiCode::LOGGED_IN_FROM_ANOTHER_DEVICE:
            return NetworkExcept(status, "다른 디바이스에서 접속이 감지되었습니다.", "", "", "", &ExceptHandler::Reset);
        case HttpClient::ERROR_TIMEOUT_AND_DISPOSE:
        case HttpClient::ERROR_TIMEOUT: return self.OfferResend(handle, std::to_string(status));
        case HttpClient::ERROR_HTTP:
        case ApiCode::SERVER_BUSY_RETRY_LATER: return self.Run(self.DoRequestRetryLater(handle));
        default:
            // A feature that handles a refusal itself has its code in this set. With -302 in it
            // the callback gets the failure; without it the player sees "CODE:-302" and may
            // resend.
            if (self.handledApiCodes.Contains(status)) return passOn();
            return self.OfferResend(handle, Format("CODE:{0}", status));
    }
}

// Yes resends the same handle and the other button resets.
void ExceptHandler::OfferResend(const Ref<HttpClient::Handler>& handle, const std::string& reason) {
    const Action resend = [handle] { HttpClient::DoRequestRetry(handle); };
    NetworkExcept(handle->Status(), "", reason, "", "", resend, &ExceptHandler::Reset);
}

// Without a login there is no check: the player is told to restart at once. The handle is taken by
// value because the coroutine outlives the call that started it.
Task ExceptHandler::CheckContent(Ref<HttpClient::Handler> handle) {
    if (!Host().IsLoggedIn()) co_return AssetUpdatedExcept();

    // New calls wait while the check runs. The flag lets CloseSingleton lift the suspension if
    // this task is removed before the answer comes.
    HttpClient::SetSuspended(true);
    checkingContent = true;
    Pending<IExceptHost::AssetCheck> check;
    Host().CheckAssetUpdate(check.Callback());
    const IExceptHost::AssetCheck answer = co_await check;
    checkingContent = false;
    // Lifted before the answer is acted on, because the branches below may resend the call.
    HttpClient::SetSuspended(false);

    switch (answer) {
        case IExceptHost::AssetCheck::Updated: co_return AssetUpdatedExcept();
        case IExceptHost::AssetCheck::Failed: co_return OfferResend(handle, "ASSET CHECK FAILED");
        case IExceptHost::AssetCheck::UpToDate: break;
    }
    // The content is current, so the token is renewed before the refused call is sent again.
    Pending<IExceptHost::AccountResult> refreshed;
    Host().UpdateAccessToken(refreshed.Callback());
    const IExceptHost::AccountResult result = co_await refreshed;
    if (result.kind == IExceptHost::AccountResult::Kind::Success) {
        HttpClient::DoRequestRetry(handle);
    } else {
        ReloginFailed(handle->Status(), result.name);
    }
}

void ExceptHandler::OnTokenRefused(const Ref<HttpClient::Handler>& handle) {
    // A refused login would only be answered by another login, and so on without end: the account hears of it.
    if (IsLoginCall(*handle->Request())) return handle->Request()->Callback().CallIfSet(handle);

    // Drops entries whose request is gone, so the list does not grow and the comparison below sees
    // live requests.
    reloggedRequests.RemoveAll([](const Handle<HttpClient::Request>& request) { return !request; });
    const bool hadItsLogin = reloggedRequests.Exists(
        [&](const Handle<HttpClient::Request>& request) { return request.Get() == handle->Request().Get(); });
    // A request gets one login. If it is refused again after that, another login would not help,
    // and the player is offered a reset. This relies on a resend keeping the same Request object.
    if (hadItsLogin) return ReloginFailed(handle->Status(), "TokenRefusedAgain");
    reloggedRequests.Add(handle->Request());
    Run(Relogin(handle));
}

Task ExceptHandler::Relogin(Ref<HttpClient::Handler> handle) {
    // Calls refused together share one login.
    Pending<IExceptHost::AccountResult> answer;
    // Added before the count is read, so a count of 1 means that this call is the first and must
    // start the login. If three calls are refused together, the first starts it, the others just
    // wait, and all three are answered.
    awaitedLogins.Add(answer.Callback());
    if (awaitedLogins.Count() == 1) {
        Host().ShowIndicator(IndicatorSeconds);
        Host().Relogin({this, [this](IExceptHost::AccountResult result) {
                            Host().HideIndicator();
                            // The list is emptied before the callbacks run, so a call refused
                            // during this loop finds it empty and starts a new login.
                            for (const IExceptHost::AccountCallback& waiting : std::exchange(awaitedLogins, {}))
                                waiting(result);
                        }});
    }
    const IExceptHost::AccountResult result = co_await answer;
    switch (result.kind) {
        case IExceptHost::AccountResult::Kind::Success: HttpClient::DoRequestRetry(handle); break;
        // A ban gets neither a resend nor a dialog here.
        case IExceptHost::AccountResult::Kind::Banned: break;
        case IExceptHost::AccountResult::Kind::Failed: ReloginFailed(handle->Status(), result.name); break;
    }
}

// Waits, then resends the call and follows it to its end. With an automatic limit of 3, the first
// failure finds no count and resends; the next handles carry 1, 2 and 3, and the one with 3 goes
// to AskToRetry. That makes three automatic resends.
Task ExceptHandler::DoRequestRetryLater(Ref<HttpClient::Handler> handle) {
    // The wait must come before the map is read: the task that sent this handle stores the count
    // after it has seen the call finish.
    co_await Seconds(1);
    int32_t count = 0;
    if (const int32_t* found = autoRetryMap.Find(handle)) {
        count = *found;
        // Removed once read, so a retry the player asks for later starts again from zero.
        autoRetryMap.Remove(handle);
    }
    if (count >= Config::ServerAutoRetryLimit()) co_return AskToRetry(handle);

    const Ref<HttpClient::Handler> resent = HttpClient::DoRequestRetry(handle);
    while (!resent->IsDone()) co_await NextFrame();
    if (resent->IsSucceed()) {
        // Success clears the player's retries as well, so a later failure of this request starts
        // afresh.
        manualRetryMap.Remove(handle->Request());
    } else if (IsRetriedLater(resent->Status())) {
        // Its own retry task, started by its failure, reads this a second later.
        autoRetryMap.Set(resent, count + 1);
    }
}

// Asks the player after a round of automatic retries. With limits of 3 automatic and 2 manual
// retries, a request that keeps failing gets 3 resends, a dialog, 3 more, a second dialog, 3 more,
// and then the final message: 9 resends in all.
void ExceptHandler::AskToRetry(const Ref<HttpClient::Handler>& handle) {
    const Ref<HttpClient::Request> request = handle->Request();
    const std::optional<int32_t> shown =
        manualRetryMap.ContainsKey(request) ? std::optional(manualRetryMap[request]) : std::nullopt;
    if (shown && *shown >= Config::ServerManualRetryLimit()) {
        manualRetryMap.Remove(request);
        // Without a loaded text the message is empty and NetworkExcept puts in its default. No
        // cancel action is passed, so Reset is the one choice left.
        return NetworkExcept(handle->Status(), Text(90006002, ""), handle->HttpErrorStatus(), "", "",
                             &ExceptHandler::Reset);
    }
    // Counted when the dialog is shown, not when the player agrees.
    manualRetryMap.Set(request, shown.value_or(0) + 1);
    const Action retry = {this, [this, handle] { Run(DoRequestRetryLater(handle)); }};
    const Action giveUp = {this, [this, request] {
                               manualRetryMap.Remove(request);
                               Reset();
                           }};
    NetworkExcept(handle->Status(), "", handle->HttpErrorStatus(), "", "", retry, giveUp);
}

// Shows a single button that resets; the result's name appears in the extra message.
void ExceptHandler::ReloginFailed(int32_t status, const std::string& resultName) {
    NetworkExcept(status, "", "RELOGIN FAILED:" + resultName, "", "", &ExceptHandler::Reset);
}

// Drops finished tasks before adding the new one, and keeps no handle when AddTask returns an
// empty one.
void ExceptHandler::Run(Task task) {
    tasks.RemoveAll([](const TaskHandle& running) { return !running; });
    if (TaskHandle running = CoroutineTaskManager::AddTask(std::move(task))) tasks.Add(running);
}

// Suspends calls right away, when the wrapper is made, so it should be made only for a dialog
// about to be shown. The answer lifts the suspension before origin runs, which lets origin send
// calls again.
ExceptHandler::ResultDelegate ExceptHandler::WrappedCallback(ResultDelegate origin) {
    HttpClient::SetSuspended(true);
    return [origin](Result result) {
        // The client may have been closed while the dialog was open.
        if (HttpClient::IsOpened()) HttpClient::SetSuspended(false);
        origin.CallIfSet(result);
    };
}

// Whatever the result, closing this dialog resets the client.
void ExceptHandler::AssetUpdatedExcept() {
    Host().ShowDialog({.title = Text(90000001, "업데이트된 정보가 있어요."),
                       .message = Text(90000002, "지금 바로 받아올게요!"),
                       .yesCaption = Text(90000003, "재구동"),
                       .onResult = [](Result) { Reset(); }});
}

void ExceptHandler::ClientUpdatedExcept() {
    using Model::Service::BuildTargetType;
    using Model::Service::Versions;
    std::string store;
    switch (Versions::BuildTarget()) {
        case BuildTargetType::Android: store = Text(90000705, "스토어"); break;
        case BuildTargetType::iOS: store = Text(90000704, "스토어"); break;
        case BuildTargetType::OneStore: store = Text(90000706, "스토어"); break;
        default: Log::Error("not implemented!");
    }
    Host().ShowDialog({.title = Text(90000701, "최신 버전 업데이트"),
                       .message = Format(Text(90000702, "'이동하기' 버튼을 누르시면 {0}로 이동합니다."), store),
                       .yesCaption = Text(90000703, "이동하기"),
                       .onResult = [](Result) {
                           // The address is looked up when the player answers, so a configuration
                           // loaded meanwhile is still used.
                           Host().OpenUrl(StoreUrl());
                           Quit();
                       }});
}

// Calls stay suspended until the player answers, and the caller then decides what follows.
// MaintenanceExcept works the same way.
void ExceptHandler::DownloadExcept(ResultDelegate resultCallback) {
    Host().ShowDialog({.title = Text(90000205, "다운로드에 실패했어요."),
                       .message = Text(90000206, "인터넷 환경을 확인하시고 다시 시도해주세요."),
                       .extraMessage = "Resource download failed.",
                       .onResult = WrappedCallback(std::move(resultCallback))});
}

void ExceptHandler::MaintenanceExcept(const std::string& message, ResultDelegate resultCallback) {
    Host().ShowDialog({.title = Text(90000401, "서버 점검중이에요!"),
                       .message = message,
                       .extraMessage = "Maintenance except",
                       .onResult = WrappedCallback(std::move(resultCallback))});
}

// Empty arguments mean defaults: no message or caption uses the restart texts, and no action means
// Reset. The error is logged before the dialog opens, and the code None leaves the number out of
// the title.
void ExceptHandler::SystemExcept(AnalystClientErrorCode code, bool sendLog, const Any& value1, const Any& value2,
                                 const Any& value3, Action action, const std::string& message,
                                 const std::string& caption) {
    if (sendLog) Model::Service::Implement::ClientErrorLogHandler::OnErrorLog(code, value1, value2, value3);
    const std::string title = Text(90006101, "시스템에 문제가 발생했어요!");
    const bool hasCode = code != AnalystClientErrorCode::None;
    Host().ShowDialog({.title = hasCode ? Format("{0} ({1})", title, static_cast<int32_t>(code)) : title,
                       .message = message.empty() ? Text(90006102, "재구동 해보시겠어요?") : message,
                       .yesCaption = caption.empty() ? Text(90006103, "재구동") : caption,
                       .onResult = [action](Result) { action ? action() : Reset(); }});
}

// Logs the error and quits on the answer, where SystemExcept would by default reset.
void ExceptHandler::SystemFatalError(AnalystClientErrorCode code, const Any& value1, const Any& value2,
                                     const Any& value3) {
    SystemExcept(code, true, value1, value2, value3, &ExceptHandler::Quit, Text(90000801, "게임 종료"),
                 Text(90000803, "네"));
}

// Shows one button or two, depending on whether a cancel action is given. Without an OK action
// nothing is shown at all.
void ExceptHandler::NetworkExcept(const std::string& code, const std::string& message, const std::string& reason,
                                  const std::string& okStr, const std::string& cancelStr, Action okCallback,
                                  Action cancelCallback) {
    if (!okCallback) return;
    ExceptDialog dialog{.title = Titled(Text(90000201, "통신이 원활하지 않아요."), code),
                        .message = message.empty() ? Text(90000202, "다시 시도해 볼까요?") : message,
                        .extraMessage = reason};
    // The caption defaults change with the buttons: with two, OK means yes and cancel means
    // restart; with one, OK itself means restart.
    if (cancelCallback) {
        dialog.style = Style::YesNo;
        dialog.yesCaption = okStr.empty() ? Text(90000203, "네") : okStr;
        dialog.noCaption = cancelStr.empty() ? Text(90000204, "재구동") : cancelStr;
    } else {
        dialog.yesCaption = okStr.empty() ? Text(90000204, "재구동") : okStr;
    }
    dialog.onResult = [okCallback, cancelCallback](Result result) {
        // Any result other than Yes counts as cancel, and does nothing if there is no cancel
        // action.
        result == Result::Yes ? okCallback() : cancelCallback.CallIfSet();
    };
    Host().ShowDialog(dialog);
}

// Turns the status into text, so -201 appears in the title as "(-201)".
void ExceptHandler::NetworkExcept(int32_t code, const std::string& message, const std::string& reason,
                                  const std::string& okStr, const std::string& cancelStr, Action okCallback,
                                  Action cancelCallback) {
    NetworkExcept(std::to_string(code), message, reason, okStr, cancelStr, std::move(okCallback),
                  std::move(cancelCallback));
}

}
