/*
 * Joins the registered bundles into one download with a weighted progress, a single answer and a
 * way to stop it. All of it works on one static state: Open creates the bundle set, adding or
 * removing a bundle marks the totals stale, and Collect computes them again. Download then starts
 * Overall with a new stop signal. Overall sets all bundles going at once, and their callbacks
 * write into a shared Run that it checks every frame until everything is finished, something
 * failed or the signal is cancelled.
 */
#include "content/cdn/cdn_download_controller.h"

#include "core/analytics/color_log_printer.h"
#include "foundation/tasks/coroutine_task_manager.h"

namespace Program::Model::Service::Content::CdnHelper {

using Extension::CancellableSignal;
using Extension::Lumo3D::CoroutineTaskManager;

namespace {

struct State {
    bool isOpened = false;
    // True while the totals belong to the present set of bundles; a bundle that joins or leaves
    // clears it.
    bool isCollected = false;
    int downloadContentsCount = 0;
    double totalDownloadSize = 0;
    TaskHandle running;
    bool hasFailedDownload = false;
    Ref<CancellableSignal> stopSignal;
    // Exists from Open to Close. Without it, registering and removing bundles does nothing.
    std::optional<OrderedSet<Ref<ICdnDownloadContentsBundle>>> bundleMap;
    Implement::ColorLogPrinter logPrinter{"CDC-CTRL", "ff00ffff", false};
};

State& S() {
    // Never destroyed at exit, so a bundle released late in the shutdown still finds it.
    [[clang::no_destroy]] static State state;
    return state;
}

/// What one run has reached.
struct Run : Object {
    float progress = 0;
    // Counts contents, not bundles, to be compared with the total of the collection.
    int finished = 0;
    bool failed = false;
};

// What one bundle has added to the progress of the run so far.
struct Share : Object {
    float value = 0;
};

::Task Overall(Ref<CancellableSignal> signal, Delegate<void(float)> progressCallback, Delegate<void(bool)> doneCallback) {
    State& s = S();
    const auto run = MakeRef<Run>();
    // Both totals are copied, since Close or another Collect may change the state while the
    // download goes on.
    const int expected = s.downloadContentsCount;
    const double totalSize = s.totalDownloadSize;
    // Bundles returns a separate list, so bundles can come and go during the loop without
    // disturbing it.
    for (const Ref<ICdnDownloadContentsBundle>& bundle : CdnDownloadController::Bundles()) {
        // An empty bundle added nothing to the expected count, so the wait below does not miss it.
        if (bundle->Count() == 0) {
            s.logPrinter.Verbose("{0} <color=#00FFFF>Already Done.</color>", bundle->Name());
            continue;
        }
        // Rows without a size of their own in a table without an average weigh nothing: then the count decides.
        const float share = totalSize > 0.000001 ? static_cast<float>(bundle->TotalDownloadSize() / totalSize)
                                                 : static_cast<float>(bundle->Count()) / static_cast<float>(expected);
        s.logPrinter.Verbose("{0} <color=#FFFFFF>Start.</color> (size: {1},  count: {2})", bundle->Name(),
                             bundle->TotalDownloadSize(), bundle->Count());
        const auto previous = MakeRef<Share>();
        // Not awaited: the loop goes on to start the next bundle, and they all run side by side.
        bundle->Download(
            [run, previous, share, progressCallback](float value) {
                // Replaces the bundle's last contribution with the new one. With a share of 0.25,
                // going from 0.5 to 1 adds 0.25 - 0.125 = 0.125.
                run->progress += share * value - previous->value;
                previous->value = share * value;
                progressCallback.CallIfSet(run->progress);
            },
            // The bundle keeps this callback, so it names the bundle by value.
            [run, name = bundle->Name(), count = bundle->Count(), expected, progressCallback](bool result) {
                if (!result) {
                    run->failed = true;
                    return;
                }
                // Bundles of 30 and 12 contents make 42, which is reached only when both have
                // succeeded.
                run->finished += count;
                progressCallback.CallIfSet(run->progress);
                S().logPrinter.Verbose("{0} <color=#00FFFF>Done.</color> ({1}/{2})", name, run->finished, expected);
            },
            signal);
    }
    while (run->finished < expected) {
        if (run->failed) {
            s.hasFailedDownload = true;
            // Ends the other bundles, which then answer nobody; the caller gets its one failure
            // below.
            CancellableSignal::Cancel(signal);
            break;
        }
        if (CancellableSignal::IsCancelled(signal)) {
            s.logPrinter.Verbose("Called force stop");
            // ForceStop has already cleared the handle, which may belong to a newer download by
            // now, so it is left alone.
            co_return;
        }
        co_await NextFrame();
    }
    if (!run->failed) progressCallback.CallIfSet(1.0f);
    // After a forced stop a new download may have put its own signal and handle in place; only the
    // run that still owns the signal clears the handle. This comes before the answer, so the
    // callback can start another download.
    if (s.stopSignal == signal) s.running = {};
    doneCallback.CallIfSet(!run->failed);
}

}

void CdnDownloadController::Open() {
    State& s = S();
    if (s.isOpened) return;
    s.isOpened = true;
    if (!s.bundleMap) s.bundleMap.emplace();
}

void CdnDownloadController::Close() {
    State& s = S();
    if (!s.isOpened) return;
    s.isOpened = s.isCollected = false;
    s.downloadContentsCount = 0;
    s.totalDownloadSize = 0;
    // Bundles are forgotten, not released; they have to be added again after the next Open.
    s.bundleMap.reset();
}

bool CdnDownloadController::IsOpened() { return S().isOpened; }

void CdnDownloadController::AddBundle(const Ref<ICdnDownloadContentsBundle>& bundle) {
    State& s = S();
    if (!bundle || !s.bundleMap) return;
    if (s.bundleMap->Add(bundle)) s.isCollected = false;
}

void CdnDownloadController::RemoveBundle(const Ref<ICdnDownloadContentsBundle>& bundle) {
    State& s = S();
    if (s.bundleMap && s.bundleMap->Remove(bundle)) s.isCollected = false;
}

List<Ref<ICdnDownloadContentsBundle>> CdnDownloadController::Bundles() {
    return S().bundleMap ? S().bundleMap->ToList() : List<Ref<ICdnDownloadContentsBundle>>();
}

void CdnDownloadController::Collect() {
    State& s = S();
    if (!s.isOpened) return;
    s.totalDownloadSize = 0;
    s.downloadContentsCount = 0;
    for (const Ref<ICdnDownloadContentsBundle>& bundle : Bundles()) {
        // Must come before the two reads below, because the bundle computes its size and count
        // here.
        bundle->Collect();
        s.totalDownloadSize += bundle->TotalDownloadSize();
        s.downloadContentsCount += bundle->Count();
    }
    // Sizes are in kilobytes: 2048 is logged as 2.00mb.
    s.logPrinter.Verbose("Total download size: {0:N2}mb,  Total contents count: {1}", s.totalDownloadSize / 1024,
                         s.downloadContentsCount);
    s.isCollected = true;
}

bool CdnDownloadController::IsCollected() { return S().isCollected; }
int CdnDownloadController::DownloadcontentsCount() { return S().downloadContentsCount; }
double CdnDownloadController::TotalDownloadSize() { return S().totalDownloadSize; }
bool CdnDownloadController::IsDownloading() { return bool(S().running); }

void CdnDownloadController::Download(Delegate<void(float)> progressCallback, Delegate<void(bool)> doneCallback) {
    State& s = S();
    // While closed, Collect does nothing and the count is 0, so the call succeeds at once.
    if (!s.isCollected) Collect();
    s.hasFailedDownload = false;
    if (s.downloadContentsCount <= 0) {
        progressCallback.CallIfSet(1.0f);
        doneCallback.CallIfSet(true);
        return;
    }
    if (s.running) {
        // The second caller is turned away, and the running download keeps its own callbacks.
        progressCallback.CallIfSet(1.0f);
        doneCallback.CallIfSet(false);
        return;
    }
    // A signal of its own for each run, so that stopping one does not reach the next.
    s.stopSignal = MakeRef<CancellableSignal>();
    s.running = CoroutineTaskManager::AddTask(Overall(s.stopSignal, std::move(progressCallback), std::move(doneCallback)));
}

void CdnDownloadController::ForceStop() {
    State& s = S();
    s.logPrinter.Verbose("Try forse stop");
    if (!s.isCollected || !s.running) {
        s.logPrinter.Warning("Failed to force stop");
        return;
    }
    // The task is not removed; it sees the cancelled signal at its next check and ends by itself.
    // The handle is cleared at once, so a new download need not wait for that.
    CancellableSignal::Cancel(s.stopSignal);
    s.running = {};
}

}
