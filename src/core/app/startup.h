#pragma once

#include "core/pages/present_type.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
class EventSystem;
}

namespace Program {

/// In the first scene: opens App, then the first page, and hands on each frame. A soft restart destroys it.
class Startup : public Engine::Component {
    COMPONENT(Startup, Engine::Component);

public:
    static Handle<Startup> Instance();
    /// What outlives the pages but not a restart: the overlays, the popups and the task host of this run.
    const Handle<Engine::Node>& AppObject() const { return appObject; }
    /// The developer's override: when set, this page opens first, after a restart too.
    static Core::PresentType ForceStartPresent();
    static void SetForceStartPresent(Core::PresentType type);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnDestroy() override;

private:
    Handle<Engine::Camera> mainCamera;
    Handle<Engine::EventSystem> mainEventSystem;
    /// What outlives the pages but not a restart.
    Handle<Engine::Node> appObject;
    /// The part of it that stays inactive until the services are open, so that its components can use them.
    Handle<Engine::Node> overlays;
    std::string presentName = "Entry";
    Core::PresentType presentType;
};

/// Hands the late frame to App, after the other components have had theirs.
class PostUpdater : public Engine::Component {
    COMPONENT(PostUpdater, Engine::Component);

public:
    static constexpr Engine::RunOrder HookOrder = Engine::RunOrder::Late;

    void OnLateFrame() override;
};

/// Closes App when the program ends, after the running app object has gone. The first one outlives every restart, and
/// the later ones remove themselves.
class Terminator : public Engine::Component {
    COMPONENT(Terminator, Engine::Component);

public:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Handle<Engine::Node> appObject;
};

}
