/*
 * Turns a popup's node on and off, plays its animators, and holds back input and scrolling while
 * they run. BasePop hands over the data, calls Show and later Hide, and learns through the
 * delegate it passes when each has finished. Without an animation both finish inside the call;
 * with one, a coroutine waits out the play time and then calls the waiting delegates. Clicks go
 * the other way, through onCloseEvent to the presenter, which decides whether to hide.
 */
#include "popup/base/base_pop_view.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "popup/base/pop_support.h"

namespace Program::Presents::PopupController {

using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(BasePopView, topViewOrder, isFullScreen, forceBlind, forceBack, Optional(group),
                   Optional(closeButton), Optional(blindButton), useShowAnimation, useHideAnimation,
                   showAnimationTrigger, hideAnimationTrigger, showPlayTime, hidePlayTime, Optional(animators),
                   Optional(scrollRects));

void BasePopView::OnCreate() {
    Base::OnCreate();
    if (closeButton) closeButton->OnClick().Add({this, &BasePopView::OnClickCloseButton});
    if (blindButton) blindButton->OnClick().Add({this, &BasePopView::OnClickBlindButton});
    SetScrollRectEnable(false);
}

// The event is raised first, so the presenter can end itself. Delegates still waiting are dropped
// uncalled: a show or hide cut short is never reported as done.
void BasePopView::OnDestroy() {
    onDestroyEvent->Raise();
    onDestroyEvent->Clear();
    if (closeButton) closeButton->OnClick().Remove({this, &BasePopView::OnClickCloseButton});
    if (blindButton) blindButton->OnClick().Remove({this, &BasePopView::OnClickBlindButton});
    CoroutineTaskManager::RemoveTask(updateShow);
    CoroutineTaskManager::RemoveTask(updateHide);
    showCallback.Clear();
    hideCallback.Clear();
    Base::OnDestroy();
}

// Without a group the view counts as not interactable, so the close button and BasePop::Back do
// nothing.
bool BasePopView::Interactable() const { return group && group->IsInteractable(); }

bool BasePopView::IsInSight() const {
    return GetNode() && GetNode()->IsActiveInHierarchy() && (!group || group->Alpha() > 0.01f);
}

void BasePopView::SetInteractable(bool value) {
    if (group) group->SetInteractable(value);
}

// Showing the same data again leaves it open; only data that another replaces is closed here.
void BasePopView::SetOnShowTask(Ref<BasePopViewData> data) {
    if (lastViewData && lastViewData != data) lastViewData->Close();
    lastViewData = std::move(data);
}

bool BasePopView::HasAnimation(bool isShow) const {
    const bool wanted = isShow ? useShowAnimation : useHideAnimation;
    const std::string& trigger = isShow ? showAnimationTrigger : hideAnimationTrigger;
    return wanted && !trigger.empty() && animators.FindIndex([](const auto& animator) { return bool(animator); }) >= 0;
}

void BasePopView::Show(Delegate<void()> done) {
    GetNode()->SetActive(true);
    SetOnActive();
    // Here `done` runs before Show returns, which is why BasePop::EndShowTask sets isAppearing
    // before the call: OnViewShown clears it.
    if (!HasAnimation(true)) {
        SetInteractable(true);
        SetScrollRectEnable(true);
        SetOnShowAnim();
        done.CallIfSet();
        return;
    }
    SetInteractable(false);
    showCallback.Add(std::move(done));
    // A second Show during the animation only adds its delegate; the running coroutine answers
    // both.
    if (updateShow) return;
    PlayPopSound(BuiltInAudio::Privacypolicy_Appear);
    updateShow = CoroutineTaskManager::AddTask(UpdateShow());
}

Task BasePopView::UpdateShow() {
    co_await NextFrame();
    PlayAnimator(showAnimationTrigger);
    co_await Seconds(showPlayTime);
    if (IsDestroyed()) co_return;
    SetScrollRectEnable(true);
    SetOnShowAnim();
    // The list is moved out first, so a delegate that destroys the view, and with it clears
    // showCallback, does not change the list being walked.
    const List<Delegate<void()>> waiting = std::exchange(showCallback, {});
    for (const Delegate<void()>& done : waiting) done.CallIfSet();
    updateShow = nullptr;
    // A delegate may have destroyed the view, hence the second check.
    if (!IsDestroyed()) SetInteractable(true);
}

void BasePopView::Hide(Delegate<void()> done) {
    SetInteractable(false);
    if (!HasAnimation(false)) {
        GetNode()->SetActive(false);
        done.CallIfSet();
        return;
    }
    hideCallback.Add(std::move(done));
    if (!updateHide) updateHide = CoroutineTaskManager::AddTask(UpdateHide());
}

Task BasePopView::UpdateHide() {
    PlayAnimator(hideAnimationTrigger);
    SetScrollRectEnable(false);
    co_await Seconds(hidePlayTime);
    if (IsDestroyed() || !GetNode()) co_return;
    GetNode()->SetActive(false);
    // Cleared before the delegates run, so a Hide called from one of them starts a new coroutine
    // instead of joining this finished one.
    updateHide = nullptr;
    const List<Delegate<void()>> waiting = std::exchange(hideCallback, {});
    for (const Delegate<void()>& done : waiting) done.CallIfSet();
}

void BasePopView::PlayAnimator(const std::string& trigger) {
    if (trigger.empty()) return;
    for (const Handle<Animator>& animator : animators) {
        if (animator) animator->SetTrigger(trigger);
    }
}

void BasePopView::SetScrollRectEnable(bool enabled) {
    // A popup that uses neither animation keeps its scroll views as they were set up; OnCreate
    // does not disable them either.
    if (!useShowAnimation && !useHideAnimation) return;
    for (const Handle<ScrollView>& scroll : scrollRects) {
        if (scroll) scroll->SetEnabled(enabled);
    }
}

void BasePopView::OnClickCloseButton() {
    if (!Interactable()) return;
    PlayPopSound(BuiltInAudio::ReturnButton);
    onCloseEvent->Raise();
}

void BasePopView::OnClickBlindButton() {
    // A popup that refuses the back key hands its caller the next step through its own button: put away by a touch
    // beside it, as by an impatient second tap, it would leave the page below waiting for a step that never comes.
    if (!forceBlind || !forceBack) return;
    OnClickCloseButton();
}

}
