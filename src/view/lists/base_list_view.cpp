/*
 * Shows rows through a recycling list and moves that list's scroll position. The list view creates
 * its controller in OnCreate and gives it to the scroller as its source, where it turns rows into
 * a number of cells. Position, refresh and focus calls on the view pass through the controller,
 * and a focus call goes on to the jump task, which works out a target and starts a tween. A layout
 * refresh recomputes the padding from a saved baseline, then reloads at a fraction of the scroll
 * size. The forwarded calls test for a controller first, so without one they do nothing or answer
 * 0.
 */
#include "view/lists/base_list_view.h"

#include "widgets/toolkit/responsive/responsive_area_resizer.h"

namespace Program::View::Common {

using ListScroller::Ext::ListScrollerExt;
using ListScroller::Ext::ListScrollerHelper;

// A field marked Optional may stay unset, so every use of the resizer here tests it for null.
REGISTER_COMPONENT(BaseListView, scroller, Optional(resizerElement), baseScrollRectSize,
                   Optional(dynamicPaddingNormalizedOffset), cellViewPrefab, paddingCount, scrollOffset, cellOffset,
                   tweenTime);
REGISTER_COMPONENT(BaseCellView);
REGISTER_COMPONENT(BaseCellViewSimple);

// The cell.

void BaseCellView::OnCreate() {
    // Created before OnAwake, so a subclass's OnAwake can already use GetController.
    controller = OnCreateController();
    OnAwake();
}

// From here on the cell has no controller: RefreshCellView runs only its base part, and
// ToCellController builds a throwaway one.
void BaseCellView::OnRelease() {
    controller = nullptr;
    RemoveEventAll();
}

void BaseCellView::RefreshCellView() {
    Base::RefreshCellView();
    if (controller) controller->RefreshCellView();
}

// The jump.

JumpTask::JumpData::JumpData(const BaseListView& listView, int dataIndex, float scrollerOffsetDefault,
                             float cellOffsetDefault) {
    // Positions run along the scroll axis from the start of the content. A vertical pivot counts
    // from the bottom, so it is flipped to count from the top like the scroll position.
    const Handle<RecyclingList> list = listView.Scroller();
    const Rect& own = listView.Placement().LocalRect();
    const Vector2 pivot = listView.CellViewPrefab()->Placement().Pivot();
    const Padding& padding = list->GetPadding();
    const bool isVertical = list->ScrollDirection() == RecyclingList::Direction::Vertical;
    const float viewport = isVertical ? own.height : own.width;
    const float anchor = isVertical ? 1 - pivot.y : pivot.x;
    const float start = static_cast<float>(isVertical ? padding.top : padding.left);
    const float end = static_cast<float>(isVertical ? padding.bottom : padding.right);

    // The size of the target cell stands for all the cells before it, so the result is exact only
    // for cells of equal size. With padding 10, size 100, spacing 5, index 3 and zero anchor and
    // cell offset, the position is 10 + 3 * 105 = 325.
    const float size = listView.GetController()->GetCellViewSize(*list, dataIndex);
    float position = start + static_cast<float>(dataIndex) * (size + list->Spacing());
    position += anchor * size;
    position += cellOffsetDefault * size;
    const float scrollSize = ListScrollerHelper::GetScrollSize(list);
    // The point of the viewport that the cell should line up with. For a viewport of 400 and an
    // offset of 0.5 this is 200, so a cell at 325 needs a scroll position of 125.
    const float aligned = viewport * scrollerOffsetDefault;
    // The target lies at or past the end of the scroll range, so the jump goes to the last row,
    // its far edge lined up with the viewport's end less the end padding.
    if (position >= aligned + scrollSize) {
        resultIndex = std::max(0, listView.GetController()->GetViewDataCount() - 1);
        scrollerOffset = viewport > 0 ? 1 - end / viewport : 0;
        cellOffset = 1;
        newPosition = scrollSize;
    } else if (position <= aligned) {
        // The target lies at or before the start, so the jump goes to the first row, placed after
        // the start padding.
        resultIndex = 0;
        scrollerOffset = viewport > 0 ? start / viewport : 0;
        cellOffset = 0;
        newPosition = 0;
    } else {
        resultIndex = dataIndex;
        scrollerOffset = scrollerOffsetDefault;
        cellOffset = cellOffsetDefault;
        newPosition = position - aligned;
    }
}

void JumpTask::SetFocus(int index, float scrollerOffsetDefault, float cellOffsetDefault, float animTime,
                        bool useJumpData, Delegate<void()> jumpComplete, RecyclingList::Tween tweenType,
                        bool forceScroll) {
    // The early returns, with no view, no list or no cells, do not call jumpComplete.
    if (!listView) return;
    const Handle<RecyclingList> list = listView->Scroller();
    if (!list || list->NumberOfCells() == 0) return;
    // Stops a running jump even if the new one turns out to be needless and returns below.
    StopJumpScrolling();
    // Indexes that fall within the leading padding count clamp to 0: with a count of 2, both 1 and
    // 2 give 0.
    int dataIndex = std::max(0, index - listView->PaddingCount());
    float viewportOffset = scrollerOffsetDefault;
    float cellOffset = cellOffsetDefault;
    // NaN equals nothing, so without jump data the test for being already at the target never
    // succeeds and the jump goes ahead.
    float target = std::numeric_limits<float>::quiet_NaN();
    if (useJumpData) {
        const JumpData data(*listView, dataIndex, scrollerOffsetDefault, cellOffsetDefault);
        dataIndex = data.ResultIndex();
        viewportOffset = data.ScrollerOffset();
        cellOffset = data.CellOffset();
        target = data.NewPosition();
    }
    // Already at the target: no tween starts, but the caller still gets its completion call.
    if (!forceScroll && target == list->ScrollPosition()) return jumpComplete.CallIfSet();
    const bool animates = animTime > 0;
    const TaskHandle started =
        list->JumpToDataIndex(dataIndex, viewportOffset, cellOffset, true,
                              animates ? tweenType : RecyclingList::Tween::Immediate, animates ? animTime : 0,
                              std::move(jumpComplete));
    // Kept so that StopJumpScrolling can end this jump. An empty result leaves the earlier handle
    // in place.
    if (started) jumpingTask = started;
}

void JumpTask::StopJumpScrolling() {
    const Handle<RecyclingList> list = listView ? listView->Scroller() : nullptr;
    if (!list || !list->IsTweening() || !jumpingTask) return;
    // The field is cleared before Stop runs, so the same task is never stopped twice through it.
    std::exchange(jumpingTask, nullptr).Stop();
}

// The list controller.

Handle<RecyclingList> ListController::Scroller() const { return listView ? listView->Scroller() : nullptr; }

// Not just a query: it also enables the scroller when there are rows and disables it when there
// are none.
bool ListController::CheckValidate() {
    const bool hasRows = GetViewDataCount() > 0;
    if (const Handle<RecyclingList> list = Scroller()) list->SetEnabled(hasRows);
    return hasRows;
}

void ListController::Refresh() {
    if (const Handle<RecyclingList> list = Scroller()) list->RefreshActiveCellViews();
}

float ListController::Position() const { return Scroller() ? Scroller()->ScrollPosition() : 0; }

void ListController::SetPosition(float value) {
    if (const Handle<RecyclingList> list = Scroller()) list->SetScrollPosition(value);
}

// A cross-sectional list keeps its set column count until the rows overflow the block, then grows.
// With stride 3 and column 4, 10 rows give 4, while 14 rows give 14 / 3 rounded up, 5.
int ListController::GetCurrentStride() const {
    const int stride = GetStride();
    if (!IsCrossSectional()) return stride;
    const int count = GetViewDataCount();
    const int column = GetCrossSectionalStride();
    if (count < stride * column) return column;
    return static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(stride)));
}

