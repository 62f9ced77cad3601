#pragma once

#include "engine/animation/clip_player.h"
#include "foundation/components/managed_component.h"
#include "runtime/listeners.h"

namespace Extension::Lumo3D {

/// Shows or activates its node only while a player plays, and hands on the events of its clips that are named
/// "OnEvent", "OnEventAtIndex" and "ResetPlay".
class AnimationController : public ManagedComponent, public ClipEventReceiver {
    COMPONENT(AnimationController, ManagedComponent);

public:
    Handle<ClipPlayer> Animation() const { return anim; }
    void SetAnimation(Handle<ClipPlayer> value) { anim = std::move(value); }
    bool AutoHide() const { return autoHide; }
    void SetAutoHide(bool value) { autoHide = value; }
    bool AutoInactive() const { return autoInactive; }
    void SetAutoInactive(bool value) { autoInactive = value; }

    Listeners<void()>& EnabledListener() { return onEnabledListener; }
    /// Called in every frame in which nothing plays, not just once.
    Listeners<void()>& CompleteListener() { return onCompleteListener; }
    Listeners<void(int)>& OnEventListener() { return onEventListener; }

    /// Activates the node and plays from the start.
    void ResetPlay();

    void OnEvent(int value) { onEventListener(value); }
    void OnEventAtIndex(int index) { GetEvent(index).CallIfSet(); }
    Delegate<void()> GetEvent(int index) const { return eventList.GetOrDefault(index); }
    void AddEvent(Delegate<void()> callback) { eventList.Add(std::move(callback)); }
    void RemoveAllEvent() { eventList.Clear(); }

    void OnClipEvent(const ClipEvent& event) override;
    void OnEnable() override { onEnabledListener(); }
    void OnFrame() override;
    void OnRelease() override;

private:
    Handle<ClipPlayer> anim;
    bool autoHide = false;
    bool autoInactive = false;
    Listeners<void()> onEnabledListener;
    Listeners<void()> onCompleteListener;
    Listeners<void(int)> onEventListener;
    List<Delegate<void()>> eventList;
};

}
