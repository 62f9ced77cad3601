/*
 * Sets up the screen, steps the wired game services and decides on resume whether the absence was
 * long enough to restart. App drives it: Suspend notes the time, and Resume compares it with the
 * threshold and may call App::Reset. The start rotations must have been noted before it opens,
 * since opening applies them at once.
 */
#include "core/app/app_impl.h"

#include "core/analytics/client_error_log_handler.h"
#include "core/app/app.h"
#include "core/app/build_settings.h"
#include "core/events/global_event_manager.h"
#include "engine/application.h"
#include "engine/input/event_system.h"
#include "engine/render/screen.h"
#include "foundation/screen/resolution_checker.h"
#include "foundation/screen/screen_reducer.h"
#include "platform/bridge/lumo_native_win.h"
#include "platform/bridge/platform_api.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/time/clock.h"

namespace Program::Model::Service::Implement {

using namespace Core;

namespace {

constexpr int FramesPerSecond = 60;

AppImpl::Wiring services;

void SetUpResolutions() {
    ScreenReducer::InitOnetime();
    // Cleared first, so that opening again does not add the same two sizes twice. A 1080 by 1920
    // system screen gives 810 by 1440 and 540 by 960, and fractions are cut off.
    ScreenReducer::Resolutions().Clear();
    for (const float share : {0.75f, 0.5f}) {
        ScreenReducer::Resolutions().Add({static_cast<int>(ScreenReducer::SystemWidth() * share),
                                          static_cast<int>(ScreenReducer::SystemHeight() * share)});
    }
    ScreenReducer::Restore();
    ResolutionChecker::Open([] { return ResolutionChecker::ScreenSize(Screen::Width(), Screen::Height()); });
}

/// On whichever thread wrote the entry.
void ReportException(const Log::Entry& entry) {
    if (entry.level != Log::Level::Exception) return;
    if (BuildSettings::Current().releaseTarget != ReleaseTargetType::Production) {
        Log::Error(Format("[Unknown Application Exception]\n{0}\n{1}", entry.message, entry.origin));
    }
    // Sent for every release target, while the extra error entry above is left out in production.
    ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::UnknownApplicationException, entry.message, entry.origin);
}

}

void AppImpl::SetWiring(Wiring wiring) { services = std::move(wiring); }

void AppImpl::OpenSingleton() {
    Engine::Application::SetTargetFrameRate(FramesPerSecond);
    SetUpResolutions();
    FollowAutoRotation();
    LumoNativeWin::Setup();
    services.open();
    // Added after the services open and removed after they close, so exceptions logged while they
    // close are still reported.
    Log::AddHook(ReportException);
}

void AppImpl::CloseSingleton() {
    services.close();
    Log::RemoveHook(ReportException);
}

void AppImpl::Update() {
    services.update();
    if (UpdateBgm()) services.updateBgm();
}

void AppImpl::Suspend() {
    AppImpl& self = Singleton();
    services.suspend();
    // Remembers that auto reset was on at this moment. Switching it on while suspended is not
    // enough for a restart.
    self.readyForCheckAutoReset = self.enableAutoReset;
    self.suspendedTime = Clock::Elapsed();
    GlobalEventManager::Notify(GlobalEvents::Category::System, GlobalEvents::SystemType::Suspend);
}

void AppImpl::Resume() {
    AppImpl& self = Singleton();
    services.resume();
    // The exchange clears the mark, so a resume without a suspend before it cannot restart the
    // game. With the threshold at 60, suspending at second 100 and resuming at 160 goes on, while
    // resuming at 161 restarts.
    const bool mayReset = std::exchange(self.readyForCheckAutoReset, false) && self.enableAutoReset;
    if (mayReset && (Clock::Elapsed() - self.suspendedTime).TotalSeconds() > self.backgroundTimeThresholds) {
        self.onAutoReset.CallIfSet();
        // Does not end the method: the rotation and the Resume event below still follow.
        App::Reset();
    }
    // The system's rotation lock may have changed in the background, so it is asked again.
    FollowAutoRotation();
    GlobalEventManager::Notify(GlobalEvents::Category::System, GlobalEvents::SystemType::Resume);
}

void AppImpl::Reset() { services.coverScreen.CallIfSet(); }

void AppImpl::SetEventSystem(const Handle<Engine::EventSystem>& eventSystem) { Singleton().eventSystem = eventSystem; }

bool AppImpl::EnableInput() { return Singleton().eventSystem && Singleton().eventSystem->IsEnabled(); }

void AppImpl::SetEnableInput(bool value) {
    if (Singleton().eventSystem) Singleton().eventSystem->SetEnabled(value);
}

void AppImpl::FollowAutoRotation() {
    // With rotation locked by the system, all four directions are turned off.
    if (!PlatformApi::AllowAutorotation()) return SetAutoRotationProperties(false, false, false, false);
    SetAutoRotationProperties(App::AutoRotationUp(), App::AutoRotationDown(), App::AutoRotationLeft(),
                              App::AutoRotationRight());
}

void AppImpl::SetAutoRotationProperties(bool portrait, bool upsideDown, bool landscapeLeft, bool landscapeRight) {
    Screen::SetAllowedRotations({portrait, upsideDown, landscapeLeft, landscapeRight});
}

}
