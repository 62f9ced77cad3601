/*
 * Drags, clicks and direct calls become a page index that is clamped and handed to the list's
 * scroller as a jump. A scroll still running is stopped and its end reported before the next one
 * begins. The selected page changes only after the beginning was reported, which lets the begin
 * step tell a real page change from a return to the same page. View resets and app pause or focus
 * changes put the selected page back in place without animation.
 */
#include "view/pages/base_page_list_view.h"

#include "widgets/toolkit/input/drag_snap.h"
#include "widgets/toolkit/responsive/responsive_area_resizer.h"

namespace Program::View::Common {

REGISTER_COMPONENT(BasePageListView, pageDragSnap, selectedIndex);

void BasePageListView::OnCreate() {
    Base::OnCreate();
    pageDragSnap->RegistStartDragListener({this, &BasePageListView::OnStartDrag});
    pageDragSnap->RegistEndDragListener({this, &BasePageListView::OnEndDrag});
    // The unscaled distance is kept so that each reset scales from it: 100 at a scale of 1.5 gives
    // 150 however often the view is reset.
    baseThresholdDistance = pageDragSnap->FastSwipeThresholdDistance();
}

void BasePageListView::OnRelease() {
    if (pageDragSnap) {
        pageDragSnap->UnregistStartDragListener({this, &BasePageListView::OnStartDrag});
        pageDragSnap->UnregistEndDragListener({this, &BasePageListView::OnEndDrag});
    }
    onBeginToScroll = nullptr;
    onEndToScroll = nullptr;
    Base::OnRelease();
}

void BasePageListView::OnResetViewDataOverride() {
    if (resizerElement) {
        pageDragSnap->SetFastSwipeThresholdDistance(ResponsiveAreaResizer::GetContentScale() * baseThresholdDistance);
    }
    JumpToSelectedPage();
}

void BasePageListView::OnAppPause(bool) { JumpToSelectedPage(); }

void BasePageListView::OnAppFocus(bool) { JumpToSelectedPage(); }

void BasePageListView::JumpToSelectedPage() {
    if (scroller) selectedIndex = std::clamp(selectedIndex, 0, std::max(scroller->NumberOfCells() - 1, 0));
    // The delegates are empty, so this jump goes through neither BeginScroll nor EndScroll.
    DoJumpScroll(selectedIndex, false, {}, {});
}

int BasePageListView::CurrentPage() const {
    const float page = pageDragSnap->ItemSize();
    if (page <= 0 || !scroller) return 0;
    // A looping list scrolls within the middle one of its copies; pages count from that copy's start.
    const float copyStart =
        scroller->Loops() ? scroller->GetScrollPositionForDataIndex(0) - scroller->GetPadding().Leading(scroller->Axis())
                          : 0;
    // With pages of 600 and a copy starting at 3000, position 4300 gives 1300 / 600, about 2.17,
    // so page 2.
    return Math::RoundToInt((scroller->ScrollPosition() - copyStart) / page);
}

void BasePageListView::OnStartDrag() { prevPageIndex = CurrentPage(); }

void BasePageListView::OnEndDrag(int dir) {
    const int current = CurrentPage();
    // A drag moves at least one page in its direction, or further if the list already travelled
    // further. From page 2 forward, a current page of 2 gives 3 and a current page of 4 gives 4;
    // direction 0 returns to page 2.
    int target = dir < 0 ? std::min(prevPageIndex - 1, current) : dir > 0 ? std::max(prevPageIndex + 1, current)
                                                                           : prevPageIndex;
    if (scroller && scroller->Loops()) {
        const int count = controller ? controller->GetNumberOfCells(*scroller) : 0;
        // Forward past the last page wraps to the first; -1 stays, and is clamped to the first page next.
        target = count < 1 ? 0 : target % count;
    }
    ToScroll(target, true);
}

void BasePageListView::OnClickPrev() {
    // Clicks are ignored while the list moves, since the current page is read from the scroll
    // position.
    if (!scroller || scroller->IsScrolling() || scroller->IsTweening()) return;
    ToScroll(CurrentPage() - 1, true);
}

void BasePageListView::OnClickNext() {
    if (!scroller || scroller->IsScrolling() || scroller->IsTweening()) return;
    ToScroll(CurrentPage() + 1, true);
}

void BasePageListView::ToScroll(int index, bool animate) {
    StopScroll();
    if (!scroller) return;
    index = std::clamp(index, 0, std::max(scroller->NumberOfCells() - 1, 0));
    // The next page is readable while the begin listener runs; both drag indices are reset to -1
    // once the jump was requested.
    nextPageIndex = index;
    DoJumpScroll(index, animate, {this, &BasePageListView::BeginScroll}, {this, &BasePageListView::EndScroll});
    prevPageIndex = nextPageIndex = -1;
    // This must follow the jump, because BeginScroll compares the new index with the old
    // selection.
    selectedIndex = index;
}

void BasePageListView::DoJumpScroll(int index, bool animate, Delegate<void(int)> beginScroll,
                                    Delegate<void()> endScroll) {
    isScrolling = true;
    try {
        beginScroll.CallIfSet(index);
        const float seconds = animate ? tweenTime : 0;
        // A closed view has nothing to move.
        if (IsActiveAndEnabled() && scroller && controller && cellViewPrefab) {
            const JumpTask::JumpData data(*this, index, scrollOffset, cellOffset);
            scrollAnimate = scroller->JumpToDataIndex(
                data.ResultIndex(), data.ScrollerOffset(), data.CellOffset(), false,
                animate ? RecyclingList::Tween::Linear : RecyclingList::Tween::Immediate, seconds, std::move(endScroll));
        }
    } catch (...) {
        // A failure in the listener or the jump must not leave the view marked as scrolling.
        isScrolling = false;
        throw;
    }
}

void BasePageListView::BeginScroll(int index) {
    keepToScrollIndex = index;
    onBeginToScroll.CallIfSet(index);
    if (index != selectedIndex) OnChangedPageOverride(index);
}

void BasePageListView::EndScroll() {
    // -1 means the end was already reported, so a finished scroll that StopScroll later meets is
    // not reported twice.
    if (keepToScrollIndex == -1) return;
    const int arrived = std::exchange(keepToScrollIndex, -1);
    isScrolling = false;
    onEndToScroll.CallIfSet(arrived);
}

void BasePageListView::StopScroll() {
    if (!scrollAnimate) return;
    if (scroller) {
        // The handle is emptied before the stop and the report, so a listener that starts another
        // scroll does not stop this one again.
        std::exchange(scrollAnimate, nullptr).Stop();
        EndScroll();
    } else {
        scrollAnimate = nullptr;
    }
}

}