int ListController::GetNumberOfCells(RecyclingList&) {
    const int count = GetViewDataCount();
    const int stride = GetStride();
    const int column = GetCrossSectionalStride();
    // A block that is not full has one cell per column, but no more cells than rows: with 4
    // columns, 10 rows make 4 cells and 2 rows make 2.
    if (IsCrossSectional() && count < stride * column) return std::min(column, count);
    if (stride <= 0) return count;
    // Divides as floats and rounds up, so a part-filled last cell counts: 10 rows at stride 3 make
    // 4 cells.
    return static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(stride)));
}

void ListController::UpdateBasePadding() {
    if (const Handle<RecyclingList> list = Scroller()) basePadding = list->GetPadding();
}

void ListController::UpdatePaddingDynamically() {
    if (!listView) return;
    // The baseline is taken once, before the first adjustment. Later calls start from it again, so
    // the scroll offset does not drift by adding to its own result.
    if (std::exchange(isFirst, false)) {
        baseScrollOffset = listView->ScrollOffset();
        UpdateBasePadding();
    }
    const auto list = Scroller().As<ListScrollerExt>();
    if (!list) return;

    const Padding& factors = listView->DynamicPaddingNormalizedOffset();
    const float viewport = list->ViewportSize();
    // Half of what the viewport has gained over its base size, negative if it shrank. For 1000
    // against 800 it is 100, and a side with factor 1 gets all of it.
    const float half = (viewport - listView->BaseScrollRectSize()) * 0.5f;
    const Vector2 calibrated = listView->CalibratedPosition();
    const int cx = static_cast<int>(calibrated.x);
    const int cy = static_cast<int>(calibrated.y);
    const auto share = [half](int factor) { return static_cast<int>(half * static_cast<float>(factor)); };
    // The calibration is added on one side and taken off the opposite one, which shifts the cells
    // without changing the total padding. With a share of 100 each and y 20, top gets 80 and
    // bottom 120.
    deltaPadding = {.left = share(factors.left) + cx,
                    .right = share(factors.right) - cx,
                    .top = share(factors.top) - cy,
                    .bottom = share(factors.bottom) + cy};
    const Padding next{.left = basePadding.left + deltaPadding.left,
                       .right = basePadding.right + deltaPadding.right,
                       .top = basePadding.top + deltaPadding.top,
                       .bottom = basePadding.bottom + deltaPadding.bottom};
    const bool isHorizontal = list->ScrollDirection() == RecyclingList::Direction::Horizontal;
    // Skips the division for an empty viewport. The shift in pixels becomes a part of the
    // viewport: 1000 * 0.5 + 20 gives 0.52.
    if (viewport != 0) {
        listView->SetScrollOffset((viewport * baseScrollOffset + (isHorizontal ? calibrated.x : calibrated.y)) /
                                  viewport);
    }
    list->SetPaddingByDirection(next);
}

