#pragma once

#include "core/services/internal_singleton.h"
#include "foundation/namespaces.h"
#include "runtime/delegate.h"
#include "runtime/list.h"
#include "runtime/ordered_map.h"

namespace Program::Model::Service {

/// The application: it opens the other services, steps them, and passes on suspend and resume. `Generation()` changes
/// with each soft restart.
class App : public Core::InternalSingleton<App> {
public:
    /// The ordered lists of services, which src/app/ hands in.
    struct Wiring {
        Delegate<void()> open;
        Delegate<void()> close;
        Delegate<void()> updateNetwork;
        Delegate<void()> suspendNetwork;
        Delegate<void()> resumeNetwork;
    };

    using SuspendListener = Delegate<void(bool isSuspended)>;

    static void SetWiring(Wiring wiring);
    /// While false, AppImpl is left out of everything.
    static inline bool UseImpl = true;

    /// These four do nothing from a reset until the application has opened again.
    static void Update();
    static void LateUpdate();
    static void Suspend();
    static void Resume();

    /// Starts again from the first scene. The views go at the end of this frame, and the services some frames later.
    static void Reset();
    static bool IsResetting() { return Singleton().isResetting; }
    static void MarkAsResetting() { Singleton().isResetting = true; }
    static void Quit();

    /// Notes how the screen may turn now, so that it can be allowed the same again.
    static void SetupAutoRotation();
    static bool AutoRotationUp();
    static bool AutoRotationDown();
    static bool AutoRotationLeft();
    static bool AutoRotationRight();

    static bool UpdateNetwork() { return Singleton().updateNetwork; }
    static void SetUpdateNetwork(bool value) { Singleton().updateNetwork = value; }

    static void RegistSuspendListener(SuspendListener listener);
    static bool UnregistSuspendListener(const SuspendListener& listener);
    static void ClearSuspendListeners();

    /// Runs once when the application closes, before any service does. It replaces an earlier one of that key.
    static void AddExtraCloseEvent(const std::string& key, Delegate<void()> call);
    static Delegate<void()> GetExtraCloseEvent(const std::string& key);
    static bool RemoveExtraCloseEvent(const std::string& key);

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
    void NotifySuspendListeners(bool isSuspended) const;

    OrderedMap<std::string, Delegate<void()>> extraCloseEvents;
    List<SuspendListener> suspendListeners;
    bool isResetting = false;
    bool updateNetwork = true;
};

class PreInitialize {
public:
    /// What must be read once for each process, before anything changes it.
    static void SetupOnetime();
};

}
