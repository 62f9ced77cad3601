#pragma once

#include "net/transport/http_request.h"
#include "net/transport/http_response.h"

namespace Engine {
class WebRequest;
}

namespace Program::Core::Web {

/// One attempt to carry a request. Its times are seconds of the real-time clock. The timers and options may be changed
/// right after the call was made.
class HttpHandler : public Object {
public:
    enum class State { None, Succeed, FailedAPI, FailedHttp, FailedTimeout, FailedTimeoutAndDispose, Canceled };

    static constexpr float DEFAULT_TIMEOUT = 20;
    static constexpr float DEFAULT_TIMEOUT_DISPOSE = 60;
    /// A longer reply is a failure that cannot be read (BAD_REQUEST), ended before it is all in memory. The largest
    /// honest reply of the sample's road is far below it (docs/network-and-storage.md).
    static constexpr size_t MAX_REPLY_BYTES = size_t{16} << 20;

    explicit HttpHandler(Ref<HttpRequest> request) : request(std::move(request)) {}
    ~HttpHandler() override { Dispose(); }

    State GetState() const { return state; }
    bool IsDone() const { return state != State::None; }
    bool IsSucceed() const { return state == State::Succeed; }
    bool IsFailed() const { return state > State::Succeed; }
    bool IsCanceled() const { return state == State::Canceled; }
    bool IsDoneWWW() const;
    /// Whether the web request still runs and is young enough for a retry to wait for it.
    bool IsNotFinished() const;
    /// The reply's status, one of HttpClient's own errors, or 0 while waiting and when cancelled.
    int32_t Status() const;
    /// Whether this attempt was sent and ended in a way that leaves the call possibly carried out on the server: a
    /// success, or a reply that was cut, unreadable, an HTTP failure or none in time. A refusal that the server spelled
    /// out carried nothing out, and neither did a send that reached no server (its name unresolved, its connection
    /// refused).
    bool MayHaveBeenCarriedOut() const;

    const Ref<HttpRequest>& Request() const { return request; }
    /// Empty unless a reply was read.
    const Ref<HttpResponse>& Response() const { return response; }
    const std::string& HttpError() const { return httpError; }
    const std::string& HttpErrorStatus() const { return httpErrorStatus; }

    float RequestStartTime() const { return requestStartTime; }
    float DisposeTime() const { return disposeTime; }
    float WorkedTime() const { return workedTime; }
    float LatencyTime() const { return latencyTime; }
    float WaitStartTime() const { return waitStartTime; }
    float WaitTime() const { return waitTime; }
    float PausedStartTime() const { return pausedStartTime; }
    float PausedTime() const { return pausedTime; }
    float GetRequestRealDeltaTime() const;
    float GetWaitDeltaTime() const;

    /// Time spent paused does not count toward the time-out.
    bool Paused() const { return paused; }
    void SetPaused(bool value);

    /// A wait of 0 has no limit, and a negative one is the default. The dispose time is at least the wait.
    Ref<HttpHandler> SetTimer(float wait, float dispose);
    /// The reply is not taken before the request is this old.
    Ref<HttpHandler> SetLatency(float value);
    /// Bits of other services, such as ExceptHandler::FLAG_IGNORE. The transport only carries them.
    Ref<HttpHandler> SetExternalOption(uint32_t value);
    uint32_t ExternalOptionFlag() const { return externalOptionFlag; }

    /// Nobody hears of the call any more.
    void Cancel();
    /// Gives up the web request.
    void Dispose();

    std::string ToString() const override;

private:
    friend class HttpClient;

    /// Sends the request, unless an earlier wait has left it running.
    void BeginWait(const std::string& accessToken);
    /// Waits within the frame for a reply from this machine (WebRequest::AwaitQuickAnswer), unless paused or held back
    /// by a latency.
    void AwaitQuickAnswer();
    bool TryComplete();
    bool TryTimeOut();
    void Take(Ref<HttpResponse> reply);

    State state = State::None;
    Ref<HttpRequest> request;
    Ref<HttpResponse> response;
    std::string httpError;
    std::string httpErrorStatus;
    /// The web request failed before any server could have been handed the call.
    bool isUndelivered = false;
    bool paused = false;
    float requestStartTime = 0;
    float disposeTime = DEFAULT_TIMEOUT_DISPOSE;
    float workedTime = 0;
    float latencyTime = 0;
    float waitStartTime = 0;
    float waitTime = DEFAULT_TIMEOUT;
    float pausedStartTime = 0;
    float pausedTime = 0;
    uint32_t externalOptionFlag = 0;
    /// The transport's count of sends when this attempt was sent; 0 while it has not been.
    int64_t sendNumber = 0;
    Ref<Engine::WebRequest> www;
};

}
