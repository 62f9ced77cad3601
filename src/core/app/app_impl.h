#pragma once

#include "core/services/internal_singleton.h"
#include "foundation/namespaces.h"
#include "runtime/delegate.h"
#include "runtime/time/time_span.h"

namespace Engine {
class EventSystem;
}

namespace Program::Model::Service::Implement {

/// The game's own half of the application: the screen, sound, the input lock, and the restart after a long absence.
class AppImpl : public Core::InternalSingleton<AppImpl> {
public:
    /// The ordered lists of services, which src/app/ hands in.
    struct Wiring {
        Delegate<void()> open;
        Delegate<void()> close;
        Delegate<void()> update;
        Delegate<void()> updateBgm;
        Delegate<void()> suspend;
        Delegate<void()> resume;
        Delegate<void()> coverScreen;
    };

    static void SetWiring(Wiring wiring);

    /// For App.
    static void Update();
    static void Suspend();
    static void Resume();
    static void Reset();

    static void SetEventSystem(const Handle<Engine::EventSystem>& eventSystem);
    /// Turn it off around work that no touch may interrupt. False without an event system.
    static bool EnableInput();
    static void SetEnableInput(bool value);

    /// Lets the screen turn as it could at the start, unless the system has locked it.
    static void FollowAutoRotation();
    static void SetAutoRotationProperties(bool portrait, bool upsideDown, bool landscapeLeft, bool landscapeRight);

    static bool UpdateBgm() { return Singleton().updateBgm; }
    static void SetUpdateBgm(bool value) { Singleton().updateBgm = value; }

    /// A resume after more seconds in the background than this restarts the game.
    static float BackgroundTimeThresholds() { return Singleton().backgroundTimeThresholds; }
    static void SetBackgroundTimeThresholds(float seconds) { Singleton().backgroundTimeThresholds = seconds; }
    /// It must hold both at the suspend and at the resume.
    static bool EnableAutoReset() { return Singleton().enableAutoReset; }
    static void SetEnableAutoReset(bool value) { Singleton().enableAutoReset = value; }
    /// Runs just before such a restart.
    static Delegate<void()> OnAutoReset() { return Singleton().onAutoReset; }
    static void SetOnAutoReset(Delegate<void()> action) { Singleton().onAutoReset = std::move(action); }

private:
    void OpenSingleton() override;
    void CloseSingleton() override;

    Handle<Engine::EventSystem> eventSystem;
    Delegate<void()> onAutoReset;
    TimeSpan suspendedTime;
    float backgroundTimeThresholds = 60;
    bool updateBgm = true;
    bool enableAutoReset = true;
    bool readyForCheckAutoReset = false;
};

}
