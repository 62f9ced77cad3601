/*
 * Shows a long list of items through a small pool of views that are bound again as the grid
 * scrolls. A layout computes the line counts, the first point, a position for each item and the
 * size of the contents, then binds views to the window from firstActiveIndex to lastActiveIndex.
 * Scrolling shifts that window in RefreshOnMove, which trades views between activeList and
 * deactiveList. activeList follows item order, and activeMap finds the view of an item. Items
 * carry a previous and a current index, which the animated layout uses as start and finish.
 */
#include "view/grid/dynamic_grid_layout.h"

#include "engine/scene/frame_time.h"
#include "foundation/tasks/coroutine_task_manager.h"

namespace DynamicGridUI::Scroller {

using Program::CoroutineTaskManager;

REGISTER_COMPONENT(DynamicGridBaseView);
REGISTER_COMPONENT(DynamicGridLayout, scroll, contents, Optional(container_Deactive), Optional(container_Active),
                   padding, cellSize, spacing, startCorner, startAxis, childAlignment, moveTime, interpolate,
                   minPoolingCount, Optional(viewObject), overActiveLineCount);

namespace {

/// Rounds up a count of whole lines; a count below one line is still one.
int Lines(int count, int perLine) {
    // The divisor is kept at 1 or more; 10 items with 4 to a line give 3 lines.
    return static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(std::max(perLine, 1))));
}

/// Whole cells across, where the last one needs no spacing after it.
int WholeCells(float length, float step, float cell) {
    // With length 320, cell 100 and step 110, two full steps leave 100, which still holds a cell,
    // so the result is 3.
    const int count = static_cast<int>(std::floor(length / step));
    return count + (length - step * static_cast<float>(count) >= cell ? 1 : 0);
}

}

// The view.

void DynamicGridBaseView::SetImmediateCellPosition(int index) {
    // The index must already have a position, so a layout has to come first.
    Placement().SetAnchoredPosition(layout->ViewPositions()[index]);
}

void DynamicGridBaseView::SetDynamicCellPosition(int index) {
    // Target and duration are read now, so a later layout does not redirect a slide under way.
    CoroutineTaskManager::AddTask(Slide(layout->ViewPositions()[index], layout->MoveTime()));
}

Task DynamicGridBaseView::Slide(Vector2 finish, float duration) {
    // A duration of zero or less leaves the cell where it is.
    if (duration <= 0) co_return;
    const Vector2 start = Placement().AnchoredPosition();
    for (float time = 0; time < duration;) {
        time += FrameTime::FixedDelta;
        // The cap makes the last step land on the finish: with duration 0.05 and steps of 0.02,
        // the third step would give a factor of 1.2.
        Placement().SetAnchoredPosition(start + (finish - start) * std::min(1.0f, time / duration));
        co_await FixedStep();
    }
}

// Creation.

void DynamicGridLayout::OnCreate() {
    if (!contents) return;
    const Handle<Node> host = contents->GetNode();
    if (!container_Deactive) {
        container_Deactive = Node::Create("Container_Deactive", host)->GetTransform();
        container_Deactive->SetPivot({0.5f, 0.5f});
        container_Deactive->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        container_Deactive->SetAnchoredPosition({0, 0});
        container_Deactive->SetSizeDelta({0, 0});
    }
    if (!container_Active) {
        container_Active = Node::Create("Container_Active", host)->GetTransform();
        container_Active->SetPivot({0.5f, 1});
        container_Active->SetAnchors({0, 0}, {1, 1});
        container_Active->SetOffsets({0, 0}, {0, 0});
    }
    // Sets maxActiveCount, the size of the pool filled below.
    CalculateMaxActiveViewCount();
    // Without a view to copy there is no pool, and the scroll is not listened to either.
    if (!viewObject) return;
    for (int made = 0; made < maxActiveCount; ++made) {
        const Handle<DynamicGridBaseView> view = CreateView();
        if (!view) return;
        deactiveList.Add(view);
    }
    scroll->OnValueChanged().Add({this, &DynamicGridLayout::OnValueChanged});
}

