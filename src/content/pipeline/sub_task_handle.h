/*
 * Holds the state that one piece of work shares with whoever waits for it: a done flag, a progress
 * figure and a stored exception. The worker reports through SetProgress, Complete and SetFailed,
 * and the waiting side polls the getters. A failure also counts as done, so IsDone alone does not
 * mean success.
 */
#pragma once

#include <algorithm>
#include <exception>

#include "foundation/cancellable_signal.h"

namespace Program::Model::Service {

/// How a part of the content pipeline tells its step how far it is and whether it has failed.
class SubTaskHandle : public Object {
public:
    explicit SubTaskHandle(Ref<Extension::CancellableSignal> signal) : signal(std::move(signal)) {}

    const Ref<Extension::CancellableSignal>& Signal() const { return signal; }
    bool IsCancelled() const { return Extension::CancellableSignal::IsCancelled(signal); }

    bool IsDone() const { return isDone; }
    bool IsError() const { return except != nullptr; }
    float Progress() const { return progress; }
    const std::exception_ptr& Except() const { return except; }

    // The one way to bring the progress down again, since SetProgress keeps the higher figure.
    void Clear() {
        isDone = false;
        progress = 0;
        except = nullptr;
    }
    void Complete() {
        isDone = true;
        progress = 1;
    }
    /// Never lowers it.
    void SetProgress(float value) { progress = std::max(progress, value); }
    // Leaves the progress as it was, because SkipError decides by it.
    void SetFailed(std::exception_ptr failure) {
        except = std::move(failure);
        isDone = true;
    }
    // Done survives only at full progress: a failure at 0.4 leaves the handle unfinished again,
    // still at 0.4.
    void SkipError() {
        except = nullptr;
        isDone = progress >= 1;
    }

private:
    Ref<Extension::CancellableSignal> signal;
    bool isDone = false;
    float progress = 0;
    std::exception_ptr except;
};

}
