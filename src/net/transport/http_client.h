#pragma once

#include "core/services/internal_singleton.h"
#include "net/transport/http_client_observer.h"
#include "net/transport/http_handler.h"
#include "runtime/task.h"

namespace Program::Core::Web {

/// Carries the calls to the game server, one at a time and in their order. A finished call's pushed actions go to their
/// listeners first; then a success goes to its callback, and a failure to the exception handlers if there are any.
class HttpClient : public InternalSingletonMT<HttpClient> {
public:
    using Request = HttpRequest;
    using Response = HttpResponse;
    using Spm = HttpSpm;
    using Handler = HttpHandler;
    using Callback = HttpCallback;
    using SpmListener = Delegate<void(const Json&)>;

    static constexpr int16_t ERROR_TIMEOUT = -10001;
    static constexpr int16_t ERROR_HTTP = -10002;
    /// Timed out, and too old for a retry to wait for it.
    static constexpr int16_t ERROR_TIMEOUT_AND_DISPOSE = -10003;

    /// `paramz` is an array, or null for none. The address is fixed now, the access token when the call is sent.
    static Ref<Handler> DoRequest(Callback callback, std::string_view clazz, std::string_view method, Json paramz = {});
    static Ref<Handler> DoRequestFront(Callback callback, std::string_view clazz, std::string_view method,
                                       Json paramz = {});
    /// Queues a dispatched call again, ahead of the others. While its web request still runs the same handle waits on;
    /// otherwise the call is sent anew on a new handle.
    static Ref<Handler> DoRequestRetry(Ref<Handler> handleOld);
    /// Sends nothing, and answers with a success before it returns.
    static Ref<Handler> DoRequestFake(Callback callback, std::string_view clazz, std::string_view method,
                                      Json paramz = {});

    /// Makes a success whose result its caller cannot read a refusal with BAD_REQUEST, and hands it on as a failure.
    /// Its pushed actions have reached their listeners already.
    static void FailUnreadable(const Ref<Handler>& handle);

    /// Tells the transport that the reply now dispatched has brought the account's balances whole: a login. A later
    /// success of a call that the server may have carried out before that reply was sent needs the server to say
    /// whether it did (HttpResponse::IsKept). Carried out for this send, its actions count as any others. Otherwise its
    /// pushed actions are marked as counted in the balances (HttpSpm::isCountedInBalances), so that the resend gives
    /// the balances nothing twice while its other effects still reach the device, and the balances are read again
    /// (SetBalanceRead): a kept reply's call may have been carried out after that login read them, and where the
    /// server does not say, it may not have been carried out before this send at all.
    static void MarkAccountRead() { Singleton().accountReadAt = Singleton().sends; }

    /// Reads the account's balances from the server again, in a call of its own.
    using BalanceRead = Delegate<void()>;
    /// Stays through closing and opening. Empty for none.
    static void SetBalanceRead(BalanceRead read) { balanceRead = std::move(read); }

    /// Looks at a success after its pushed actions have reached their listeners and before its callback; an answer
    /// other than empty says why the reply cannot be taken, and the call fails as one whose result cannot be read,
    /// with the balances read again (SetBalanceRead).
    using ReplyCheck = Delegate<std::string(const Response&)>;
    /// Stays through closing and opening. Empty for none.
    static void SetReplyCheck(ReplyCheck check) { replyCheck = std::move(check); }

    static void Update();
    /// Lets the queue take now the answers that come from this machine within the frame's slice for them
    /// (WebRequest::AwaitQuickAnswer), dispatch them and send the calls that follow, instead of at its next frame: for
    /// a caller that goes on once its answer has come. The order of the calls and of their dispatch stays.
    static void TakeQuickAnswers();
    /// Cancels the queued calls. The one in flight still gets its answer.
    static void StopAll();

    /// Holds back new sends, and the time-out of the call in flight.
    static bool Suspended() { return Singleton().suspended; }
    static void SetSuspended(bool value);

    static std::string ApiAddress() { return Singleton().apiAddress; }
    static void SetApiAddress(std::string value) { Singleton().apiAddress = std::move(value); }
    static int32_t ApiVersion() { return Singleton().apiVersion; }
    static void SetApiVersion(int32_t value) { Singleton().apiVersion = value; }
    static std::string AccessToken() { return Singleton().accessToken; }
    static void SetAccessToken(std::string value) { Singleton().accessToken = std::move(value); }

    /// A success does not clear it.
    static int32_t LastErrorCode() { return Singleton().lastErrorCode; }
    static Ref<Handler> LastCall() { return Singleton().lastCall; }
    /// Whether calls are queued or in flight.
    static bool Work() { return Singleton().work; }

    /// With `always` the listener also hears the actions of refused calls.
    static void RegistSpm(SpmAction::ActionType spmAction, SpmListener listener, bool always = false);
    static void UnregistSpm(SpmAction::ActionType spmAction, const SpmListener& listener);
    static void UnregistSpmAllByAction(SpmAction::ActionType spmAction);
    static void UnregistSpmAll();

    static void RegistExceptionHandler(Callback listener);
    static void UnregistExceptionHandler(const Callback& listener);
    static void UnregistExceptionHandlerAll();

    /// Capital letters.
    static std::string GetRandomString(int size);

private:
    void CloseSingleton() override { StopAll(); }

    static Ref<Handler> MakeHandle(Callback callback, std::string_view clazz, std::string_view method, Json paramz);
    /// One run of the queue: its task, stepped by a host task once a frame and sooner by TakeQuickAnswers.
    class QueueRun : public Object {
    public:
        bool Step();
        bool IsStepping() const { return isStepping; }
        Task task;

    private:
        bool isStepping = false;
    };

    Ref<Handler> Enqueue(int index, Ref<Handler> handle);
    static Task HostQueue(Ref<QueueRun> queue);
    Task RunQueue(int32_t run);
    Task Carry(Ref<Handler> handle);
    void Dispatch(const Ref<Handler>& handle);
    /// To the exception handlers, or to the callback while there are none.
    void Fail(const Ref<Handler>& handle);

    [[clang::no_destroy]] static inline ReplyCheck replyCheck;
    [[clang::no_destroy]] static inline BalanceRead balanceRead;

    std::string apiAddress = "http://:8888";
    int32_t apiVersion = 1;
    std::string accessToken;
    int32_t lastErrorCode = 0;
    Ref<Handler> lastCall;
    Util::HttpClientObserver<SpmAction::ActionType, const Json&> spmListener;
    Util::HttpClientObserver<SpmAction::ActionType, const Json&> spmListenerAlways;
    Util::HttpClientObserverSimple<Ref<Handler>> exceptionHandler;
    List<Ref<Handler>> requestQueue;
    bool work = false;
    bool suspended = false;
    /// Counts the stops. A queue task from before the last one ends after the call that it carries.
    int32_t currentRun = 0;
    /// Calls on their way, also those of a run that StopAll ended: the next run waits for them, so that the server
    /// still gets one call at a time.
    int32_t carrying = 0;
    /// The web requests made so far; each attempt keeps its number (HttpHandler::sendNumber).
    int64_t sends = 0;
    /// The number of sends when a reply last brought the account's balances (MarkAccountRead).
    int64_t accountReadAt = 0;
    /// The current run, while its host keeps it.
    Handle<QueueRun> queueRun;
    /// While a new run takes its first step inside the call that queued: its answer is not taken there, so that the
    /// caller can set the call's options after it returns.
    bool isStartingRun = false;
};

}

namespace Program {
using Core::Web::HttpClient;
}