void DynamicGridLayout::OnDestroy() {
    if (scroll) scroll->OnValueChanged().Remove({this, &DynamicGridLayout::OnValueChanged});
}

void DynamicGridLayout::OnRelease() {
    if (datas) datas->Clear();
    viewPositions.Clear();
    activeMap.clear();
    activeList.Clear();
    deactiveList.Clear();
    events.clear();
    scroll = nullptr;
    contents = container_Deactive = container_Active = nullptr;
    viewObject = nullptr;
}

// For a grid that fills rows first, a 320x500 viewport with cells of 100 and spacing 10 holds 5
// rows of 3, so 15 views. An overActiveLineCount of 1 adds a line of 3: the maximum becomes 18,
// and 3 is the number that scrolling does not trim below.
void DynamicGridLayout::CalculateMaxActiveViewCount() {
    int rows = 0;
    int cols = 0;
    CalculateCountFitInArea(Rect({0, 0}, scroll->Viewport()->Size()), rows, cols);
    int count = rows * cols;
    if (overActiveLineCount >= 1) {
        const int extra = overActiveLineCount * (IsHorizontal() ? cols : rows);
        minActiveCount = extra;
        count += extra;
    }
    maxActiveCount = std::max(count, minPoolingCount);
}

// Along the scrolling axis a partly visible line needs views too, so the count is rounded up;
// across it only whole cells count. An area without extent gives 0.
void DynamicGridLayout::CalculateCountFitInArea(const Rect& area, int& rowCount, int& colCount) const {
    const Vector2 step = cellSize + spacing;
    rowCount = 0;
    colCount = 0;
    if (area.height > 0) {
        rowCount = IsHorizontal() ? static_cast<int>(std::ceil(area.height / step.y))
                                  : WholeCells(area.height, step.y, cellSize.y);
    }
    if (area.width > 0) {
        colCount = IsHorizontal() ? WholeCells(area.width, step.x, cellSize.x)
                                  : static_cast<int>(std::ceil(area.width / step.x));
    }
}

// Views.

Handle<DynamicGridBaseView> DynamicGridLayout::CreateView() {
    const Handle<Node> copy = Instantiate(viewObject->GetNode(), container_Deactive->GetNode());
    const Handle<DynamicGridBaseView> view = copy->GetComponent<DynamicGridBaseView>();
    if (!view) return nullptr;
    view->SetActive(false);
    RectTransform& rect = view->Placement();
    // Anchors and pivot at the top left make a position the cell's top-left corner, with y
    // negative downwards. CalculateViewPosition and IsViewInActivatedArea rely on this.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta(cellSize);
    return view;
}

void DynamicGridLayout::SetViewData(const Item& item, const Handle<DynamicGridBaseView>& view) {
    // RefreshView and ChangeView look the view up here by its item.
    activeMap[item] = view;
    view->SetView(item);
}

// Takes a view from the pool, or makes one when the pool is empty, and puts it at the front or
// back of activeList. The caller must still place and bind it. Returns null when no view can be
// had.
Handle<DynamicGridBaseView> DynamicGridLayout::ActiveView(bool first) {
    Handle<DynamicGridBaseView> view;
    if (deactiveList.IsEmpty()) {
        if (!viewObject || !(view = CreateView())) return nullptr;
    } else {
        if (!deactiveList.First()) return nullptr;
        view = deactiveList.RemoveAt(0);
    }
    view->GetNode()->SetParent(container_Active->GetNode(), false);
    if (first) {
        activeList.Insert(0, view);
        // Sibling order runs opposite to activeList: the view of the lowest index is the last
        // sibling.
        view->GetNode()->SetAsLastSibling();
    } else {
        activeList.Add(view);
        view->GetNode()->SetAsFirstSibling();
    }
    view->SetActive(true);
    return view;
}

