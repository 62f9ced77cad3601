#include "core/app/startup.h"

#include "core/app/app.h"
#include "core/app/app_impl.h"
#include "core/pages/present.h"
#include "engine/input/event_system.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "platform/bridge/platform_api.h"
#include "runtime/log.h"

namespace Program {

using Core::Present;
using Model::Service::App;

REGISTER_COMPONENT(Startup, mainCamera, mainEventSystem, appObject, overlays, presentName);
REGISTER_COMPONENT(PostUpdater);
REGISTER_COMPONENT(Terminator, appObject);

namespace {

Handle<Startup> instance;
Handle<Terminator> terminator;
Core::PresentType forceStartPresent;

void RunFramePart(void (*part)()) {
    try {
        part();
    } catch (const std::exception& exception) {
        Log::Warning(Describe(exception) + " " + OriginOf(exception));
    }
}

}

Handle<Startup> Startup::Instance() { return instance; }

Core::PresentType Startup::ForceStartPresent() { return forceStartPresent; }

void Startup::SetForceStartPresent(Core::PresentType type) { forceStartPresent = std::move(type); }

void Startup::OnCreate() {
    Model::Service::PreInitialize::SetupOnetime();
    Scenes::KeepAlive(GetNode());
    Scenes::KeepAlive(appObject);
    PlatformApi::Construct();
    if (!IsEnabled()) return;

    instance = this;
    App::UseImpl = true;
    App::Open();
    Model::Service::Implement::AppImpl::SetEventSystem(mainEventSystem);
    overlays->SetActive(true);
    presentType = forceStartPresent ? forceStartPresent : Core::PresentType::Find(presentName);
}

void Startup::OnFirstFrame() {
    if (presentType) Present::OpenNextPresent(presentType, Present::LoadRuleData::Direct);
}

void Startup::OnFrame() {
    if (instance == this) RunFramePart(App::Update);
}

void Startup::OnAppPause(bool paused) {
    if (!App::IsOpened() || paused == Present::IsSuspended()) return;
    paused ? App::Suspend() : App::Resume();
}

void Startup::OnDestroy() {
    if (instance != this) return;
    PlatformApi::Destruct();
    instance = nullptr;
    if (appObject) appObject->Destroy();
}

void PostUpdater::OnLateFrame() {
    if (App::IsOpened()) RunFramePart(App::LateUpdate);
}

void Terminator::OnCreate() {
    if (terminator) return GetNode()->Destroy();
    terminator = this;
    Scenes::KeepAlive(GetNode());
}

void Terminator::OnDestroy() {
    if (terminator != this) return;
    // The popups and overlays of the running app object still use the services as they close, so that object goes
    // first. At the first run it is this one's own, which the program's end destroys before it; after a restart it is
    // the new run's, which was made after this terminator and would otherwise go after it.
    if (instance && instance->AppObject()) instance->AppObject()->DestroyNow();
    App::Close();
    if (appObject) appObject->Destroy();
}

}
