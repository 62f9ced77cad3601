#include "content/files/www_file_waiter.h"

#include "runtime/log.h"

namespace Extension::Lumo3D::Cdn {

void WWWFileWaiter::Add(Ref<WWWFile::Handle> handle) {
    if (!handle) {
        Log::Error("WWWFILE:WAIT_ERROR:RET_IS_NULL");
        return;
    }
    waitList.Add(std::move(handle));
    if (updating) {
        ++count;
        progress = static_cast<float>(doneCount) / static_cast<float>(count) * 0.99f;
    } else {
        count = waitList.Count();
    }
}

TaskHandle WWWFileWaiter::Start(Ref<CancellableSignal> signal) {
    if (updating) return {};
    doneCount = 0;
    progress = 0;
    if (waitList.IsEmpty()) {
        progress = 1;
        if (onProgress) onProgress(1.0f);
        if (onComplete) onComplete(Ref(this));
        return {};
    }
    updating = true;
    return CoroutineTaskManager::AddTask(Wait(std::move(signal)));
}

void WWWFileWaiter::Cancel() {
    for (const Ref<WWWFile::Handle>& handle : List<Ref<WWWFile::Handle>>(waitList)) handle->Cancel();
    Clear();
}

void WWWFileWaiter::Clear() {
    waitList.Clear();
    updating = false;
    progress = 1;
    count = doneCount = 0;
}

::Task WWWFileWaiter::Wait(Ref<CancellableSignal> signal) {
    for (bool first = true;; first = false) {
        if (!first && CancellableSignal::IsCancelled(signal)) co_return;
        if (!updating || count == doneCount) {
            updating = false;
            if (onComplete) onComplete(Ref(this));
            co_return;
        }
        if (paused) {
            co_await NextFrame();
            continue;
        }
        float sum = 0;
        for (const Ref<WWWFile::Handle>& handle : List<Ref<WWWFile::Handle>>(waitList)) {
            if (handle->IsWaitForStart()) handle->Start();
            if (!handle->Valid() || handle->GetData()->Done()) {
                ++doneCount;
                waitList.Remove(handle);
                if (doneCount >= count) break;
            } else if (handle->HasOption(WWWFile::OPTION_PROGRESS)) {
                sum += handle->GetData()->Progress();
            }
        }
        progress = doneCount >= count ? 1 : (sum + doneCount) / static_cast<float>(count) * 0.99f;
        if (onProgress) onProgress(progress);
        co_await NextFrame();
    }
}

}