// An empty handle at that end is left in activeList, so callers that loop on the count compare it
// before and after and remove the entry themselves.
void DynamicGridLayout::DeactiveView(bool first) {
    if (activeList.IsEmpty()) return;
    const int at = first ? 0 : activeList.Count() - 1;
    const Handle<DynamicGridBaseView> view = activeList[at];
    if (!view) return;
    deactiveList.Add(view);
    activeList.RemoveAt(at);
    // The map is keyed by item, so the list must still hold the item that the view shows at this
    // index.
    if (const int index = view->GridIndex(); index >= 0 && index < DataCount()) activeMap.erase(ItemAt(index));
    view->SetActive(false);
    view->GetNode()->SetParent(container_Deactive->GetNode(), false);
}

// Layout.

void DynamicGridLayout::UpdateLayout(bool dynamic) {
    // With no items there is nothing to compute: the contents shrink and the views go back to the
    // pool.
    if (DataCount() == 0) {
        UpdateContentsSize();
        UpdateImmediateViews();
        return;
    }
    if (cellSize.x <= 0 || cellSize.y <= 0) return;
    UpdateLayoutDatas();
    // The order matters: this assigns FirstPoint, the alignment adds to it, and the positions are
    // then built from it. The contents' size comes after, so that Resize handlers find the new
    // positions.
    UpdateStartCorner();
    UpdateChildAlignment();
    UpdateViewPositions();
    UpdateContentsSize();
    if (dynamic) {
        UpdateDynamicViews();
    } else {
        UpdateImmediateViews();
    }
}

void DynamicGridLayout::UpdateLayoutDatas() {
    layoutData = {.Width = contents->Width(), .Height = contents->Height()};
    const Vector2 step = cellSize + spacing;
    const int count = DataCount();
    // Contents narrower than one cell still hold a line of them, so that the grid stays whole.
    if (IsHorizontal()) {
        layoutData.ColCount = std::max(WholeCells(layoutData.Width, step.x, cellSize.x), 1);
        layoutData.RowCount = Lines(count, layoutData.ColCount);
    } else {
        layoutData.RowCount = std::max(WholeCells(layoutData.Height, step.y, cellSize.y), 1);
        layoutData.ColCount = Lines(count, layoutData.RowCount);
    }
    // Three cells of 100 with spacing 10 make 320: there is one gap fewer than there are cells.
    layoutData.RowWidth = static_cast<float>(layoutData.ColCount) * cellSize.x +
                          static_cast<float>(layoutData.ColCount - 1) * spacing.x;
    layoutData.ColHeight = static_cast<float>(layoutData.RowCount) * cellSize.y +
                           static_cast<float>(layoutData.RowCount - 1) * spacing.y;
}

// FirstPoint is where item 0 lies within the block of cells, and the signed steps lead away from
// it. With 3 columns, 4 rows and steps of 110, a lower left start gives (0, -330) and a vertical
// step of +110; an upper right one gives (220, 0) and a horizontal step of -110.
void DynamicGridLayout::UpdateStartCorner() {
    const float stepX = cellSize.x + spacing.x;
    const float stepY = cellSize.y + spacing.y;
    const float lastX = static_cast<float>(layoutData.ColCount - 1) * stepX;
    const float lastY = -static_cast<float>(layoutData.RowCount - 1) * stepY;
    const bool isUpper = startCorner == StartCornerMode::UpperLeft || startCorner == StartCornerMode::UpperRight;
    const bool isRight = startCorner == StartCornerMode::UpperRight || startCorner == StartCornerMode::LowerRigh;
    layoutData.FirstPoint = {isRight ? lastX : 0, isUpper ? 0 : lastY};
    layoutData.IsUpper = isUpper;
    layoutData.IsRight = isRight;
    layoutData.FinishCellWidth = isRight ? -stepX : stepX;
    layoutData.FinishCellHeight = isUpper ? -stepY : stepY;
}

