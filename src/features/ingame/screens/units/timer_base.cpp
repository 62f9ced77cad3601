/*
 * Runs timers off the frame clock: DoStart fixes an end time, OnFrame compares the clock with it,
 * and an expired timer goes through the virtual DoStop and then the callback. The two derived
 * timers override the start and stop steps to switch a node, or an alpha and a clip, along with
 * the count. A pause leaves the stored end time alone until DoResume adds the paused span to it.
 */
#include "features/ingame/screens/units/timer_base.h"

#include "engine/scene/frame_time.h"
#include "foundation/animation/animation_control.h"

namespace Program::View::Content::InGame::Unit {

using namespace Engine;
namespace LumoExtension = Extension::Lumo3D::LumoExtension;

REGISTER_COMPONENT(TimerBase, limitSec, isStartAutomatically);
REGISTER_COMPONENT(TimerInactive, Optional(targetObject));
REGISTER_COMPONENT(TimerVisible, isStartGroupAlphaMax, Optional(canvasGroup), Optional(anim));

void TimerBase::OnEnable() {
    Base::OnEnable();
    if (isStartAutomatically) DoStart();
}

void TimerBase::CallBack() {
    if (onCallbackDone) onCallbackDone();
}

bool TimerBase::DoStart() {
    if (!GetNode() || !GetNode()->IsActiveInHierarchy()) {
        DoStop();
        CallBack();
        return false;
    }
    isRunning = true;
    isPaused = false;
    finishTime = FrameTime::Now() + limitSec;
    pauseStartTime = 0;
    return true;
}

void TimerBase::DoStop() {
    isRunning = false;
    isPaused = false;
}

void TimerBase::DoDone() {
    // Stopped first, so that a callback which starts the timer again is not undone by a later
    // stop.
    DoStop();
    CallBack();
}

bool TimerBase::DoPause() {
    if (!isRunning || isPaused) return false;
    isPaused = true;
    pauseStartTime = FrameTime::Now();
    return true;
}

bool TimerBase::DoResume() {
    if (!isPaused) return false;
    isPaused = false;
    // Started at 10 with a limit of 5, the end is 15; paused at 12 and resumed at 20, it becomes
    // 23.
    finishTime += FrameTime::Now() - pauseStartTime;
    pauseStartTime = 0;
    return true;
}

void TimerBase::OnFrame() {
    if (!isRunning) return;
    const float now = FrameTime::Now();
    // While paused the end moves along with the clock, so the time left stays the same.
    const float end = isPaused ? finishTime + (now - pauseStartTime) : finishTime;
    if (now <= end) return;
    DoStop();
    CallBack();
}

void TimerInactive::SetActiveTarget(bool active) {
    if (targetObject) targetObject->SetActive(active);
}

bool TimerInactive::DoStart() {
    if (targetObject && targetObject->IsActiveSelf()) return TimerBase::DoStart();
    DoStop();
    CallBack();
    return false;
}

void TimerInactive::DoStop() {
    isRunning = false;
    isPaused = false;
    SetActiveTarget(false);
}

void TimerVisible::OnCreate() {
    Base::OnCreate();
    if (canvasGroup) canvasGroup->SetAlpha(0);
}

bool TimerVisible::DoStart() {
    if (!TimerBase::DoStart()) return false;
    // Reached only when the base has started; on its failure DoStop has already hidden the group.
    LumoExtension::ForcePlay(anim);
    if (isStartGroupAlphaMax && canvasGroup) canvasGroup->SetAlpha(1);
    return true;
}

void TimerVisible::DoStop() {
    isRunning = false;
    isPaused = false;
    if (anim) anim->Stop();
    if (canvasGroup) canvasGroup->SetAlpha(0);
}

bool TimerVisible::DoPause() {
    if (!TimerBase::DoPause()) return false;
    if (anim) anim->Stop();
    return true;
}

bool TimerVisible::DoResume() {
    if (!TimerBase::DoResume()) return false;
    if (anim) anim->Play();
    return true;
}

}
