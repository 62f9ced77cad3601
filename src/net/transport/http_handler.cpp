/*
 * Carries one attempt from sending to outcome. BeginWait starts the web request or takes up the
 * one still running, TryComplete turns a finished one into a response or an HTTP error, and
 * TryTimeOut ends a wait that lasted too long. Two clocks run: the request's age counts from its
 * sending and includes pauses, while the wait restarts with BeginWait and leaves out pauses that
 * have ended. A time-out keeps the web request; completion, cancelling and destruction hand it to
 * WWWDisposer.
 */
#include "net/transport/http_handler.h"

#include "engine/web/web_request.h"
#include "foundation/system/http_status.h"
#include "net/api_code.h"
#include "net/transport/http_client.h"
#include "net/transport/wire_format.h"
#include "net/transport/www_disposer.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/time/clock.h"

namespace Program::Core::Web {

namespace {

float Now() { return static_cast<float>(Clock::ElapsedSeconds()); }

}

bool HttpHandler::IsDoneWWW() const { return !www || www->IsDone(); }

bool HttpHandler::IsNotFinished() const { return !IsDoneWWW() && GetRequestRealDeltaTime() < disposeTime; }

int32_t HttpHandler::Status() const {
    switch (state) {
        case State::Succeed:
        // Take sets the response together with either of these states, so it is not null here.
        case State::FailedAPI: return response->Status();
        case State::FailedHttp: return HttpClient::ERROR_HTTP;
        case State::FailedTimeout: return HttpClient::ERROR_TIMEOUT;
        case State::FailedTimeoutAndDispose: return HttpClient::ERROR_TIMEOUT_AND_DISPOSE;
        default: return 0;
    }
}

bool HttpHandler::MayHaveBeenCarriedOut() const {
    if (sendNumber == 0 || state == State::Canceled || isUndelivered) return false;
    return state != State::FailedAPI || !response || response->IsUnreadable();
}

float HttpHandler::GetRequestRealDeltaTime() const { return Now() - requestStartTime; }

float HttpHandler::GetWaitDeltaTime() const { return Now() - waitStartTime - pausedTime; }

void HttpHandler::SetPaused(bool value) {
    // Setting the same value again changes nothing; otherwise a repeated pause would move
    // pausedStartTime and lose the time already paused.
    if (std::exchange(paused, value) == value) return;
    if (paused) {
        pausedStartTime = Now();
    } else {
        // For a wait begun at 100 and paused from 105 to 112, the waited time at 125 is 125 - 100
        // - 7 = 18 seconds.
        pausedTime += Now() - pausedStartTime;
    }
}

Ref<HttpHandler> HttpHandler::SetTimer(float wait, float dispose) {
    waitTime = wait < 0 ? DEFAULT_TIMEOUT : wait;
    // SetTimer(30, 10) gives 30 for both times, and SetTimer(-1, 60) gives 20 and 60.
    disposeTime = std::max(dispose, waitTime);
    return this;
}

Ref<HttpHandler> HttpHandler::SetLatency(float value) {
    latencyTime = value;
    return this;
}

Ref<HttpHandler> HttpHandler::SetExternalOption(uint32_t value) {
    externalOptionFlag = value;
    return this;
}

void HttpHandler::Cancel() {
    // This replaces an outcome already reached as well: Status() is then 0.
    state = State::Canceled;
    Dispose();
}

void HttpHandler::Dispose() {
    // The member is emptied by the hand-over, so a second call, such as the destructor's after
    // TryComplete, adds nothing.
    if (www) Util::WWWDisposer::Add(std::exchange(www, nullptr));
}

void HttpHandler::BeginWait(const std::string& accessToken) {
    if (!www) {
        Engine::WebRequest::Headers headers;
        if (!accessToken.empty()) headers.Set(WireFormat::AccessTokenHeader, accessToken);
        headers.Set(WireFormat::CallIdHeader, request->CallId());
        www = Engine::WebRequest::Post(request->Url(), WireFormat::EncodeParams(request->Params()), headers,
                                       MAX_REPLY_BYTES);
        requestStartTime = Now();
    }
    pausedTime = 0;
    waitStartTime = Now();
}

void HttpHandler::AwaitQuickAnswer() {
    if (www && !paused && latencyTime <= 0) www->AwaitQuickAnswer();
}

bool HttpHandler::TryComplete() {
    const float age = GetRequestRealDeltaTime();
    if (age < latencyTime || !www || !www->IsDone()) return false;
    workedTime = age;
    // Tested before the error text, so that an oversized reply ends as an unreadable refusal
    // (FailedAPI) and not as FailedHttp.
    if (www->IsTooLarge()) {
        Log::Warning(Format("HTTP:RESPONSE:TOO_LARGE:{0}/{1}:{2}", request->Class(), request->Method(), www->Error()));
        Take(HttpResponse::Unreadable());
    } else if (www->Error().empty()) {
        Take(HttpResponse::Read(www->Body()));
    } else {
        httpError = www->Error();
        isUndelivered = www->IsUndelivered();
        httpErrorStatus = Extension::Lumo3D::LumoExtension::GetHttpStatus(www);
        state = State::FailedHttp;
    }
    Dispose();
    return true;
}

bool HttpHandler::TryTimeOut() {
    const float waited = GetWaitDeltaTime();
    // A pause enters pausedTime only when it ends, so the waited time still grows during one; the
    // test of paused keeps that from ending the wait.
    if (paused || waitTime == 0 || waited <= waitTime) return false;
    workedTime = waited;
    // The web request goes on, so that a retry can wait for it instead of having the server do the work twice.
    state = disposeTime < GetRequestRealDeltaTime() ? State::FailedTimeoutAndDispose : State::FailedTimeout;
    return true;
}

void HttpHandler::Take(Ref<HttpResponse> reply) {
    response = std::move(reply);
    state = response->Status() >= 0 ? State::Succeed : State::FailedAPI;
}

std::string HttpHandler::ToString() const {
    return Json::Object({{"Request", request->ToLogJson()},
                         {"Response", response ? response->ToLogJson() : Json()},
                         {"Status", Status()},
                         {"HttpError", httpError},
                         {"HttpErrorStatus", httpErrorStatus},
                         {"Paused", paused},
                         {"RequestStartTime", requestStartTime},
                         {"DisposeTime", disposeTime},
                         {"WorkedTime", workedTime},
                         {"LatencyTime", latencyTime},
                         {"WaitStartTime", waitStartTime},
                         {"WaitTime", waitTime},
                         {"PausedStartTime", pausedStartTime},
                         {"PausedTime", pausedTime},
                         {"ExternalOptionFlag", externalOptionFlag}})
        .ToIndentedString();
}

}