void DynamicGridLayout::UpdateChildAlignment() {
    // The alignment packs both directions into one number: 5 gives horizontal 2 and vertical 1.
    const auto horizontal = static_cast<AlignHorizontal>(static_cast<int>(childAlignment) % 3);
    const auto vertical = static_cast<AlignVertical>(static_cast<int>(childAlignment) / 3);
    const LayoutDatas& data = layoutData;
    float zeroX = static_cast<float>(padding.left);
    // With width 400, a row of 320 and a left padding of 8, the block starts at 48.
    if (horizontal == AlignHorizontal::Center) zeroX = (data.Width - data.RowWidth) * 0.5f + padding.left;
    if (horizontal == AlignHorizontal::Right) zeroX = data.Width - data.RowWidth - padding.right;
    float zeroY = -static_cast<float>(padding.top);
    // y is negative downwards: a block 430 high in contents 530 high moves to -50 before the
    // padding is taken off.
    if (vertical == AlignVertical::Middle) zeroY = (data.ColHeight - data.Height) * 0.5f - padding.top;
    if (vertical == AlignVertical::Lower) zeroY = data.ColHeight - data.Height + padding.bottom;
    layoutData.FirstPoint += Vector2(zeroX, zeroY);
}

// The list does not shrink when items become fewer, so it may be longer than the data, and callers
// must check an index against DataCount themselves.
void DynamicGridLayout::UpdateViewPositions() {
    // Positions once computed stay: the views that show them may be moving there.
    for (int index = viewPositions.Count(); index < DataCount(); ++index) viewPositions.Add(CalculateViewPosition(index));
}

// With 3 columns filled row by row, item 7 is in column 1 of row 2; with 3 rows filled column by
// column, it is in column 2, row 1.
Vector2 DynamicGridLayout::CalculateViewPosition(int index) const {
    const LayoutDatas& data = layoutData;
    if (data.ColCount == 0 || data.RowCount == 0) return data.FirstPoint;
    const int across = IsHorizontal() ? index % data.ColCount : index / data.RowCount;
    const int down = IsHorizontal() ? index / data.ColCount : index % data.RowCount;
    return data.FirstPoint +
           Vector2(data.FinishCellWidth * static_cast<float>(across), data.FinishCellHeight * static_cast<float>(down));
}

// Only the axis that grows with the items is written; the other keeps its size. Resize is raised
// on each call, even when the size stays the same.
void DynamicGridLayout::UpdateContentsSize() {
    Vector2 size = contents->SizeDelta();
    const bool hasItems = DataCount() > 0;
    if (IsHorizontal()) {
        size.y = hasItems ? layoutData.ColHeight + static_cast<float>(padding.top + padding.bottom) : 0;
    } else {
        size.x = hasItems ? layoutData.RowWidth + static_cast<float>(padding.left + padding.right) : 0;
    }
    contents->SetSizeDelta(size);
    DoEvent(Event::Resize);
}

// Gives the visible part of the contents in the scroll content's coordinates, with y counted
// downwards. It is cut where the contents begin later or end earlier than the viewport, and its
// extent on the scrolling axis does not fall below 0.
Rect DynamicGridLayout::CurrentActivatedArea() const {
    Rect area(scroll->Content()->AnchoredPosition(), scroll->Viewport()->Size());
    const Vector2 placed = contents->AnchoredPosition();
    if (!IsHorizontal()) {
        if (placed.x > area.x) {
            area.width -= placed.x - area.x;
            area.x = placed.x;
        } else {
            area.width = std::min(area.width, contents->Width() - (area.x - placed.x));
        }
        area.width = std::max(area.width, 0.0f);
    } else {
        if (-placed.y > area.y) {
            // With the contents placed at y -200, the scroll at 50 and a viewport of 500, the
            // first 150 show something else, so the area starts at 200 and is 350 high.
            area.height -= -placed.y - area.y;
            area.y = -placed.y;
        } else {
            area.height = std::min(area.height, contents->Height() - (placed.y + area.y));
        }
        area.height = std::max(area.height, 0.0f);
    }
    return area;
}

