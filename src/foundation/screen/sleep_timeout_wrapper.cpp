/*
 * Blocks the screen saver, and lifts the block with a delay. SetSystemSetting merely notes the
 * time; UpdateSystemSetting has to be called repeatedly to compare it with the clock and do the
 * lifting. SetNeverSleep cancels a pending return, while the Close phase allows the screen saver
 * at once.
 */
#include "foundation/screen/sleep_timeout_wrapper.h"

#include "engine/scene/frame_time.h"
#include "engine/scene/world.h"
#include "foundation/namespaces.h"
#include "platform/bridge/screen_saver.h"

namespace Extension::Lumo3D {

namespace {

constexpr float GraceSeconds = 15;

bool activate = false;
float delay = 0;

const PhaseHook reset(Phase::Close, [] {
    activate = false;
    delay = 0;
    ScreenSaver::SetAllowed(true);
});

}

void SleepTimeoutWrapper::SetNeverSleep() {
    ScreenSaver::SetAllowed(false);
    activate = false;
}

void SleepTimeoutWrapper::SetSystemSetting() {
    // A second request while one is pending keeps the first start time, so repeated calls do not
    // prolong the wait.
    if (ScreenSaver::IsAllowed() || activate) return;
    activate = true;
    delay = FrameTime::RealNow();
}

void SleepTimeoutWrapper::UpdateSystemSetting() {
    if (!activate || FrameTime::RealNow() - delay <= GraceSeconds) return;
    activate = false;
    ScreenSaver::SetAllowed(true);
}

bool SleepTimeoutWrapper::Active() { return activate; }
float SleepTimeoutWrapper::Delay() { return delay; }

}
