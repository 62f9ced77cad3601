/*
 * Moves a panel between its centre and a side while its alpha follows, with one coroutine for each
 * direction. Show and Hide each cancel the other's task before starting their own, so the two
 * never move the panel together. A task clears its handle when it ends, and that handle is what
 * tells a repeated call to do nothing. The touch lock goes up at a slide's start and down at its
 * end.
 */
#include "features/season/screens/selecting/sliding_panel_view.h"

#include "engine/scene/frame_time.h"
#include "engine/ui/canvas_group.h"
#include "foundation/tasks/coroutine_task_manager.h"

namespace Program::View::Content::Raduv::Selecting {

using Extension::Lumo3D::CoroutineTaskManager;

namespace {

Vector2 Between(Vector2 from, Vector2 to, float factor) {
    return {from.x + (to.x - from.x) * factor, from.y + (to.y - from.y) * factor};
}

}

void SlidingPanelView::OnCreate() {
    BaseView::OnCreate();
    // Starts invisible, so nothing is seen before the first slide in.
    if (canvasGroup) canvasGroup->SetAlpha(0);
}

void SlidingPanelView::OnDestroy() {
    CoroutineTaskManager::RemoveTask(showCoroutine);
    CoroutineTaskManager::RemoveTask(hideCoroutine);
    BaseView::OnDestroy();
}

void SlidingPanelView::Show(bool fromLeft, Delegate<void()> doneCallback) {
    // A cancelled slide out leaves the lock up and the node active; the slide in that follows
    // lowers the lock at its end.
    CoroutineTaskManager::RemoveTask(hideCoroutine);
    hideCoroutine = nullptr;
    if (showCoroutine) return;
    GetNode()->SetActive(true);
    showCoroutine = CoroutineTaskManager::AddTask(ShowTask(fromLeft, std::move(doneCallback)));
}

void SlidingPanelView::Hide(bool toLeft) {
    CoroutineTaskManager::RemoveTask(showCoroutine);
    showCoroutine = nullptr;
    // A panel already sliding out, or already inactive, has nothing to hide.
    if (hideCoroutine || !GetNode()->IsActiveSelf()) return;
    hideCoroutine = CoroutineTaskManager::AddTask(HideTask(toLeft));
}

void SlidingPanelView::LockTouch() { SetTouchLock(true); }

void SlidingPanelView::SetTouchLock(bool locked) {
    if (touchLock) touchLock->SetActive(locked);
}

Task SlidingPanelView::ShowTask(bool fromLeft, Delegate<void()> doneCallback) {
    PlayShowSound();
    SetTouchLock(true);
    const float start = Engine::FrameTime::RealNow();
    const float end = start + showAnimTime;
    const Vector2 from = fromLeft ? leftPos : rightPos;
    float sample = start;
    while (sample < end) {
        // The share of the time gone by: 0.2 seconds into 0.5 gives 0.4. The position goes through
        // the curve, the alpha takes the share as it is.
        const float factor = showAnimTime > 0 ? (sample - start) / showAnimTime : 1;
        sample = Engine::FrameTime::RealNow();
        Placement().SetAnchoredPosition(Between(from, centerPos, showInterpolator.Interpolate(factor)));
        if (canvasGroup) canvasGroup->SetAlpha(factor);
        co_await NextFrame();
        sample = Engine::FrameTime::RealNow();
    }
    // The last frame rarely falls exactly on the end, so the final values are set outright; with a
    // time of zero the loop is skipped and this is the whole slide.
    Placement().SetAnchoredPosition(centerPos);
    if (canvasGroup) canvasGroup->SetAlpha(1);
    SetTouchLock(false);
    // Cleared before the callback, which may then call Show again or find IsSliding false.
    showCoroutine = nullptr;
    doneCallback.CallIfSet();
}

Task SlidingPanelView::HideTask(bool toLeft) {
    SetTouchLock(true);
    const float start = Engine::FrameTime::RealNow();
    const float end = start + hideAnimTime;
    const Vector2 to = toLeft ? leftPos : rightPos;
    float sample = start;
    while (sample < end) {
        const float factor = hideAnimTime > 0 ? (sample - start) / hideAnimTime : 1;
        Placement().SetAnchoredPosition(Between(centerPos, to, hideInterpolator.Interpolate(factor)));
        if (canvasGroup) canvasGroup->SetAlpha(1 - factor);
        co_await NextFrame();
        sample = Engine::FrameTime::RealNow();
    }
    Placement().SetAnchoredPosition(to);
    if (canvasGroup) canvasGroup->SetAlpha(0);
    SetTouchLock(false);
    // Deactivated only after the slide, since Hide takes an inactive node as already hidden; Show
    // activates it again.
    GetNode()->SetActive(false);
    hideCoroutine = nullptr;
}

}
