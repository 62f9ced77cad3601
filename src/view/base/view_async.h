#pragma once

#include "foundation/cancellable_signal.h"

namespace Program::View {

/// The signal that tells the views' long work that the application has closed.
class ViewAsync {
public:
    /// Cancels the one held so far.
    static void ResetSignal(Ref<Extension::CancellableSignal> value) {
        Extension::CancellableSignal::Cancel(std::exchange(signal, std::move(value)));
    }
    static Ref<Extension::CancellableSignal> GetSignal() { return signal; }

private:
    [[clang::no_destroy]] static inline Ref<Extension::CancellableSignal> signal;
};

}
