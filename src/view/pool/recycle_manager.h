#pragma once

#include "engine/engine.h"
#include "foundation/namespaces.h"

namespace Program::View::Common {

/// A pool of copies of one scene object for short-lived effects. It starts from the objects placed in the scene, clones
/// another when all are in use, and never shrinks. The objects stay the scene's: the pool neither owns nor destroys
/// them.
template <class T>
class RecycleManager {
public:
    /// Deactivates the targets; they are handed out from the last to the first.
    void Open(const List<Handle<T>>& targets) {
        Close();
        unused.emplace();
        used.emplace();
        for (const Handle<T>& target : targets) {
            if (!target) continue;
            target->GetNode()->SetActive(false);
            unused->Add(target);
        }
    }
    /// Leaves the objects as they are.
    void Close() {
        unused.reset();
        used.reset();
    }
    bool IsOpen() const { return used.has_value(); }

    /// An object with its local placement reset, still inactive: the caller sets it up and activates it. When all are
    /// in use, a copy of the one handed out longest ago. Nothing when the pool has no object at all.
    Handle<T> Use() {
        if (!IsOpen()) return nullptr;
        Handle<T> taken;
        if (unused->IsEmpty()) {
            if (used->IsEmpty() || !used->First()) return nullptr;
            const Handle<T>& oldest = used->First();
            taken = Instantiate(oldest, oldest->GetNode()->Parent());
        } else {
            taken = unused->RemoveAt(unused->Count() - 1);
        }
        used->Add(taken);
        Transform& placement = taken->Placement();
        placement.SetLocalPosition({0, 0, 0});
        placement.SetLocalRotation(Quaternion::Identity());
        placement.SetLocalScale({1, 1, 1});
        return taken;
    }

    /// Takes an object back; it waits behind all the others before it is handed out again. It is not deactivated.
    void Unused(const Handle<T>& target) {
        if (!IsOpen()) return;
        used->Remove(target);
        unused->Insert(0, target);
    }

    int UnusedCount() const { return IsOpen() ? unused->Count() : 0; }
    int UsedCount() const { return IsOpen() ? used->Count() : 0; }

private:
    std::optional<List<Handle<T>>> unused;
    std::optional<List<Handle<T>>> used;
};

}
