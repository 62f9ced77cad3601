/*
 * Downloads the collected contents of one table in parallel lanes and merges their results into
 * one progress value and one answer. Collect has to run before Download: it keeps the contents
 * that still need fetching and deals them out to the packs, and Download then starts one Lane task
 * for each pack. The lanes share the counters and the failure flag, while Report makes sure that
 * the caller is answered once. Release stops the lanes and drops the callbacks without calling
 * them.
 */
#include "content/cdn/cdn_download_contents_bundle.h"

#include "content/cdn/cdn_download_controller.h"
#include "foundation/tasks/coroutine_task_manager.h"

namespace Program::Model::Service::Content::CdnHelper {

using Extension::CancellableSignal;
using Extension::Lumo3D::CoroutineTaskManager;

namespace {

// What one content has added to the total so far, and whether it is done. The lane and both
// callbacks hold it together, so it lives as long as the last of them.
struct Share : Object {
    float value = 0;
    bool finished = false;
};

}

void CdnDownloadContentsBundleBase::InitBase(double averageSize) {
    if (isInited) Release();
    isInited = true;
    contents.Clear();
    contentAvgSize = averageSize;
    // An open controller marks its totals stale on a new bundle, so its next download collects the
    // rows first.
    CdnDownloadController::AddBundle(Ref(this));
}

void CdnDownloadContentsBundleBase::Release() {
    if (!isInited) return;
    CdnDownloadController::RemoveBundle(Ref(this));
    StopLanes();
    doneCallback = nullptr;
    progressCallback = nullptr;
    contents.Clear();
    contentPacks.Clear();
    ReleaseSources();
    contentAvgSize = 0;
    isInited = false;
}

void CdnDownloadContentsBundleBase::Collect() {
    contentPacks.Clear();
    // All packs are made anew, even those that will stay empty, so that packIndex is a valid
    // position in AddContent.
    for (int index = 0; index < contentsPackCapacity; ++index) contentPacks.Add({});
    contents.Clear();
    totalDownloadSize = 0;
    packIndex = 0;
    for (const Ref<CdnDownloadContent>& content : Gather()) AddContent(content);
}

// Deals contents out in turn: of 45, packs 0 to 4 get three each and the other fifteen get two.
// One that is already downloaded is left out of the count and the size.
void CdnDownloadContentsBundleBase::AddContent(const Ref<CdnDownloadContent>& content) {
    if (!content || content->IsDownloaded()) return;
    contents.Add(content);
    contentPacks[packIndex].contents.Add(content);
    totalDownloadSize += content->HasSize() ? content->Size() : contentAvgSize;
    packIndex = (packIndex + 1) % contentsPackCapacity;
}

void CdnDownloadContentsBundleBase::Download(Delegate<void(float)> progress, Delegate<void(bool)> done,
                                             Ref<CancellableSignal> stopSignal) {
    hasFailedDownload = false;
    reported = false;
    doneCallback = std::move(done);
    progressCallback = std::move(progress);
    // Lanes of an earlier call end here. Its done callback has just been replaced and is not
    // called.
    StopLanes();
    doneCount = 0;
    totalProgress = 0;
    if (contents.IsEmpty()) {
        progressCallback.CallIfSet(1.0f);
        Report(true);
        return;
    }
    // Contents weigh the same whatever their size: with 50 of them, each can add 0.02.
    maxContentProgress = 1.0f / static_cast<float>(contents.Count());
    for (int index = 0; index < contentPacks.Count(); ++index)
        downloadTasks.Add(CoroutineTaskManager::AddTask(Lane(index, stopSignal)));
}

::Task CdnDownloadContentsBundleBase::Lane(int index, Ref<CancellableSignal> stopSignal) {
    // A copy, since Collect and Release rebuild or clear the packs while the lane is suspended.
    const List<Ref<CdnDownloadContent>> lane = contentPacks[index].contents;
    for (const Ref<CdnDownloadContent>& content : lane) {
        const auto share = MakeRef<Share>();
        content->Download({this,
                           [this, share](float value) {
                               const float next = maxContentProgress * value;
                               // The content reports its whole progress each time, so only the
                               // difference is added. At 0.02 per content, reports of 0.5 and then
                               // 1 add 0.01 each.
                               totalProgress += next - share->value;
                               share->value = next;
                               progressCallback.CallIfSet(totalProgress);
                           }},
                          {this,
                           [this, share](bool result) {
                               if (!result) {
                                   // Only raises the flag. Each waiting lane sees it at its next
                                   // check and ends, and the first to do so reports the failure.
                                   hasFailedDownload = true;
                                   return;
                               }
                               progressCallback.CallIfSet(totalProgress);
                               share->finished = true;
                               // A failed content is not counted, so success needs every collected
                               // content to finish.
                               if (++doneCount >= static_cast<float>(contents.Count())) {
                                   Report(true);
                                   StopLanes();
                               }
                           }},
                          stopSignal);
        while (!share->finished) {
            // Checked before the failure flag: once cancelled, a lane ends without reporting, even
            // if a content has failed as well.
            if (CancellableSignal::IsCancelled(stopSignal)) co_return;
            if (hasFailedDownload) {
                Report(false);
                co_return;
            }
            co_await NextFrame();
        }
    }
}

void CdnDownloadContentsBundleBase::Report(bool result) {
    // A failure is seen by every lane, but the caller hears of it once.
    if (std::exchange(reported, true)) return;
    // Both callbacks leave the members before the call, so the caller may set new ones from inside
    // its answer without losing them afterwards.
    const Delegate<void(bool)> done = std::exchange(doneCallback, nullptr);
    progressCallback = nullptr;
    done.CallIfSet(result);
}

void CdnDownloadContentsBundleBase::StopLanes() {
    for (const TaskHandle& task : std::exchange(downloadTasks, {})) CoroutineTaskManager::RemoveTask(task);
}

}