bool DynamicGridLayout::IsViewInActivatedArea(int index, const Rect& area) const {
    if (index < 0 || index >= viewPositions.Count()) return false;
    const Vector2 position = viewPositions[index];
    const Vector2 placed = contents->AnchoredPosition();
    // The sign of y is turned to match the area: a cell at -220 in contents placed at -200 starts
    // at 420.
    const Rect cell(position.x + placed.x, -position.y - placed.y, cellSize.x, cellSize.y);
    // The comparisons are strict, so a cell that only touches the edge counts as outside.
    return cell.XMax() > area.XMin() && area.XMax() > cell.XMin() && cell.YMax() > area.YMin() &&
           area.YMax() > cell.YMin();
}

// Works out how many views the visible area needs, sets the window of indices, and brings
// activeList to that length. It neither places nor binds views; the callers do so afterwards, so
// it does not matter which views are given back.
void DynamicGridLayout::UpdateActiveBalance() {
    int rows = 0;
    int cols = 0;
    CalculateCountFitInArea(CurrentActivatedArea(), rows, cols);
    int count = rows * cols;
    const int first = std::max(firstActiveIndex, 0);
    // The window may not pass the last item: with 20 items, first 12 and room for 15, the count
    // becomes 8. It turns negative when first lies beyond the data, which the test below treats as
    // nothing to show.
    if (first + count > DataCount()) {
        count = DataCount() - first;
    } else if (count < minActiveCount) {
        count = std::min(minActiveCount, DataCount() - first);
    }
    if (count < 1) {
        firstActiveIndex = lastActiveIndex = -1;
    } else {
        if (firstActiveIndex == -1) firstActiveIndex = 0;
        lastActiveIndex = firstActiveIndex + count - 1;
    }
    const int wanted = std::max(count, 0);
    while (ActiveCount() > wanted) {
        const int before = ActiveCount();
        DeactiveView(true);
        // DeactiveView leaves an empty handle in place, and the loop would then never end.
        if (ActiveCount() == before) activeList.RemoveAt(0);
    }
    while (ActiveCount() < wanted && ActiveView(false)) {
    }
}

void DynamicGridLayout::UpdateImmediateViews() {
    UpdateActiveBalance();
    if (activeList.IsEmpty()) return;
    int index = firstActiveIndex;
    // Walks a copy, so a SetView that changes activeList does not disturb the loop.
    for (const Handle<DynamicGridBaseView>& view : List(activeList)) {
        if (!view || index < 0 || index >= DataCount() || !ItemAt(index)) return;
        view->Placement().SetAnchoredPosition(viewPositions[index]);
        SetViewData(ItemAt(index), view);
        ++index;
    }
    // Reached only when each active view has been placed and bound.
    DoEvent(Event::UpdateViews);
}

void DynamicGridLayout::UpdateDynamicViews() {
    if (DataCount() == 0) return;
    UpdateActiveBalance();
    if (!activeList.IsEmpty()) CoroutineTaskManager::AddTask(FunctionDynamicViews());
}

// Binds the views at once at their items' previous positions, then slides them to the current ones
// over moveTime, one fixed step at a time. UpdateViews is raised only at the end of the slide.
Task DynamicGridLayout::FunctionDynamicViews() {
    List<ViewDynamicData> moves;
    int index = firstActiveIndex;
    for (const Handle<DynamicGridBaseView>& view : List(activeList)) {
        const Item item = ItemAt(index++);
        if (!view || !item) co_return;
        const Vector2 start = viewPositions.GetOrDefault(item->GridIndex_Prev);
        view->Placement().SetAnchoredPosition(start);
        moves.Add({item, view->GetTransform(), start, viewPositions.GetOrDefault(item->GridIndex_Current)});
        SetViewData(item, view);
    }
    const float duration = moveTime;
    for (float time = 0; time < duration;) {
        co_await FixedStep();
        time += FrameTime::FixedDelta;
        // The last step usually passes the end, where a spline has no segment: it ends on its last value.
        const float rate = Math::Clamp(interpolate.Interpolate(std::min(1.0f, time / duration)), 0, 1);
        for (const ViewDynamicData& move : moves) {
            // A view may be destroyed while the slide waits between steps.
            if (move.Trans) move.Trans->SetAnchoredPosition(move.Start + (move.Finish - move.Start) * rate);
        }
    }
    // Settles the views exactly on their finish whatever the curve ended on, and also does the
    // whole move when moveTime is 0.
    for (const ViewDynamicData& move : moves) {
        if (move.Trans) move.Trans->SetAnchoredPosition(move.Finish);
    }
    DoEvent(Event::UpdateViews);
}