// Ignored while the view is inactive or disabled, without calling jumpComplete; DoSetFocus itself
// makes no such test.
void ListController::SetFocus(int index, float scrollerOffsetDefault, float cellOffsetDefault, float animTime,
                              bool useJumpData, Delegate<void()> jumpComplete, RecyclingList::Tween tweenType,
                              bool forceScroll) {
    if (!listView || !listView->IsActiveAndEnabled()) return;
    DoSetFocus(index, scrollerOffsetDefault, cellOffsetDefault, animTime, useJumpData, std::move(jumpComplete),
               tweenType, forceScroll);
}

void ListController::DoSetFocus(int index, float scrollerOffsetDefault, float cellOffsetDefault, float animTime,
                                bool useJumpData, Delegate<void()> jumpComplete, RecyclingList::Tween tweenType,
                                bool forceScroll) {
    jumpTask.SetFocus(index, scrollerOffsetDefault, cellOffsetDefault, animTime, useJumpData, std::move(jumpComplete),
                      tweenType, forceScroll);
}

// The list view.

void BaseListView::OnCreate() {
    Base::OnCreate();
    controller = OnCreateController();
    if (controller && scroller) scroller->SetSource(controller);
    // The listener is bound to this view, so OnRelease takes it off again.
    if (resizerElement) resizerElement->SetOnResizePostProcessListener({this, &BaseListView::RefreshScrollLayout});
}

