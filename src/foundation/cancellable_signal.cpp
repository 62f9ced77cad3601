/*
 * Combines a manual cancel flag with an optional condition, either of which cancels the signal.
 */
#include "foundation/cancellable_signal.h"

namespace Extension {

CancellableSignal::CancellableSignal(BooleanFunction func, std::string comment)
    : func(std::move(func)), comment(std::move(comment)) {}

bool CancellableSignal::IsCancelled(const Ref<CancellableSignal>& signal) {
    // The flag is tested first, so after Cancel the condition is not called at all.
    return signal && (signal->forceCancel || (signal->func && signal->func()));
}

void CancellableSignal::Cancel(const Ref<CancellableSignal>& signal) {
    if (signal) signal->forceCancel = true;
}

void CancellableSignal::Reset(const Ref<CancellableSignal>& signal) {
    if (signal) signal->forceCancel = false;
}

}
