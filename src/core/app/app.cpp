/*
 * Turns each frame, pause and restart into a fixed order of calls on the services, the pages and
 * the views. The service lists come in through SetWiring, which must run before the application
 * opens, because opening calls them straight away. Reset marks the instance as resetting, and from
 * then on the frame and pause methods return at once while Restart swaps the scenes.
 */
#include "core/app/app.h"

#include "core/analytics/client_error_log_handler.h"
#include "core/app/alarm.h"
#include "core/app/app_impl.h"
#include "core/app/restart.h"
#include "core/events/global_event_manager.h"
#include "core/pages/present.h"
#include "engine/assets/resources.h"
#include "engine/render/screen.h"
#include "foundation/scene/object_life.h"
#include "foundation/screen/responsive.h"
#include "runtime/log.h"
#include "view/base/base_view.h"
#include "view/base/view_async.h"

namespace Program::Model::Service {

using namespace Core;
using Implement::AppImpl;

namespace {

App::Wiring services;
Engine::Screen::Rotations startRotations;

}

void App::SetWiring(Wiring wiring) { services = std::move(wiring); }

void App::OpenSingleton() {
    services.open();
    // The generation is copied at opening, so the signal stays false for this run and turns true
    // once the number moves on: opened at 3, it reads true at 4.
    View::ViewAsync::ResetSignal(
        MakeRef<Extension::CancellableSignal>([opened = Generation()] { return Generation() != opened; }));
}

void App::CloseSingleton() {
    // The map is emptied before the calls run, so a call that adds or removes a key does not
    // disturb the walk.
    for (const auto& call : std::exchange(extraCloseEvents, {}).Values()) call.CallIfSet();
    View::ViewAsync::ResetSignal(nullptr);
    Implement::ClientErrorLogHandler::RecordWorkerReports();
    services.close();
    // Comes after the services have closed, so that assets they let go of can be unloaded too.
    Engine::Resources::UnloadUnused();
}

void App::Update() {
    if (IsResetting()) return;
    if (UseImpl) AppImpl::Update();
    // The switch stops only this step. Suspend and resume still reach the network services.
    if (UpdateNetwork()) services.updateNetwork();
    if (Alarm::IsOpened()) Alarm::Update();
    Present::UpdatePresent();
}

void App::LateUpdate() {
    if (IsResetting()) return;
    Present::LateUpdatePresent();
    View::BaseView::UpdateViews();
    Extension::Lumo3D::Responsive::UpdateViews();
}

void App::Suspend() {
    if (IsResetting()) return;
    if (UseImpl) AppImpl::Suspend();
    services.suspendNetwork();
    Singleton().NotifySuspendListeners(true);
    Present::AppSuspend();
}

void App::Resume() {
    if (IsResetting()) return;
    if (UseImpl) AppImpl::Resume();
    services.resumeNetwork();
    Singleton().NotifySuspendListeners(false);
    Present::AppResume();
}

void App::NotifySuspendListeners(bool isSuspended) const {
    // Walks a copy, so a listener may unregister itself while it is being called.
    for (const SuspendListener& listener : List(suspendListeners)) listener.CallIfSet(isSuspended);
}

void App::Reset() {
    GlobalEventManager::Notify(GlobalEvents::Category::System, GlobalEvents::SystemType::Reset);
    if (IsOpened()) MarkAsResetting();
    AppImpl::Reset();
    Restart::Open();
}

void App::Quit() {
    try {
        Extension::Lumo3D::LumoExtension::Quit();
    } catch (const std::exception& exception) {
        Log::Warning("APPLICATIOON_QUIT_EXCEPTION : " + Describe(exception));
    }
}

// Read once, before AppImpl narrows the allowed rotations. Read during a rotation lock, all four
// would be false and the screen could not turn again.
void App::SetupAutoRotation() { startRotations = Engine::Screen::AllowedRotations(); }
bool App::AutoRotationUp() { return startRotations.portrait; }
bool App::AutoRotationDown() { return startRotations.upsideDown; }
bool App::AutoRotationLeft() { return startRotations.landscapeLeft; }
bool App::AutoRotationRight() { return startRotations.landscapeRight; }

void App::RegistSuspendListener(SuspendListener listener) { Singleton().suspendListeners.Add(std::move(listener)); }

bool App::UnregistSuspendListener(const SuspendListener& listener) {
    return Singleton().suspendListeners.Remove(listener);
}

void App::ClearSuspendListeners() { Singleton().suspendListeners.Clear(); }

void App::AddExtraCloseEvent(const std::string& key, Delegate<void()> call) {
    Singleton().extraCloseEvents.Set(key, std::move(call));
}

Delegate<void()> App::GetExtraCloseEvent(const std::string& key) {
    return Singleton().extraCloseEvents.GetOrDefault(key);
}

bool App::RemoveExtraCloseEvent(const std::string& key) { return Singleton().extraCloseEvents.Remove(key); }

void PreInitialize::SetupOnetime() {
    static bool onetime = true;
    // Each restart creates a new Startup that calls this again, and only the first call gets true.
    if (std::exchange(onetime, false)) App::SetupAutoRotation();
}

}
