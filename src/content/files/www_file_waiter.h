#pragma once

#include "content/files/www_file.h"

namespace Extension::Lumo3D::Cdn {

/// Waits for a group of loads with one progress and one completion, and starts the loads that wait for their start.
/// It judges no result: failed and cancelled loads end like the others, and callers read each handle.
class WWWFileWaiter : public Object {
public:
    using OnDoneCallback = Delegate<void(Ref<WWWFileWaiter>)>;

    const OnDoneCallback& OnComplete() const { return onComplete; }
    void SetOnComplete(OnDoneCallback value) { onComplete = std::move(value); }
    const Delegate<void(float)>& OnProgress() const { return onProgress; }
    void SetOnProgress(Delegate<void(float)> value) { onProgress = std::move(value); }
    const List<Ref<WWWFile::Handle>>& Waits() const { return waitList; }
    int Count() const { return count; }
    int DoneCount() const { return doneCount; }
    bool IsDone() const { return count == doneCount; }
    bool IsUpdating() const { return updating; }
    float Progress() const { return progress; }
    bool IsPaused() const { return paused; }
    void SetPaused(bool value) { paused = value; }

    /// A missing handle is logged and left out.
    void Add(Ref<WWWFile::Handle> handle);
    /// With no handles, reports the end before it returns. The task stops quietly once `signal` is cancelled.
    TaskHandle Start(Ref<CancellableSignal> signal = nullptr);
    void Cancel();
    void Clear();

private:
    ::Task Wait(Ref<CancellableSignal> signal);

    OnDoneCallback onComplete;
    Delegate<void(float)> onProgress;
    List<Ref<WWWFile::Handle>> waitList;
    int count = 0;
    int doneCount = 0;
    bool updating = false;
    float progress = 1;
    bool paused = false;
};

}
