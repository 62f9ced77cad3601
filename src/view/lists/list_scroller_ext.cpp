/*
 * Measures and reloads a recycling list, and plays removals as a chain of coroutines over the
 * cells on show. A removal first gathers the shown cells of its rows, scales them to nothing, and,
 * if asked to refill, waits, adds neighbouring cells and closes the gap by shrinking layout
 * lengths. The handle `removal` marks the run: while it is set, the base class does not reset the
 * visible cells, and starting another removal stops the current one first. The rows themselves are
 * not touched here, so the caller drops them once the animation reports its end.
 */
#include "view/lists/list_scroller_ext.h"

#include "engine/scene/frame_time.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "foundation/tasks/coroutine_task_manager.h"

namespace ListScroller::Ext {

REGISTER_COMPONENT(ListScrollerExt, removeAnimLength, removeAnimCurve, waitLengthForRefill, refillAnimLength,
                   refillAnimCurve);

float ListScrollerHelper::GetScrollSize(const Handle<RecyclingList>& list) {
    if (!list) return 0;
    const Handle<ScrollView> view = list->GetScrollView();
    if (!view || !view->Content()) return 0;
    // Content 1000 long in a viewport of 600 gives 400.
    return view->Content()->Size()[list->Axis()] - list->ViewportSize();
}

Handle<ListCell> ListScrollerExt::FindCellView(int dataIndex) const {
    return ActiveCells().Find([dataIndex](const Handle<ListCell>& cell) { return cell && cell->dataIndex == dataIndex; });
}

float ListScrollerExt::GetCellViewSize(int index) const {
    return cellSizes.HasIndex(index) ? cellSizes[index] : cellSizes.GetOrDefault(0);
}

void ListScrollerExt::SetPaddingByDirection(const Padding& offsets) {
    Padding next = GetPadding();
    if (ScrollDirection() == Direction::Vertical) {
        next.top = offsets.top;
        next.bottom = offsets.bottom;
    } else {
        next.left = offsets.left;
        next.right = offsets.right;
    }
    SetPadding(next);
}

void ListScrollerExt::ReloadDataKeepScrollPos(bool prevMessageLoaded) {
    const float before = ListScrollerHelper::GetScrollSize(this);
    RecycleAllCells();
    if (Source()) Resize(true);
    const float grown = ListScrollerHelper::GetScrollSize(this) - before;
    // The scroll size must be read before the resize, since the growth is the difference. With a
    // scroll size of 500 before and 800 after, a position of 120 becomes 420. A list that shrank
    // or kept its length is left where it was.
    if (prevMessageLoaded && grown > 0) SetScrollPosition(ScrollPosition() + grown);
}

void ListScrollerExt::ResetVisibleCellViews() {
    if (!removal) Base::ResetVisibleCellViews();
}

void ListScrollerExt::RemoveAllAnimation(Delegate<void()> onComplete) {
    // With no cells on show nothing starts, and `onComplete` is not called.
    if (ActiveCells().IsEmpty()) return;
    List<Handle<ListCell>> removed = ActiveCells();
    auto indices = MakeRef<List<int>>(removed.Map([](const Handle<ListCell>& cell) { return cell->dataIndex; }));
    StopCoroutineRemoveAnimation();
    removal = StartTask(CoroutineRemoveAndRefillAnimation(indices, {}, removed, false, std::move(onComplete)));
}

void ListScrollerExt::RemoveAndRefillAnimation(Ref<List<int>> removeDataIndices, bool refillAnim,
                                               Delegate<void()> onComplete) {
    // An empty request returns before the stop below, so it neither ends a running removal nor
    // calls `onComplete`.
    if (!removeDataIndices || removeDataIndices->IsEmpty() || ActiveCells().IsEmpty()) return;
    // Two indices keep the caller's order, which only the walk below sees.
    if (removeDataIndices->Count() >= 3) removeDataIndices->Sort();
    const int first = StartDataIndex();
    List<int> unseen;
    List<Handle<ListCell>> removed;
    for (const int index : *removeDataIndices) {
        if (index < first) {
            // Rows in front of the first shown one have no cell to scale, but their length still
            // has to leave the leading spacer. Rows past the shown ones find no cell and take no
            // part in the animation.
            if (index < cellSizes.Count()) unseen.Add(index);
        } else if (const Handle<ListCell> cell = FindCellView(index)) {
            removed.Add(cell);
        }
    }
    StopCoroutineRemoveAnimation();
    removal = Program::CoroutineTaskManager::AddTask(CoroutineRemoveAndRefillAnimation(
        std::move(removeDataIndices), std::move(unseen), std::move(removed), refillAnim, std::move(onComplete)));
}

void ListScrollerExt::StopCoroutineRemoveAnimation() {
    if (!removal) return;
    // The handle is emptied before the reload, because ResetVisibleCellViews does nothing while it
    // is set.
    std::exchange(removal, nullptr).Stop();
    ReloadData(0);
}

void ListScrollerExt::OnRelease() {
    removal.Stop();
    removal = nullptr;
    Base::OnRelease();
}

// Parameters are taken by value so that the coroutine holds its own copies while suspended; the
// callers' locals are gone by then.
Task ListScrollerExt::CoroutineRemoveAndRefillAnimation(Ref<List<int>> removeDataIndices, List<int> unseen,
                                                        List<Handle<ListCell>> removed, bool refillAnim,
                                                        Delegate<void()> onComplete) {
    co_await CoroutineRemoveAnimation(removed);
    if (refillAnim) co_await CoroutineRefillAnimation(removeDataIndices, unseen, removed);
    // Cleared before the callback, so that a reload made in `onComplete` can reset the visible
    // cells and a new removal started there does not try to stop this one.
    removal = nullptr;
    onComplete.CallIfSet();
}

Task ListScrollerExt::CoroutineRemoveAnimation(List<Handle<ListCell>> removed) {
    const auto scaleAll = [&removed](float scale) {
        for (const Handle<ListCell>& cell : removed) {
            if (cell) cell->Placement().SetLocalScale({scale, scale, scale});
        }
    };
    // A length of 0 gives t = 1 on the first pass, which avoids dividing by zero.
    for (float elapsed = 0; elapsed <= removeAnimLength; elapsed += FrameTime::Delta()) {
        const float t = removeAnimLength > 0 ? Math::Clamp(elapsed / removeAnimLength, 0, 1) : 1;
        scaleAll(removeAnimCurve.Evaluate(t));
        co_await NextFrame();
    }
    // The loop seldom lands on its end: with a length of 0.4 and frames of 0.15, t goes 0, 0.375,
    // 0.75 and stops. This sets the final scale exactly.
    scaleAll(0);
    co_await NextFrame();
}

Task ListScrollerExt::CoroutineRefillAnimation(Ref<List<int>> removeDataIndices, List<int> unseen,
                                               List<Handle<ListCell>> removed) {
    co_await Seconds(waitLengthForRefill);
    const float addedBefore = AddActiveCellViews(*removeDataIndices, unseen, removed);
    RebuildCellSizes();
    CalculateCellOffsets();
    const int axis = Axis();
    container->SetSizeAlong(axis, (cellOffsets.IsEmpty() ? 0 : cellOffsets.Last()) + GetPadding().Total(axis));

    const float lead0 = leadingSpacer->LeastSize()[axis];
    const float container0 = container->Size()[axis];
    float unseenTotal = 0;
    for (const int index : unseen) unseenTotal += GetCellViewSize(index);
    List<float> removedLengths;
    float removedTotal = 0;
    for (const Handle<ListCell>& cell : removed) {
        // An empty handle still adds a 0, which keeps this list in step with `removed`.
        removedLengths.Add(cell ? GetCellViewSize(cell->dataIndex) : 0);
        removedTotal += removedLengths.Last();
    }

    const auto shrink = [&](float closed) {
        // Cells added in front take their length out of the spacer at once, while unseen rows
        // leave it gradually. With a spacer of 500, 100 added and 200 unseen, it goes from 400 at
        // the start through 300 halfway to 200.
        leadingSpacer->SetLeastSizeAlong(axis, std::max(0.0f, lead0 - addedBefore - unseenTotal * closed));
        for (int index = 0; index < removed.Count(); ++index) {
            if (!removed[index]) continue;
            // Every shown cell has its element, which the list itself gives it.
            if (const auto element = removed[index]->GetComponent<LayoutElement>()) {
                element->SetLeastSizeAlong(axis, removedLengths[index] * (1 - closed));
            }
        }
        container->SetSizeAlong(axis, std::max(0.0f, container0 - (unseenTotal + removedTotal) * closed));
        for (const int each : {0, 1}) layoutGroup->Arrange(each);
    };
    for (float elapsed = 0; elapsed <= refillAnimLength; elapsed += FrameTime::Delta()) {
        const float t = refillAnimLength > 0 ? Math::Clamp(elapsed / refillAnimLength, 0, 1) : 1;
        // A curve that overshoots to 1.1 would otherwise give a cell of 100 a length of -10.
        shrink(Math::Clamp(refillAnimCurve.Evaluate(t), 0, 1));
        co_await NextFrame();
    }
    shrink(1);
    co_await NextFrame();
}

// Walks forward from the last shown row, then back from the first, until the freed length is used
// up. If 200 is freed, cells are 100 long, rows 3 to 9 are shown and there are 11 rows, row 10 is
// added, then row 2, and the result is 100. The last cell added may exceed what was left.
float ListScrollerExt::AddActiveCellViews(const List<int>& removeDataIndices, const List<int>& unseen,
                                          const List<Handle<ListCell>>& removed) {
    float free = 0;
    for (const int index : unseen) free += GetCellViewSize(index);
    for (const Handle<ListCell>& cell : removed) free += cell ? GetCellViewSize(cell->dataIndex) : 0;

    const int first = StartDataIndex();
    const int last = EndDataIndex();
    const int count = cellSizes.Count();
    // A cell that is not added means that the list read its rows again: what was worked out here is no longer.
    for (int index = last + 1; index < count && free > 0; ++index) {
        // Rows being removed are passed over, or they would appear in the gap only to vanish on
        // the caller's reload.
        if (removeDataIndices.Contains(index)) continue;
        if (!AddCellView(index, ListEnd::Last)) return 0;
        free -= GetCellViewSize(index);
    }
    float addedBefore = 0;
    for (int index = first - 1; index >= 0 && free > 0; --index) {
        if (removeDataIndices.Contains(index)) continue;
        if (!AddCellView(index, ListEnd::First)) return 0;
        free -= GetCellViewSize(index);
        addedBefore += GetCellViewSize(index);
    }
    return addedBefore;
}

}
