#include "content/files/www_multiplexer.h"

#include "content/files/www_decoding.h"
#include "native/downloader/cdown_codes.h"
#include "runtime/log.h"
#include "storage/files/storage.h"

namespace Extension::Lumo3D::Cdn {

using Mux = ::CDOWN::Multiplexer;
using STORAGE::Storage;

namespace {

/// Hands the handle its content once the decoding is done, at once when it costs nothing.
::Task Deliver(Ref<WWWFile::Handle> handle, Ref<WWWDecoding> decoding, std::string uri) {
    co_await Ref<Waitable>(decoding);
    if (handle->GetData()->Shutdown()) co_return;
    WWWFile::Content content;
    try {
        content = decoding->Take();
    } catch (const std::exception& error) {
        handle->PutExcept(UnhandledException(error, "ObjByUri"), uri);
        handle->SetFailed();
        co_return;
    }
    handle->SetComplete(std::move(content), uri);
}

struct Impl {
    Ref<Mux::Factory> factory;
    Ref<Mux::Task> task;
    bool run = false;
    TaskHandle routine;
};

Impl& I() {
    static Impl impl;
    return impl;
}

/// A body past its bound, or one that memory could not hold, would fare no better through the single download.
bool IsHopeless(const Mux::Result& result) {
    return result.CodeInternal() == CDOWN_ERROR_TARGET_TOO_LARGE ||
           result.CodeInternal() == CDOWN_ERROR_SYSTEM_OUT_OF_MEMORY;
}

/// The handles that wait for one address; the first made the target.
class Waiters : public Object {
public:
    List<Ref<WWWFile::Handle>> handles;
};

}

void WWWMultiplexer::Open() {
    Close();
    I().factory = MakeRef<Mux::Factory>();
    I().task = MakeRef<Mux::Task>();
    I().task->Open();
}

void WWWMultiplexer::Close() {
    Impl& impl = I();
    impl.run = false;
    impl.factory = nullptr;
    CoroutineTaskManager::RemoveTask(impl.routine);
    if (const Ref<Mux::Task> task = std::exchange(impl.task, nullptr)) task->Close();
}

bool WWWMultiplexer::IsOpened() { return bool(I().factory); }
bool WWWMultiplexer::IsRun() { return I().run; }

float WWWMultiplexer::Progress() { return I().task ? I().task->TotalProgress() : 0; }

WWWMultiplexer::AddResult WWWMultiplexer::Add(const Ref<WWWFile::Handle>& handle, int) {
    Impl& impl = I();
    if (!handle || !impl.factory || !handle->GetData() || handle->GetData()->Shutdown()) return AddResult::Failed;
    const Ref<WWWFile::Path>& path = handle->GetData()->GetPath();
    switch (impl.factory->Check(path->Uri())) {
        case Mux::Factory::CheckResult::Duplicated:
            impl.factory->GetTarget(path->Uri())->UserData().As<Waiters>()->handles.Add(handle);
            return AddResult::Wait;
        case Mux::Factory::CheckResult::InvalidUri:
        case Mux::Factory::CheckResult::InvalidScheme: return AddResult::Failed;
        case Mux::Factory::CheckResult::Ok: break;
    }
    auto target = MakeRef<Mux::Target>(path->Uri());
    // A download that its caller checks before keeping it stays in memory; the cache file is the caller's to write.
    const bool save = !handle->HasOption(WWWFile::OPTION_NO_SAVE);
    if (save) target->SetFilename(path->Filename());
    target->SetInMemory(!save || !handle->HasOption(WWWFile::OPTION_NO_LOAD));
    target->SetMaxBytes(handle->GetData()->MaxBytes());
    target->SetCallback(&WWWMultiplexer::OnComplete);
    auto waiters = MakeRef<Waiters>();
    waiters->handles.Add(handle);
    target->SetUserData(waiters);
    impl.factory->AddTarget(target);
    return AddResult::Added;
}

bool WWWMultiplexer::CanStart() {
    const Impl& impl = I();
    return impl.factory && impl.task && impl.task->IsIdle() && impl.factory->Count() > 0;
}

bool WWWMultiplexer::Start() {
    Impl& impl = I();
    if (!CanStart() || impl.run) return false;
    impl.run = true;
    const Ref<Mux::Task> task = impl.task;
    bool started = false;
    try {
        task->SetMaxConnection(CDOWN::MaxConnection);
        task->SetBufferCount(CDOWN::BufferCount);
        task->SetUseProgress(CDOWN::UseProgress);
        task->SetTimeoutConnMs(CDOWN::TimeoutConnMs);
        task->SetTimeoutCheckTime(CDOWN::TimeoutCheckTime);
        task->SetTimeoutBytePerSec(CDOWN::TimeoutBytePerSec);
        task->SetTimeoutRetry(CDOWN::TimeoutRetry);
        task->SetFailureRetry(CDOWN::FailureRetry);
        task->SetTotalRetry(CDOWN::TotalRetry);
        task->SetCheckSize(CDOWN::CheckSize);
        task->SetSslLevel(CDOWN::SslLevel);
        task->SetSslVerifyPeer(CDOWN::SslVerifyPeer);
        task->SetSslVerifyHost(CDOWN::SslVerifyHost);
        task->SetCaFilename(CDOWN::CertificateFilename);
        if (CDOWN::OnCheckHeader) {
            task->SetOnCheckHeader([check = CDOWN::OnCheckHeader](const Mux::Target& target, const std::string& text) {
                return check(target.Uri(), text);
            });
        } else {
            task->SetOnCheckHeader(nullptr);
        }
        ::Task download = task->Download(*impl.factory, [] { Done(); });
        // The batch has taken its targets. Its first step may complete them, and their callbacks may add new ones.
        impl.factory->ClearAllTargets();
        impl.routine = CoroutineTaskManager::AddTask(std::move(download));
        started = true;
    } catch (const std::exception& error) {
        Log::Warning("WWWMUX:START_FAILED:" + Describe(error));
        for (const auto& [uri, target] : impl.factory->Pairs()) {
            for (const Ref<WWWFile::Handle>& handle : target->UserData().As<Waiters>()->handles) OnLoadBasic(handle);
        }
        impl.run = false;
        if (impl.factory) impl.factory->ClearAllTargets();
    }
    return started;
}

void WWWMultiplexer::Stop() {
    Impl& impl = I();
    if (!impl.factory || !impl.run) return;
    impl.run = false;
    impl.task->Stop();
}

void WWWMultiplexer::OnComplete(Ref<Mux::Target> target) {
    const Mux::Result& result = target->GetResult();
    const auto waiters = target->UserData().As<Waiters>();
    if (!waiters) return;
    for (const Ref<WWWFile::Handle>& handle : List<Ref<WWWFile::Handle>>(waiters->handles)) {
        if (result.IsCancelled()) {
            handle->Cancel();
        } else if (result.IsSuccess()) {
            const Ref<WWWFile::Data>& data = handle->GetData();
            if (data->Shutdown()) continue;
            const Ref<WWWFile::Path>& path = data->GetPath();
            if (!path->Filename().empty() && !path->Version().empty() && !target->Filename().empty()) {
                // A batch may end dozens of loads in one frame, and each mark's write waits for the disk.
                WWWFile::WriteVersionBehind(path->VFilename(), path->Version());
            }
            if (handle->HasOption(WWWFile::OPTION_NO_LOAD)) {
                handle->SetComplete({}, target->Uri());
                continue;
            }
            std::string bytes;
            try {
                if (target->UseInMemory() && result.GetInMemory()) {
                    bytes = *result.GetInMemory();
                } else if (target->UseFile()) {
                    Storage::ReadBinaryFile(path->Filename(), bytes);
                }
            } catch (const std::bad_alloc&) {
                // This load alone fails; the batch's others still come.
                handle->PutExcept(MuxException("OutOfMemory"), target->Uri());
                handle->SetFailed();
                continue;
            }
            const auto decoding = MakeRef<WWWDecoding>(data->GetResourceType(), std::move(bytes), target->Uri(),
                                                        data->GetPath()->ShownSide());
            CoroutineTaskManager::AddTask(Deliver(handle, decoding, target->Uri()));
        } else if (result.IsTimedout()) {
            handle->PutExcept(MuxException("Timeout"), target->Uri());
            handle->SetFailed();
        } else if (IsHopeless(result)) {
            handle->PutExcept(MuxException(result.ToString()), target->Uri());
            handle->SetFailed();
        } else if (handle->HasOption(WWWFile::OPTION_MULTIPLEX_SAFE)) {
            OnLoadBasic(handle);
        } else {
            handle->PutExcept(MuxException(result.ToString()), target->Uri());
            handle->SetFailed();
        }
    }
}

void WWWMultiplexer::OnLoadBasic(const Ref<WWWFile::Handle>& handle) {
    const Ref<WWWFile::Data>& data = handle->GetData();
    if (data->Shutdown()) {
        handle->PutExcept(MuxException("INVALID_HANDLE"), {});
        handle->SetFailed();
        return;
    }
    data->ModifyOptions(data->Options() & ~(WWWFile::OPTION_MULTIPLEX | WWWFile::OPTION_MULTIPLEX_SAFE));
    WWWFile::Push(handle, WWWFile::ORDER::Foremost, 1);
}

void WWWMultiplexer::Done() { I().run = false; }

}
