#pragma once

#include <string>

#include "runtime/delegate.h"

namespace Extension {

/// What long work asks between its steps, to learn whether it should stop. A signal is cancelled by Cancel, or for as
/// long as its creator's condition holds. An empty Ref is a signal that is never cancelled, hence the static
/// operations.
class CancellableSignal : public Object {
public:
    using BooleanFunction = Delegate<bool()>;

    explicit CancellableSignal(BooleanFunction func = nullptr, std::string comment = {});

    /// Asks the condition afresh each time.
    static bool IsCancelled(const Ref<CancellableSignal>& signal);
    static void Cancel(const Ref<CancellableSignal>& signal);
    /// Undoes Cancel, so that the condition decides again.
    static void Reset(const Ref<CancellableSignal>& signal);

    std::string ToString() const override { return comment; }

private:
    BooleanFunction func;
    bool forceCancel = false;
    std::string comment;
};

}
