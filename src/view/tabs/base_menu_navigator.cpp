/*
 * Runs a tab bar in which the chosen tab is longer than the rest. A click goes only to the
 * listener; a change of tab starts with ToTween, which stops the running tween, and
 * JumpToMenuIndex then moves the selection and starts the TweenSize task. The task resizes two
 * tabs frame by frame, passing them by position in the bar, lower index first, and `dir` tells
 * which of them grows. The holder keeps the tabs and the selected index, so it must be set before
 * most calls.
 */
#include "view/tabs/base_menu_navigator.h"

#include "engine/scene/frame_time.h"
#include "engine/ui/controls/button.h"
#include "widgets/toolkit/layout/rect_box.h"

namespace Program::View::Common {

REGISTER_COMPONENT(BaseContentsElement, button);
REGISTER_COMPONENT(BaseMenuHolder, rectBox, menuElements, selectedIndex);
REGISTER_COMPONENT(BaseMenuNavigator, direction, holder, useAnimation, tweenProperties, tweenTime, baseSize,
                   maxSizeRatio);

void BaseMenuHolder::UpdateAlignment() { rectBox->UpdateAlignment(); }

void BaseMenuHolder::SetAutoAlignment(bool value) { rectBox->SetAutoAlignment(value); }

List<Handle<BaseContentsElement>> BaseMenuHolder::GetMenuRange(int startIndex, int count) const {
    List<Handle<BaseContentsElement>> range;
    if (startIndex < 0) return range;
    for (int index = startIndex; index < MenuCount() && range.Count() < count; ++index) range.Add(menuElements[index]);
    return range;
}

void BaseMenuNavigator::OnCreate() {
    Base::OnCreate();
    OnAwake();
}

// Each click handler keeps its own copy of the index, so the order of the tabs must not change
// afterwards. An override that skips this leaves the buttons without a handler.
void BaseMenuNavigator::OnAwake() {
    for (int index = 0; index < MenuCount(); ++index) {
        const Handle<BaseContentsElement> menu = GetMenu(index);
        if (menu && menu->GetButton()) {
            menu->GetButton()->OnClick().Add({this, [this, index] { OnClickMenu(index); }});
        }
    }
}

void BaseMenuNavigator::OnRelease() {
    // From here on a late click finds no listener and does nothing.
    onClickMenuListener = nullptr;
    Base::OnRelease();
}

void BaseMenuNavigator::UpdateAlignment() {
    if (holder) holder->UpdateAlignment();
}

// The curve's value is clamped, so a curve that overshoots cannot push a size beyond either end.
// From 106 to 212, a curve value of 0.5 gives 159.
float BaseMenuNavigator::GetTweeningValue(float start, float end, float t) const {
    return start + (end - start) * Math::Clamp(tweenProperties.Interpolate(t), 0, 1);
}

void BaseMenuNavigator::SetSize(RectTransform& target, float value) const {
    Vector2 size = target.SizeDelta();
    size[Axis()] = value;
    target.SetSizeDelta(size);
}

float BaseMenuNavigator::GetSize(const RectTransform& target) const { return target.SizeDelta()[Axis()]; }

void BaseMenuNavigator::SetRectsOffset(RectTransform& fromRect, RectTransform& toRect, int dir, float increasingValue,
                                       float decreasingValue) const {
    SetSize(fromRect, dir < 1 ? increasingValue : decreasingValue);
    SetSize(toRect, dir < 1 ? decreasingValue : increasingValue);
}

// Relies on at most one tab being longer than the others. If the first is the long one, as in 212,
// 106, 106, the first shorter tab gives 106; in 106, 212, 106 none is shorter than the first, so
// 106 stands.
void BaseMenuNavigator::ResetBaseSize() {
    if (!holder) return;
    const List<Handle<BaseContentsElement>> menus = holder->GetMenuRange(0, MenuCount());
    if (menus.IsEmpty()) return;
    const float first = GetSize(menus.First()->Placement());
    baseSize = first;
    for (int index = 1; index < menus.Count(); ++index) {
        if (const float length = GetSize(menus[index]->Placement()); length < first) {
            baseSize = length;
            return;
        }
    }
}

// The distance is reduced to a direction: from tab 1 to tab 3 the difference of 2 is reported as
// 1, and a click on the chosen tab reports 0.
void BaseMenuNavigator::OnClickMenu(int nextIndex) {
    onClickMenuListener.CallIfSet(nextIndex, std::clamp(nextIndex - SelectedIndex(), -1, 1));
}

void BaseMenuNavigator::BeginTween(int index, int dir) {
    if (dir != 0) OnChangedMenuOverride(index, dir);
}

void BaseMenuNavigator::StopTween() {
    if (!scrollAnimate) return;
    // The member is emptied before the task is stopped, so an EndTween override already sees no
    // running task. Sizes stay as the last frame left them.
    std::exchange(scrollAnimate, nullptr).Stop();
    EndTween();
}

void BaseMenuNavigator::ToTween(int index, int dir) {
    // Choosing the current tab leaves a running tween alone and only calls the GoBackTween hook.
    if (index == SelectedIndex()) return GoBackTween();
    StopTween();
    index = std::clamp(index, 0, std::max(MenuCount() - 1, 0));
    BeginTween(index, dir);
    scrollAnimate = JumpToMenuIndex(index, dir, useAnimation, tweenTime, {this, [this] { EndTween(); }});
}

TaskHandle BaseMenuNavigator::JumpToMenuIndex(int index, int dir, bool animation, float time,
                                              Delegate<void()> doneCallback) {
    // Both ends are taken before SetSelectedIndex below overwrites the old index. Going from 2 to
    // 0 gives low 0 and high 2, and `dir` -1 makes the low one grow.
    const int low = std::min(SelectedIndex(), index);
    const int high = std::max(SelectedIndex(), index);
    for (int each = 0; each < MenuCount(); ++each) {
        // Tabs outside the move go straight to the base size, which also clears up lengths left by
        // a tween stopped halfway.
        if (each != low && each != high && GetMenu(each)) SetSize(GetMenu(each)->Placement(), baseSize);
    }
    // The selection changes at the start, so SelectedIndex already names the new tab while the
    // sizes are still moving.
    SetSelectedIndex(index);
    return StartTask(
        TweenSize(dir, animation, time, GetMenu(low)->RTransform(), GetMenu(high)->RTransform(), std::move(doneCallback)));
}

void BaseMenuNavigator::ApplySizes(RectTransform& fromRect, RectTransform& toRect, int dir, float progress) {
    const float maxSize = MaxSize();
    // Both sizes use the same curve value, so their sum stays at baseSize plus MaxSize: 159 and
    // 159 halfway, 106 and 212 at the ends.
    SetRectsOffset(fromRect, toRect, dir, GetTweeningValue(baseSize, maxSize, progress),
                   GetTweeningValue(maxSize, baseSize, progress));
    UpdateAlignment();
}

// The handles and the delegate are taken by value because the task outlives the call that started
// it.
Task BaseMenuNavigator::TweenSize(int dir, bool animation, float time, Handle<RectTransform> fromRect,
                                  Handle<RectTransform> toRect, Delegate<void()> doneCallback) {
    if (animation && time > 0) {
        isTweening = true;
        tweenProgress = 0;
        // Despite its name, tweenTimeLeft counts up from zero. With a time of 0.2 and frames of
        // 0.08, the progress is 0, 0.4 and 0.8, and the loop ends at 0.24.
        for (tweenTimeLeft = 0; tweenTimeLeft < time; tweenTimeLeft += FrameTime::RealDelta()) {
            tweenProgress = tweenTimeLeft / time;
            ApplySizes(*fromRect, *toRect, dir, tweenProgress);
            co_await NextFrame();
        }
    }
    // The loop never reaches a progress of 1, so this step applies the end sizes. Without
    // animation, or with no time, it is the only step.
    ApplySizes(*fromRect, *toRect, dir, 1);
    doneCallback.CallIfSet();
    isTweening = false;
}

}
