/*
 * A strip of pages is moved by setting its content's position along one axis, which goes negative
 * as the page index grows. A finished drag picks a target page and tells the listeners; scrolling
 * to it then stops any running tween, reports the beginning, selects the page in the holder and
 * starts the tween. The order matters, because the begin step reads the old selection that the
 * jump overwrites. The end is reported when the tween finishes or is stopped, whichever comes
 * first.
 */
#include "view/pages/base_page_scroller.h"

#include "engine/scene/frame_time.h"
#include "widgets/toolkit/input/drag_snap.h"
#include "widgets/toolkit/layout/rect_box.h"

namespace Program::View::Common {

REGISTER_COMPONENT(BasePageElement);
REGISTER_COMPONENT(BasePageHolder, Optional(rectBox), pages, selectedIndex, updateVisibleRange);
REGISTER_COMPONENT(BasePageScroller, interactable, scrollDirection, scrollRect, holder, pageDragSnap, useUpdateVisible,
                   useAnimation, tweenProperties, tweenTime, cellOffset);
REGISTER_COMPONENT(ScrollNavigationAnimator);

void BasePageHolder::UpdateAlignment() {
    if (rectBox) rectBox->UpdateAlignment();
}

void BasePageHolder::UpdateVisibleStates(std::optional<int> specificIndex) {
    // A range below 1 turns this off and leaves the pages as they are. The check for no pages also
    // keeps the clamps valid, as their upper bound would be -1.
    if (updateVisibleRange < 1 || pages.IsEmpty()) return;
    const int center = specificIndex.value_or(selectedIndex);
    const int last = PageCount() - 1;
    // Among ten pages with a range of 1, center 2 keeps pages 1 to 3 active and center 0 keeps
    // pages 0 and 1.
    const int low = std::clamp(center - updateVisibleRange, 0, last);
    const int high = std::clamp(center + updateVisibleRange, 0, last);
    for (int index = 0; index <= last; ++index) {
        if (pages[index]) pages[index]->SetActive(index >= low && index <= high);
    }
}

void BasePageScroller::OnCreate() {
    Base::OnCreate();
    OnAwake();
}

void BasePageScroller::OnAwake() {
    pageDragSnap->RegistStartDragListener({this, &BasePageScroller::OnStartDrag});
    pageDragSnap->RegistDraggingListener({this, &BasePageScroller::OnDragging});
    pageDragSnap->RegistEndDragListener({this, &BasePageScroller::OnEndDrag});
    ResetActiveByInteractable();
}

void BasePageScroller::OnRelease() {
    if (pageDragSnap) {
        pageDragSnap->UnregistStartDragListener({this, &BasePageScroller::OnStartDrag});
        pageDragSnap->UnregistDraggingListener({this, &BasePageScroller::OnDragging});
        pageDragSnap->UnregistEndDragListener({this, &BasePageScroller::OnEndDrag});
    }
    onStartDragListener = nullptr;
    onDraggingListener = nullptr;
    onEndDragListener = nullptr;
    onChangePageListener = nullptr;
    onBeginToScroll = nullptr;
    onEndToScroll = nullptr;
    Base::OnRelease();
}

void BasePageScroller::ResetActiveByInteractable() {
    if (scrollRect) scrollRect->SetEnabled(interactable);
    if (pageDragSnap) pageDragSnap->SetEnabled(interactable);
}

// The content becomes as long as its pages together, so three pages of 600 give 1800. The holder
// is realigned last, once the new size is set.
void BasePageScroller::ResetContentSize() {
    float total = 0;
    ForLoopAction<BasePageElement>([&](int, const Handle<BasePageElement>& page) {
        total += page->Placement().SizeDelta()[Axis()];
        return false;
    });
    RectTransform& content = *Content();
    content.SetAnchors({0, 0.5f}, {0, 0.5f});
    content.SetPivot({0, 0.5f});
    content.SetAnchoredPosition({0, 0});
    Vector2 size = content.SizeDelta();
    size[Axis()] = total;
    content.SetSizeDelta(size);
    holder->UpdateAlignment();
}

int BasePageScroller::GetIndexByCurrentPosition() const {
    const float page = pageDragSnap->ItemSize();
    // The sign is flipped because later pages lie at negative content positions: -1300 with pages
    // of 600 gives about 2.17, so page 2. An unknown page size counts as page 0.
    return page > 0 ? Math::RoundToInt(-ContentPosition() / page) : 0;
}

void BasePageScroller::OnStartDrag() {
    prevPageIndex = GetIndexByCurrentPosition();
    onStartDragListener.CallIfSet();
}

void BasePageScroller::OnDragging() { onDraggingListener.CallIfSet(); }

void BasePageScroller::OnEndDrag(int dir) {
    onEndDragListener.CallIfSet();
    const int current = GetIndexByCurrentPosition();
    // The drag counts for at least one page from where it began, even if the content moved less
    // than half a page; with direction 0 it returns to the starting page.
    const int target = dir < 0 ? std::min(prevPageIndex - 1, current) : dir > 0 ? std::max(prevPageIndex + 1, current)
                                                                                 : prevPageIndex;
    // The listener gets the target before ToScroll clamps it: a backward drag from the first page
    // can hand it -1.
    onChangePageListener.CallIfSet(target, dir);
    ToScroll(target, dir);
}

void BasePageScroller::ToScroll(int index, int dir, Delegate<void()> callback) {
    StopScroll();
    // With no pages the last index is -1, which wins over 0 for a page at or after the start.
    index = index < 0 ? 0 : std::min(index, PageCount() - 1);
    nextPageIndex = index;
    BeginScroll(index, dir);
    // The end is reported before the caller's callback. A scroll that is stopped early reports its
    // end through StopScroll instead, without that callback.
    Delegate<void()> done = callback ? Delegate<void()>(
                                           {this, [this, callback] {
                                                EndScroll();
                                                callback.CallIfSet();
                                            }})
                                     : Delegate<void()>({this, &BasePageScroller::EndScroll});
    scrollAnimate = JumpToPageIndex(index, useAnimation, tweenTime, cellOffset, std::move(done));
    // The visible range centers on the holder's selected page, so this must come after the jump
    // has set it.
    if (useUpdateVisible) holder->UpdateVisibleStates();
}

void BasePageScroller::BeginScroll(int index, int dir) {
    keepToScrollIndex = holder->SelectedIndex();
    onBeginToScroll.CallIfSet(index, dir);
    // A direction of 0 moves the content without reporting a page change to the derived class.
    if (dir != 0 && index != holder->SelectedIndex()) OnChangedPageOverride(index, dir);
}

void BasePageScroller::EndScroll() {
    if (keepToScrollIndex == -1) return;
    // The listener hears the page that was chosen when the scroll began: the page left behind.
    onEndToScroll.CallIfSet(keepToScrollIndex);
    keepToScrollIndex = -1;
}

void BasePageScroller::StopScroll() {
    if (!scrollAnimate) return;
    // Emptying the handle first keeps a listener that scrolls again from stopping the same tween
    // twice.
    std::exchange(scrollAnimate, nullptr).Stop();
    EndScroll();
}

TaskHandle BasePageScroller::JumpToPageIndex(int index, bool animation, float time, float offset,
                                             Delegate<void()> doneCallback) {
    // The start position is read when the jump begins, so a tween continues from wherever a drag
    // left the content.
    const float position = GetPositionByPageIndex(index, offset);
    prevPageIndex = nextPageIndex = -1;
    holder->SetSelectedIndex(index);
    return StartTask(TweenPosition(animation, time, ContentPosition(), -position, std::move(doneCallback)));
}

float BasePageScroller::GetPositionByPageIndex(int index, float offset) const {
    const float page = pageDragSnap->ItemSize();
    // The offset is a fraction of a page: index 2 with pages of 600 and an offset of 0.1 gives
    // 1200 - 60 = 1140, and the content moves to -1140.
    return static_cast<float>(index) * page - page * offset;
}

float BasePageScroller::GetTweeningPosition(float start, float end, float t) const {
    // The clamp holds an overshooting curve at the end: from 0 to -600, a value of 0.25 gives -150
    // and 1.1 still gives -600.
    return start + (end - start) * Math::Clamp(tweenProperties.Interpolate(t), 0, 1);
}

Task BasePageScroller::TweenPosition(bool animation, float time, float startPos, float endPos,
                                     Delegate<void()> doneCallback) {
    // Handling a time of 0 or less here also keeps the loop below from dividing by it.
    if (!animation || time <= 0) {
        SetContentPosition(endPos);
        doneCallback.CallIfSet();
        co_return;
    }
    // Leftover scroll velocity would otherwise move the content against the tween.
    scrollRect->StopMovement();
    // Despite its name, the counter holds elapsed real time, counting up from 0.
    for (tweenTimeLeft = 0; tweenTimeLeft < time; tweenTimeLeft += FrameTime::RealDelta()) {
        SetContentPosition(GetTweeningPosition(startPos, endPos, tweenTimeLeft / time));
        co_await NextFrame();
    }
    // The last step in the loop falls short of the full time, so the exact end is set here, before
    // the callback can read the position.
    SetContentPosition(endPos);
    doneCallback.CallIfSet();
}

float BasePageScroller::ContentPosition() const { return Content()->AnchoredPosition()[Axis()]; }

void BasePageScroller::SetContentPosition(float value) {
    Vector2 position = Content()->AnchoredPosition();
    position[Axis()] = value;
    Content()->SetAnchoredPosition(position);
}

float BasePageScroller::ContentSize() const { return Content()->SizeDelta()[Axis()]; }

float BasePageScroller::ScrollSize() const {
    // The distance the content can travel: 1800 of content in a scroller of 600 leaves 1200.
    return Content()->Size()[Axis()] - Placement().Size()[Axis()];
}

float BasePageScroller::LinearVelocity() const { return scrollRect->Velocity()[Axis()]; }

}
