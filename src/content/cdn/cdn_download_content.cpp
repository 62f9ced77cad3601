/*
 * Fetches a list of files one after another in a coroutine, retrying each, and reports progress
 * and a final result through delegates. Download starts Run as a task and keeps its handle in
 * `running`, which is also the busy flag that turns a second call away. Run works on its own copy
 * of the list and gives up at the first file that cannot be fetched. Release drops both the list
 * and the task, so the caller of a download in progress hears nothing more.
 */
#include "content/cdn/cdn_download_content.h"

#include "core/files/app_storage.h"

#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/pending.h"

namespace Program::Model::Service::Content::CdnHelper {

using Extension::CancellableSignal;
using Extension::Lumo3D::CoroutineTaskManager;

void CdnDownloadContent::Add(Ref<CdnObject> cdnObject) {
    // A file whose row names no address, or only its folder, has nothing to fetch; counting it would fail every
    // download of the content. Its loads still fail, and show the default picture.
    if (const Ref<WWWFile::Path>& path = cdnObject ? cdnObject->WWWPath() : nullptr;
        path && (path->Uri().starts_with(Core::AppStorage::NoAddress) || path->Uri().ends_with('/'))) {
        return;
    }
    // Release drops the list altogether, so an Add after it has to create a new one.
    if (!objects) objects.emplace();
    objects->Add(std::move(cdnObject));
}

void CdnDownloadContent::Remove(const Ref<CdnObject>& cdnObject) {
    if (objects) objects->Remove(cdnObject);
}

bool CdnDownloadContent::IsDownloaded() const {
    if (!objects) return true;
    return std::ranges::all_of(*objects, [](const Ref<CdnObject>& object) { return !object || object->IsDownloaded(); });
}

const List<Ref<CdnObject>>& CdnDownloadContent::Objects() const {
    // Gives callers a reference that stays valid when there is no list.
    static const List<Ref<CdnObject>> none;
    return objects ? *objects : none;
}

void CdnDownloadContent::Download(Delegate<void(float)> progress, Delegate<void(bool)> doneCallback,
                                  Ref<CancellableSignal> stopSignal) {
    if (running || CancellableSignal::IsCancelled(stopSignal)) return;
    running = CoroutineTaskManager::AddTask(Run(std::move(progress), std::move(doneCallback), std::move(stopSignal)));
}

::Task CdnDownloadContent::Run(Delegate<void(float)> progress, Delegate<void(bool)> doneCallback,
                               Ref<CancellableSignal> stopSignal) {
    // A copy, because Add or Remove may change the member while this coroutine is suspended.
    const List<Ref<CdnObject>> files = Objects();
    const int count = files.Count();
    for (int index = 0; index < count; ++index) {
        const Ref<CdnObject>& file = files[index];
        bool succeeded = false;
        // With Tries at 3 there are at most three attempts and two waits: the third failure breaks
        // out before waiting again.
        for (int tries = 1; file && !succeeded; ++tries) {
            Pending<bool> result;
            file->Download(result.Callback());
            while (!result.IsDone()) {
                if (CancellableSignal::IsCancelled(stopSignal)) co_return;
                co_await NextFrame();
            }
            succeeded = result.Result();
            if (succeeded || tries >= Tries) break;
            co_await Seconds(RetrySeconds);
        }
        if (CancellableSignal::IsCancelled(stopSignal)) co_return;
        // A successful answer is not enough; the file must also report itself downloaded. The
        // first failure ends the run, and later files are not attempted.
        if (!file || !succeeded || !file->IsDownloaded()) {
            running = {};
            doneCallback.CallIfSet(false);
            co_return;
        }
        // Four files report 0, 0.25, 0.5 and 0.75 here, and the 1 follows after the loop.
        progress.CallIfSet(static_cast<float>(index) / static_cast<float>(count));
    }
    progress.CallIfSet(1.0f);
    // Cleared before the answer, so that the callback can start another download on this object.
    // An empty list comes straight here and succeeds.
    running = {};
    doneCallback.CallIfSet(true);
}

void CdnDownloadContent::Release() {
    objects.reset();
    CoroutineTaskManager::RemoveTask(running);
    running = {};
}

std::string CdnDownloadContent::ToDebugString() const {
    std::string text;
    for (const Ref<CdnObject>& object : Objects()) {
        // An object without a path still gets its line, left empty, so line numbers match list
        // positions.
        if (object && object->WWWPath()) text += object->WWWPath()->Uri();
        text += "\n";
    }
    return text;
}

}