// Scrolling.

void DynamicGridLayout::OnValueChanged(Vector2) {
    // Only the speed along the scrolling axis counts, and at or below velocitySensitive the window
    // stays as it is.
    const float speed = IsHorizontal() ? scroll->Velocity().y : scroll->Velocity().x;
    if (std::abs(speed) <= velocitySensitive) return;
    RefreshOnMove(speed > 0);
}

// Shifts the window with the scroll. With 3 columns and a window of 0 to 14, once the first row
// has left the area items 0 to 2 give up their views, and 15 to 17 take views if they are visible,
// making it 3 to 17.
void DynamicGridLayout::RefreshOnMove(bool isDirect) {
    if (DataCount() == 0) return;
    const Rect area = CurrentActivatedArea();
    const auto bindAt = [this](const Handle<DynamicGridBaseView>& view, int index) {
        view->Placement().SetAnchoredPosition(viewPositions[index]);
        const Item item = ItemAt(index);
        // ChangeView and the animated layout look the item up by this index.
        item->GridIndex_Current = index;
        SetViewData(item, view);
    };
    const auto trims = [&](int index) {
        // Keeps at least minActiveCount views, however far the cells are outside the area.
        return ActiveCount() > minActiveCount && firstActiveIndex <= lastActiveIndex &&
               !IsViewInActivatedArea(index, area);
    };
    if (isDirect) {
        while (trims(firstActiveIndex)) {
            DeactiveView(true);
            ++firstActiveIndex;
        }
        while (ActiveCount() < maxActiveCount && lastActiveIndex + 1 < DataCount() &&
               IsViewInActivatedArea(lastActiveIndex + 1, area)) {
            const Handle<DynamicGridBaseView> view = ActiveView(false);
            if (!view) return;
            // The index advances only once a view has been obtained, so a failure leaves the
            // window as it was.
            bindAt(view, ++lastActiveIndex);
        }
    } else {
        while (ActiveCount() < maxActiveCount && firstActiveIndex - 1 >= 0 &&
               IsViewInActivatedArea(firstActiveIndex - 1, area)) {
            // Added at the front, so activeList stays in item order.
            const Handle<DynamicGridBaseView> view = ActiveView(true);
            if (!view) return;
            bindAt(view, --firstActiveIndex);
        }
        while (trims(lastActiveIndex)) {
            DeactiveView(false);
            --lastActiveIndex;
        }
    }
}

// Data.

void DynamicGridLayout::UpdateGridIndex(UpdateIndexType type) {
    for (int index = 0; index < DataCount(); ++index) {
        const Item& item = (*datas)[index];
        if (!item) continue;
        // Writing one index alone lets Sort record where an item was before sorting and where it
        // is after.
        if (type != UpdateIndexType::Current) item->GridIndex_Prev = index;
        if (type != UpdateIndexType::Prev) item->GridIndex_Current = index;
    }
}

// Drops the entries of items that are no longer in the window, so that RefreshView and ChangeView
// do not reach a view through them. With an empty window nothing is kept.
void DynamicGridLayout::ClearDirtyActiveMap() {
    if (activeMap.empty()) return;
    std::unordered_set<Handle<DynamicGridBaseViewData>> bound;
    for (int index = std::max(firstActiveIndex, 0); index <= lastActiveIndex && index < DataCount(); ++index) {
        bound.insert(ItemAt(index));
    }
    std::erase_if(activeMap, [&bound](const auto& entry) { return !bound.contains(entry.first); });
}

