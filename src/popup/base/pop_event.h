#pragma once

#include "runtime/listeners.h"
#include "runtime/object.h"

namespace Program::Presents::PopupController {

/// Listeners without parameters, shared by whoever holds it. A raise calls those that were registered when it started,
/// in their order, even when one of them closes the popup that owns the event.
class PopEvent : public Object {
public:
    void Add(Delegate<void()> listener) { listeners.Add(std::move(listener)); }
    bool Remove(const Delegate<void()>& listener) { return listeners.Remove(listener); }
    void Clear() { listeners.Clear(); }
    int Count() const { return listeners.Count(); }
    void Raise() const { listeners(); }

private:
    Listeners<void()> listeners;
};

}