void BaseListView::OnEnable() {
    Base::OnEnable();
    if (controller) controller->CheckValidate();
}

void BaseListView::OnRelease() {
    if (resizerElement) resizerElement->SetOnResizePostProcessListener({});
    controller = nullptr;
    Base::OnRelease();
}

bool BaseListView::Interactable() const {
    const Handle<ScrollView> view = ScrollRect();
    return view && view->IsEnabled();
}

void BaseListView::SetInteractable(bool value) {
    if (const Handle<ScrollView> view = ScrollRect()) view->SetEnabled(value);
}

void BaseListView::BlankValue(float& right, float& left, float& top, float& bottom) const {
    right = left = top = bottom = 0;
    if (!resizerElement) return;
    const ResponsiveAreaResizer::Blank blank = resizerElement->BlankValue();
    right = blank.right;
    left = blank.left;
    top = blank.top;
    bottom = blank.bottom;
}

Vector2 BaseListView::CalibratedPosition() const {
    return resizerElement ? resizerElement->CalibratedPosition() : Vector2();
}

void BaseListView::ClearScrollerHooks() {
    if (!scroller) return;
    scroller->OnScrolled().Clear();
    scroller->OnScrollingChanged().Clear();
    scroller->OnSnapped().Clear();
    scroller->OnTweeningChanged().Clear();
}

void BaseListView::Close() {
    if (scroller) {
        // Hooks and source are detached before the list is cleared, and the handles are dropped
        // last because these steps need them.
        ClearScrollerHooks();
        scroller->SetSource(nullptr);
        scroller->ClearAll();
    }
    cellViewPrefab = nullptr;
    scroller = nullptr;
    resizerElement = nullptr;
    controller = nullptr;
}

// Unlike Close, this keeps the scroller, its source and the controller.
void BaseListView::Clear() {
    ClearScrollerHooks();
    if (controller) controller->Clear();
}

void BaseListView::RefreshScrollLayout() {
    // CheckValidate also disables the scroller here when no rows are left, and the layout is then
    // left alone.
    if (!controller || !scroller || !controller->CheckValidate()) return;
    // Read before the padding update, which can change the layout.
    const float size = GetScrollSize();
    controller->UpdatePaddingDynamically();
    // The position as a fraction of the scroll size, such as 300 / 1200 = 0.25, or 0 when there is
    // nothing to scroll.
    const float factor = size > 0 ? scroller->ScrollPosition() / size : 0;
    scroller->ReloadData(factor);
    OnResetViewDataOverride();
}

void BaseListView::Refresh() {
    if (controller) controller->Refresh();
}

float BaseListView::Position() const { return controller ? controller->Position() : 0; }

void BaseListView::SetPosition(float value) {
    if (controller) controller->SetPosition(value);
}

void BaseListView::SetFocusAt(int index, float scrollerOffsetDefault, float cellOffsetDefault, float animTime,
                              bool useJumpData, Delegate<void()> jumpComplete, RecyclingList::Tween tweenType,
                              bool forceScroll) {
    if (controller) {
        controller->SetFocus(index, scrollerOffsetDefault, cellOffsetDefault, animTime, useJumpData,
                             std::move(jumpComplete), tweenType, forceScroll);
    }
}

void BaseListView::StopJumpScrolling() {
    if (controller) controller->StopJumpScrolling();
}

}