// With a window of 9 to 17 and 12 new items, the views of 17 down to 12 are given back and the
// window becomes 9 to 11.
void DynamicGridLayout::ResetReferenceData(List<Item> items, bool updateLayout) {
    // Views bound past the last of the new items would stand for items that are gone until the next layout, and a
    // scroll meanwhile would bind beyond the items: they go back to the pool now, while the old items still name them.
    while (!activeList.IsEmpty() && lastActiveIndex >= items.Count()) {
        const int before = ActiveCount();
        DeactiveView(false);
        if (ActiveCount() == before) activeList.RemoveAt(before - 1);
        --lastActiveIndex;
    }
    // With the window at -1, the next UpdateActiveBalance starts again from item 0.
    if (activeList.IsEmpty() || lastActiveIndex < firstActiveIndex) firstActiveIndex = lastActiveIndex = -1;
    // The items came by value, so the grid's own list given back to it survives being emptied here.
    datas->Clear();
    datas = MakeRef<List<Item>>(std::move(items));
    // Previous and current index are made equal, so an animated layout started before the next
    // sort moves nothing.
    UpdateGridIndex(UpdateIndexType::Both);
    ClearDirtyActiveMap();
    if (updateLayout) UpdateLayout(false);
}

// The previous indices must be taken before the sort and the current ones after it: an item going
// from 7 to 2 then slides from position 7 to position 2.
void DynamicGridLayout::Sort(const Comparison& less, UpdateType updateType) {
    UpdateGridIndex(UpdateIndexType::Prev);
    datas->Sort(less);
    ClearDirtyActiveMap();
    UpdateGridIndex(UpdateIndexType::Current);
    switch (updateType) {
        // The views keep showing the items they had until something later binds them.
        case UpdateType::None: break;
        case UpdateType::Immediate: UpdateImmediateViews(); break;
        case UpdateType::Dynamic: UpdateDynamicViews(); break;
        case UpdateType::ImmediateLayout: UpdateLayout(false); break;
        case UpdateType::DynamicLayout: UpdateLayout(true); break;
    }
}

void DynamicGridLayout::RefreshView(const Item& item) {
    // An item outside the window has no view; it is read afresh when it scrolls in.
    if (const auto found = activeMap.find(item); found != activeMap.end() && found->second) found->second->SetView(item);
}

// Puts the new item in the old one's slot, without a new layout. If the old item has a view, that
// view is bound to the new item; otherwise only the list changes.
void DynamicGridLayout::ChangeView(Item oldItem, Item newItem) {
    if (!oldItem || !newItem || oldItem->GridIndex_Current < 0 || oldItem->GridIndex_Current >= DataCount()) return;
    const int index = oldItem->GridIndex_Current;
    newItem->GridIndex_Current = index;
    (*datas)[index] = newItem;
    if (const auto found = activeMap.find(oldItem); found != activeMap.end()) {
        // Copied out first, because erasing the entry invalidates found.
        const Handle<DynamicGridBaseView> view = found->second;
        activeMap.erase(found);
        if (view) SetViewData(newItem, view);
    }
}

// Events.

void DynamicGridLayout::BindEvent(EventKey key, EventHandler handler) { events[key.value].Add(std::move(handler)); }

void DynamicGridLayout::DoEvent(EventKey key, const Any& argument) const {
    // FindEvent gives an empty handler for a key without any, and nothing is called.
    if (const EventHandler handler = FindEvent(key)) handler(key.value, argument);
}

bool DynamicGridLayout::RemoveEvent(EventKey key) { return events.erase(key.value) > 0; }

EventHandler DynamicGridLayout::FindEvent(EventKey key) const {
    const auto found = events.find(key.value);
    if (found == events.end() || found->second.IsEmpty()) return {};
    // The returned handler owns a copy of the list, so binding or removing handlers during the
    // event takes effect from the next one.
    const List<EventHandler> handlers = found->second;
    return [handlers](int32_t code, const Any& argument) {
        for (const EventHandler& handler : handlers) handler(code, argument);
    };
}

}
