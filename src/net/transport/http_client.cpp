#include "net/transport/http_client.h"

#include "foundation/tasks/coroutine_task_manager.h"
#include "net/api_code.h"
#include "net/transport/command.h"
#include "net/transport/www_disposer.h"
#include "runtime/log.h"
#include "runtime/random.h"
#include "runtime/scoped_value.h"

namespace Program::Core::Web {

namespace {

constexpr int32_t FakeStatus = 1000;

}

Ref<HttpHandler> HttpClient::MakeHandle(Callback callback, std::string_view clazz, std::string_view method,
                                        Json paramz) {
    return MakeRef<Handler>(MakeRef<Request>(std::move(callback), ApiAddress(), clazz, method, std::move(paramz)));
}

Ref<HttpHandler> HttpClient::DoRequest(Callback callback, std::string_view clazz, std::string_view method,
                                       Json paramz) {
    HttpClient& self = Singleton();
    return self.Enqueue(self.requestQueue.Count(), MakeHandle(std::move(callback), clazz, method, std::move(paramz)));
}

Ref<HttpHandler> HttpClient::DoRequestFront(Callback callback, std::string_view clazz, std::string_view method,
                                            Json paramz) {
    return Singleton().Enqueue(0, MakeHandle(std::move(callback), clazz, method, std::move(paramz)));
}

Ref<HttpHandler> HttpClient::DoRequestRetry(Ref<Handler> handleOld) {
    HttpClient& self = Singleton();
    if (handleOld->IsNotFinished()) return self.Enqueue(0, handleOld);
    handleOld->Cancel();
    return self.Enqueue(0, MakeRef<Handler>(handleOld->Request()));
}

Ref<HttpHandler> HttpClient::DoRequestFake(Callback callback, std::string_view clazz, std::string_view method,
                                           Json paramz) {
    const Ref<Handler> handle = MakeHandle(std::move(callback), clazz, method, std::move(paramz));
    handle->Take(MakeRef<Response>(FakeStatus));
    Singleton().Dispatch(handle);
    return handle;
}

void HttpClient::Update() {
    Singleton();
    Util::WWWDisposer::Update();
}

void HttpClient::StopAll() {
    HttpClient& self = Singleton();
    self.work = false;
    ++self.currentRun;
    for (const Ref<Handler>& handle : self.requestQueue) handle->Cancel();
    self.requestQueue.Clear();
}

void HttpClient::SetSuspended(bool value) {
    HttpClient& self = Singleton();
    self.suspended = value;
    if (self.lastCall && !self.lastCall->IsDone()) self.lastCall->SetPaused(value);
}

void HttpClient::RegistSpm(SpmAction::ActionType spmAction, SpmListener listener, bool always) {
    Singleton().spmListener.regist(spmAction, listener);
    if (always) Singleton().spmListenerAlways.regist(spmAction, listener);
}

void HttpClient::UnregistSpm(SpmAction::ActionType spmAction, const SpmListener& listener) {
    Singleton().spmListener.unregist(spmAction, listener);
    Singleton().spmListenerAlways.unregist(spmAction, listener);
}

void HttpClient::UnregistSpmAllByAction(SpmAction::ActionType spmAction) {
    Singleton().spmListener.unregistAllByKey(spmAction);
    Singleton().spmListenerAlways.unregistAllByKey(spmAction);
}

void HttpClient::UnregistSpmAll() {
    Singleton().spmListener.unregistAll();
    Singleton().spmListenerAlways.unregistAll();
}

void HttpClient::RegistExceptionHandler(Callback listener) { Singleton().exceptionHandler.regist(std::move(listener)); }

void HttpClient::UnregistExceptionHandler(const Callback& listener) { Singleton().exceptionHandler.unregist(listener); }

void HttpClient::UnregistExceptionHandlerAll() { Singleton().exceptionHandler.unregistAll(); }

std::string HttpClient::GetRandomString(int size) {
    std::string text;
    for (int index = 0; index < size; ++index) text += static_cast<char>('A' + Random::Shared().Range(0, 26));
    return text;
}

void HttpClient::TakeQuickAnswers() {
    HttpClient& self = Singleton();
    // Kept for the step, which may end the host that owns the run (a reset in a callback).
    const Ref<QueueRun> queue(self.queueRun.Get());
    // Only a run that waits for the next frame in its wait for an answer; one held back waits as ever.
    if (!queue || queue->IsStepping() || !queue->task || queue->task.CurrentWait().kind != Wait::Kind::Frame) return;
    try {
        queue->Step();
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    }
}

bool HttpClient::QueueRun::Step() {
    const ScopedValue stepping(isStepping, true);
    return task.Step();
}

Ref<HttpHandler> HttpClient::Enqueue(int index, Ref<Handler> handle) {
    requestQueue.Insert(index, handle);
    if (!work) {
        const auto queue = MakeRef<QueueRun>();
        queue->task = RunQueue(currentRun);
        queueRun = queue.Get();
        const ScopedValue starting(isStartingRun, true);
        CoroutineTaskManager::AddTask(HostQueue(queue));
    }
    return handle;
}

Task HttpClient::HostQueue(Ref<QueueRun> queue) {
    // Stepped sooner by TakeQuickAnswers, the run may have moved on or ended meanwhile: a step more is at worst one
    // more look at the same state.
    while (queue->task && queue->Step()) co_await queue->task.CurrentWait();
}

Task HttpClient::RunQueue(int32_t run) {
    // Also clears the mark when the task's host stops it, so that the next call starts a new task.
    struct WorkMark {
        ~WorkMark() {
            if (run == client->currentRun) client->work = false;
        }

        Ref<HttpClient> client;
        int32_t run;
    };
    const WorkMark mark{this, run};
    work = true;

    while (run == currentRun && !requestQueue.IsEmpty()) {
        if (suspended || carrying > 0) {
            co_await EndOfFrame();
        } else if (const Ref<Handler> handle = requestQueue.RemoveAt(0); !handle->IsCanceled()) {
            try {
                co_await Carry(handle);
            } catch (const std::exception& exception) {
                Log::Exception(exception);
            }
        }
    }
}

Task HttpClient::Carry(Ref<Handler> handle) {
    struct CarryMark {
        explicit CarryMark(Ref<HttpClient> client) : client(std::move(client)) { ++this->client->carrying; }
        ~CarryMark() { --client->carrying; }

        Ref<HttpClient> client;
    };
    const CarryMark mark{this};
    if (!handle->www) {
        lastCall = handle;
        handle->sendNumber = ++sends;
    }
    handle->BeginWait(accessToken);
    while (true) {
        // An answer from this machine comes within moments, and is taken in the step that looks for it.
        if (!isStartingRun) handle->AwaitQuickAnswer();
        if (handle->TryComplete()) break;
        co_await NextFrame();
        if (handle->IsCanceled()) co_return;
        if (handle->TryTimeOut()) break;
    }
    Dispatch(handle);
}

void HttpClient::FailUnreadable(const Ref<Handler>& handle) {
    handle->Take(Response::Unreadable());
    Singleton().Fail(handle);
}

void HttpClient::Fail(const Ref<Handler>& handle) {
    lastErrorCode = handle->Status();
    if (exceptionHandler.hasObserver()) return exceptionHandler.notifyAll(handle);
    handle->Request()->Callback().CallIfSet(handle);
}

void HttpClient::Dispatch(const Ref<Handler>& handle) {
    const bool succeeded = handle->IsSucceed();
    // Every failure's status is the last error before any listener hears of it.
    if (!succeeded) lastErrorCode = handle->Status();
    const Ref<Request>& request = handle->Request();
    if (handle->MayHaveBeenCarriedOut()) request->NoteUncertainSend(handle->sendNumber);
    const Ref<Response> response = handle->Response();
    // A login has read the balances since a send that the server may have carried out. Only the server knows whether
    // it did: a reply carried out for this send moves the balances as ever; a kept one moves nothing, since the login
    // most likely holds it already, and the balances are read again to be sure, as they are where the server does not
    // say.
    const int64_t uncertainAt = request->FirstUncertainSend();
    const bool isInDoubt = succeeded && response && uncertainAt > 0 && uncertainAt <= accountReadAt &&
                           response->IsKept() != false;
    if (isInDoubt) {
        response->MarkCountedInBalances();
        if (balanceRead) balanceRead();
    }
    if (response) {
        for (const Spm& spm : response->Spms()) {
            (succeeded ? spmListener : spmListenerAlways).notify(spm.action, spm.jarray);
        }
    }
    if (!succeeded) return Fail(handle);
    const std::string refusal = replyCheck && response ? replyCheck(*response) : std::string();
    if (!refusal.empty()) {
        // The server has most likely carried out what it answered, and the device has taken none of it: its balances
        // are read again, so that they are the server's whatever becomes of the call.
        if (balanceRead && !isInDoubt) balanceRead();
        return Command::Detail::FailUnreadable(handle, refusal);
    }
    request->Callback().CallIfSet(handle);
}

}
