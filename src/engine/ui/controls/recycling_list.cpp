/*
 * Shows a long list through a few reused cells. The scroll position decides which cell indexes lie
 * in the viewport; ResetVisibleCellViews recycles the cells outside that range, asks the source
 * for the missing ones and lets two spacers fill the remaining length. A rebuild has a fixed
 * order: recycle the cells, read the lengths, sum them into offsets, size the container, then move
 * it. Source and listeners may call back into the list in the middle of this, so running loops
 * compare `generation` with the value they started with and give up when it has changed.
 */
#include "engine/ui/controls/recycling_list.h"

#include "engine/scene/frame_time.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "runtime/scoped_value.h"

namespace Engine {

namespace {

constexpr std::string_view ContainerName = "Container";
constexpr float SnapBelowSpeed = 300;
constexpr float SnapSeconds = 0.2f;

float Ease(RecyclingList::Tween tween, float t) {
    using enum RecyclingList::Tween;
    const auto backIn = [](float u) {
        constexpr float Swing = 2.5949f;
        return u * u * ((Swing + 1) * u - Swing);
    };
    switch (tween) {
        case Immediate: return 1;
        case Linear: return t;
        case EaseOutQuad: return t * (2 - t);
        case EaseOutQuart: return 1 - std::pow(1 - t, 4.0f);
        // This curve leaves 0..1: at t = 0.25 it gives about -0.1, a swing back before the start.
        // Glide therefore interpolates without clamping.
        case EaseInOutBack: return t < 0.5f ? backIn(2 * t) / 2 : 1 - backIn(2 - 2 * t) / 2;
    }
    return t;
}

/// Makes the least size the only thing that the element asks for.
void Reserve(LayoutElement& element, int axis, float length) {
    element.SetLeastSizeAlong(axis, length);
    element.SetLeastSizeAlong(1 - axis, 0);
    element.SetPreferredSize({0, 0});
    element.SetFlexibleSize({0, 0});
}

}

REGISTER_COMPONENT(RecyclingList, Own(scrollView), direction, spacing, padding, loop, snapping);

// Later calls return at once, so methods that need the container can call this whether or not
// OnCreate has run.
void RecyclingList::Build() {
    if (container) return;
    if (!scrollView) scrollView = GetComponent<ScrollView>();
    const Handle<Node> viewport = scrollView->Viewport()->GetNode();
    // A copy of a list that was in use comes with copies of its cells.
    if (const Handle<Node> copied = viewport->Find(ContainerName)) copied->DestroyNow();

    const Handle<Node> host = Node::Create(std::string(ContainerName), viewport);
    const bool isVertical = direction == Direction::Vertical;
    container = host->GetTransform();
    // With pivot and anchors at the top left, the anchored position is the scroll position itself:
    // y in a vertical list, minus x in a horizontal one.
    container->SetPivot({0, 1});
    container->SetAnchors({0, isVertical ? 1.0f : 0.0f}, {isVertical ? 1.0f : 0.0f, 1});
    if (isVertical) {
        layoutGroup = host->AddComponent<VerticalLayoutGroup>();
    } else {
        layoutGroup = host->AddComponent<HorizontalLayoutGroup>();
    }
    layoutGroup->SetSpacing(spacing);
    layoutGroup->SetPadding(padding);
    for (const int axis : {0, 1}) layoutGroup->SetControlsSize(axis, true);
    layoutGroup->SetExpands(1 - Axis(), true);
    leadingSpacer = MakeSpacer("leadingSpacer");
    trailingSpacer = MakeSpacer("trailingSpacer");

    scrollView->SetContent(container);
    scrollView->SetHorizontal(!isVertical);
    scrollView->SetVertical(isVertical);
    scrollView->OnValueChanged().Add({this, &RecyclingList::OnScrollViewMoved});
}

Handle<LayoutElement> RecyclingList::MakeSpacer(std::string name) {
    const Handle<Node> spacer = Node::Create(std::move(name), container->GetNode());
    spacer->SetActive(false);
    return spacer->AddComponent<LayoutElement>();
}

void RecyclingList::OnRelease() {
    source = nullptr;
    scrolled.Clear();
    scrollingChanged.Clear();
    tweeningChanged.Clear();
    snapped.Clear();
    cellVisibilityChanged.Clear();
}

// Until the reload the tables still describe the old source, which is why OnScrollViewMoved does
// nothing while `needsReload` is set.
void RecyclingList::SetSource(Ref<ListSource> value) {
    source = std::move(value);
    needsReload = true;
}

void RecyclingList::SetPadding(const Padding& value) {
    padding = value;
    if (layoutGroup) layoutGroup->SetPadding(value);
}

int RecyclingList::NumberOfCells() { return source ? std::max(source->GetNumberOfCells(*this), 0) : 0; }

int RecyclingList::StartDataIndex() const { return activeCells.IsEmpty() ? 0 : activeCells.First()->dataIndex; }
int RecyclingList::EndDataIndex() const { return activeCells.IsEmpty() ? 0 : activeCells.Last()->dataIndex; }

// Negative lengths become 0, because CellIndexAt searches the offsets as an ascending table. A
// looping list repeats the lengths but asks the source once per item.
void RecyclingList::RebuildCellSizes() {
    const int count = NumberOfCells();
    List<float> sizes;
    sizes.Reserve(count);
    for (int index = 0; index < count; ++index) sizes.Add(std::max(source->GetCellViewSize(*this, index), 0.0f));
    cellSizes = sizes;
    for (int copy = 1; loop && copy < LoopCopies; ++copy) cellSizes.AddRange(sizes);
}

void RecyclingList::CalculateCellOffsets() {
    cellOffsets.Clear();
    // Starting at minus one spacing cancels the spacing added before the first cell: lengths 50
    // and 30 with spacing 10 give the ends 50 and 90. The sum is a double so that rounding errors
    // do not pile up along a long list.
    double end = -spacing;
    for (const float size : cellSizes) cellOffsets.Add(static_cast<float>(end += double{spacing} + size));
}

void RecyclingList::ReloadData(float normalizedPosition) {
    Build();
    StopTask(jump);
    scrollView->StopMovement();
    RecycleAllCells();
    RebuildCellSizes();
    CalculateCellOffsets();
    FitContainer();
    // In a looping list the share is of one lap, and Wrapped then carries the result into the
    // middle copy.
    SetScrollPosition(normalizedPosition * (loop ? LoopLength() : ScrollSize()));
}

// Unlike ReloadData, this lets a running jump and the scroll view's motion go on.
void RecyclingList::Resize(bool keepPosition) {
    Build();
    const float position = keepPosition ? ScrollPosition() : 0;
    RecycleAllCells();
    RebuildCellSizes();
    CalculateCellOffsets();
    FitContainer();
    // The finger that pulled for another page keeps its hold on the list.
    MoveContainer(keepPosition && scrollView->IsDragging() ? position : Math::Clamp(position, 0, ScrollSize()));
}

void RecyclingList::FitContainer() {
    // Cleared before the container is moved, or ResetVisibleCellViews would find a reload still
    // due and start another one.
    needsReload = false;
    container->SetSizeAlong(Axis(), (cellOffsets.IsEmpty() ? 0 : cellOffsets.Last()) + padding.Total(Axis()));
}

void RecyclingList::RefreshActiveCellViews() {
    // Catching up hands every shown cell out again, freshly filled.
    if (CatchUpWithSource()) return;
    // Goes through a copy, since a cell's refresh may change the shown cells; those recycled
    // meanwhile are no longer active and are skipped.
    for (const Handle<ListCell>& cell : List(activeCells)) {
        if (cell && cell->active) cell->RefreshCellView();
    }
}

void RecyclingList::ClearAll() {
    StopTask(jump);
    if (scrollView) scrollView->StopMovement();
    RecycleAllCells();
    // The shown cells were recycled just before, so this reaches them too. The list is emptied
    // first so that a Close that calls back does not disturb the loop, and the handle is tested
    // again after Close because the cell may be gone by then.
    for (const Handle<ListCell>& cell : std::exchange(recycledCells, {})) {
        if (cell) cell->Close();
        if (cell) cell->GetNode()->Destroy();
    }
    cellSizes.Clear();
    cellOffsets.Clear();
    if (container) FitContainer();
    // Has to come after FitContainer, which clears it.
    needsReload = true;
}

Handle<ListCell> RecyclingList::GetCellView(const Handle<ListCell>& cellTemplate) {
    Build();
    // A recycled cell fits only if it was made from the same template. Handles whose cell has been
    // destroyed are passed over.
    const int index = recycledCells.FindIndex([&](const auto& cell) { return cell && cell->madeFrom == cellTemplate; });
    const Handle<ListCell> cell =
        index >= 0 ? recycledCells.RemoveAt(index) : Instantiate(cellTemplate, container->GetNode());
    cell->madeFrom = cellTemplate;
    // A removal animation may have left it shrunk.
    cell->Placement().SetLocalScale(cellTemplate->Placement().LocalScale());
    const int across = 1 - Axis();
    cell->Placement().SetSizeAlong(across, container->Size()[across] - padding.Total(across));
    cell->GetNode()->SetActive(true);
    return cell;
}

// A due reload begins at the start of the list, while a mere change in the number of cells goes
// through Resize and keeps the position.
bool RecyclingList::CatchUpWithSource() {
    if (catchingUp || (!needsReload && NumberOfCells() == DataCount())) return false;
    const ScopedValue scope(catchingUp, true);
    if (needsReload) {
        ReloadData();
    } else {
        Resize(true);
    }
    return true;
}

bool RecyclingList::AddCellView(int cellIndex, ListEnd end) {
    // The rows may have changed in number since the lengths were taken, even while cells are being added.
    if (CatchUpWithSource()) return false;
    // In a looping list of 5 items, cell 7 shows item 2.
    const int dataIndex = cellIndex % DataCount();
    const float size = cellSizes[cellIndex];
    const int startedIn = generation;
    const Handle<ListCell> cell = source->GetCellView(*this, dataIndex, cellIndex);
    if (!cell) throw InvalidOperationException("the source of " + NodeName() + " gave no cell view");
    // The source caused a reload while it filled this cell, so the index may no longer mean
    // anything. The cell goes back to the pool instead of among the new ones.
    if (generation != startedIn) {
        Recycle(cell);
        return false;
    }

    cell->dataIndex = dataIndex;
    cell->cellIndex = cellIndex;
    cell->active = true;
    const Handle<Node> host = cell->GetNode();
    const auto element = host->GetComponent<LayoutElement>();
    Reserve(element ? *element : *host->AddComponent<LayoutElement>(), Axis(), size);
    if (end == ListEnd::First) {
        activeCells.Insert(0, cell);
        // Index 0 belongs to the leading spacer.
        host->SetSiblingIndex(1);
    } else {
        activeCells.Add(cell);
        host->SetAsLastSibling();
        trailingSpacer->GetNode()->SetAsLastSibling();
    }
    cellVisibilityChanged(*cell);
    return true;
}

void RecyclingList::Recycle(const Handle<ListCell>& cell) {
    if (!cell) return;
    // A cell that was handed out but never shown goes back without a visibility notice.
    const bool wasShown = std::exchange(cell->active, false);
    recycledCells.Add(cell);
    cell->GetNode()->SetActive(false);
    if (cell && wasShown) cellVisibilityChanged(*cell);
}

void RecyclingList::RecycleAllCells() {
    ++generation;
    // The list is already empty when listeners hear of the first cell, so they cannot reach a half
    // recycled range through it.
    for (const Handle<ListCell>& cell : std::exchange(activeCells, {})) Recycle(cell);
}

// Works on the difference between the shown and the needed range, and recycles before it adds so
// that freed cells can be used again. Going from 3..8 to 5..10 frees 3 and 4, then asks for 9 and
// 10. If the ranges do not overlap, all cells go and the new range grows from its first cell.
void RecyclingList::ResetVisibleCellViews() {
    if (CatchUpWithSource() || cellOffsets.IsEmpty() || !source) return;
    const float position = ScrollPosition();
    const int first = CellIndexAt(position);
    int last = CellIndexAt(position + ViewportSize());
    // CellIndexAt gives the next cell for a point in a gap. With lengths 50, spacing 10 and a
    // viewport of 55 at position 0 it gives cell 1, which starts at 60 and is not visible yet.
    if (last > first && CellStart(last) >= position + ViewportSize()) --last;

    const auto firstShown = [this] { return activeCells.First()->cellIndex; };
    const auto lastShown = [this] { return activeCells.Last()->cellIndex; };
    if (!activeCells.IsEmpty() && firstShown() == first && lastShown() == last) return;

    const int startedIn = generation;
    const auto goesOn = [&] { return generation == startedIn && !activeCells.IsEmpty(); };
    while (goesOn() && firstShown() < first) Recycle(activeCells.RemoveAt(0));
    while (goesOn() && lastShown() > last) Recycle(activeCells.RemoveAt(activeCells.Count() - 1));
    // The result of AddCellView can be ignored here: it is false only after the generation has
    // risen, and that ends the loops as well.
    if (generation == startedIn && activeCells.IsEmpty()) AddCellView(first, ListEnd::Last);
    while (goesOn() && firstShown() > first) AddCellView(firstShown() - 1, ListEnd::First);
    while (goesOn() && lastShown() < last) AddCellView(lastShown() + 1, ListEnd::Last);
    if (goesOn()) ArrangeCells();
}

void RecyclingList::ArrangeCells() {
    const int first = activeCells.First()->cellIndex;
    const int last = activeCells.Last()->cellIndex;
    // The group puts a spacing beside each spacer, so one that stands for nothing has to go.
    leadingSpacer->GetNode()->SetActive(first > 0);
    // The spacer needs no spacing of its own, as the group adds it. Four cells of 50 with spacing
    // 10 end at 50, 110, 170 and 230; with cells 1 and 2 shown, the leading spacer gets 50 and the
    // trailing one 230 - 170 - 10 = 50.
    Reserve(*leadingSpacer, Axis(), cellOffsets.GetOrDefault(first - 1));
    trailingSpacer->GetNode()->SetActive(last + 1 < cellOffsets.Count());
    Reserve(*trailingSpacer, Axis(), std::max(cellOffsets.Last() - cellOffsets[last] - spacing, 0.0f));
    for (const int axis : {0, 1}) layoutGroup->Arrange(axis);
}

float RecyclingList::ViewportSize() const { return scrollView->Viewport()->Size()[Axis()]; }

float RecyclingList::ScrollSize() const {
    return container ? std::max(container->Size()[Axis()] - ViewportSize(), 0.0f) : 0;
}

float RecyclingList::ScrollPosition() const {
    if (!container) return 0;
    return direction == Direction::Vertical ? container->AnchoredPosition().y : -container->AnchoredPosition().x;
}

void RecyclingList::SetScrollPosition(float position) {
    Build();
    MoveContainer(loop ? position : Math::Clamp(position, 0, ScrollSize()));
}

void RecyclingList::MoveContainer(float position) {
    // A position that is not finite counts as 0, so it never reaches the container.
    position = Wrapped(std::isfinite(position) ? position : 0);
    container->SetAnchoredPosition(direction == Direction::Vertical ? Vector2(0, position) : Vector2(-position, 0));
    ResetVisibleCellViews();
}

float RecyclingList::CellStart(int cellIndex) const {
    return padding.Leading(Axis()) + (cellIndex > 0 ? cellOffsets[cellIndex - 1] + spacing : 0);
}

// Finds the first cell that ends after the position, so a position exactly on a cell's end belongs
// to the next cell, and one past the last end to the last cell. An empty table gives -1; callers
// have to rule that out first.
int RecyclingList::CellIndexAt(float position) const {
    const auto ends = cellOffsets.Span();
    const auto found = std::ranges::upper_bound(ends, position - padding.Leading(Axis()));
    return std::min(static_cast<int>(found - ends.begin()), cellOffsets.Count() - 1);
}

// Includes the spacing between two copies: lengths 50 and 30 with spacing 10 make a lap of 100.
float RecyclingList::LoopLength() const { return cellOffsets.IsEmpty() ? 0 : CellStart(DataCount()) - CellStart(0); }

float RecyclingList::Wrapped(float position) const {
    const float length = loop ? LoopLength() : 0;
    if (length <= 0 || (position >= length && position < 2 * length)) return position;
    // Shifts by whole laps into the middle copy, where the same cells are seen. With a lap of 100,
    // 230 becomes 130 and -20 becomes 180.
    return length + Math::Repeat(position, length);
}

float RecyclingList::GetScrollPositionForDataIndex(int dataIndex, CellEdge edge) const {
    if (cellOffsets.IsEmpty()) return 0;
    // An index out of range means the nearest item, and a looping list answers for its middle
    // copy.
    const int cellIndex = Math::Clamp(dataIndex, 0, DataCount() - 1) + (loop ? DataCount() : 0);
    return CellStart(cellIndex) + (edge == CellEdge::After ? cellSizes[cellIndex] : 0);
}

TaskHandle RecyclingList::JumpToDataIndex(int dataIndex, float viewportOffset, float cellOffset, bool useSpacing,
                                          Tween tween, float seconds, Delegate<void()> done) {
    if (!container) {
        ReloadData();
    } else {
        // Has to happen before the target is worked out, which reads the tables.
        CatchUpWithSource();
    }
    StopTask(jump);
    scrollView->StopMovement();
    needsSnap = false;

    const float start = GetScrollPositionForDataIndex(dataIndex);
    const float length = GetScrollPositionForDataIndex(dataIndex, CellEdge::After) - start + (useSpacing ? spacing : 0);
    const float from = ScrollPosition();
    // For a cell at 300 of length 40 in a viewport of 200, offsets of 0.5 give 300 + 20 - 100 =
    // 220, which centres it.
    float to = start + cellOffset * length - viewportOffset * ViewportSize();
    if (!loop) {
        to = Math::Clamp(to, 0, ScrollSize());
    } else if (const float lap = LoopLength(); lap > 0) {
        // Takes the shorter way round. With a lap of 100, from 190 to 110 becomes a move to 210:
        // 20 forward instead of 80 back.
        to -= lap * std::round((to - from) / lap);
    }

    // Here `done` runs before this method returns, and the returned handle is empty.
    if (tween == Tween::Immediate || seconds <= 0 || !GetNode()->IsActiveInHierarchy()) {
        MoveContainer(to);
        done.CallIfSet();
        return {};
    }
    const TaskHandle started = jump = StartTask(Glide(from, to, tween, seconds, std::move(done)));
    ReportMotion();
    return started;
}

Task RecyclingList::Glide(float from, float to, Tween tween, float seconds, Delegate<void()> done) {
    for (float elapsed = 0; elapsed < seconds;) {
        co_await NextFrame();
        if (scrollView->IsDragging()) break;
        elapsed += FrameTime::RealDelta();
        // Keeps the scroll view's own speed from moving the content as well.
        scrollView->StopMovement();
        MoveContainer(elapsed < seconds ? Math::LerpUnclamped(from, to, Ease(tween, elapsed / seconds)) : to);
    }
    // Cleared before `done` runs, since that may start another jump, whose handle must neither be
    // stopped by mistake nor be overwritten here.
    jump = nullptr;
    done.CallIfSet();
}

void RecyclingList::OnScrollViewMoved(Vector2 normalizedPosition) {
    if (needsReload) return;
    // The scroll view has already moved the container; this wraps the position and brings the
    // cells up to date before listeners hear of it.
    MoveContainer(ScrollPosition());
    scrolled(*this, normalizedPosition, ScrollPosition());
}

void RecyclingList::OnFrame() {
    if (needsReload) ReloadData();
    ReportMotion();
    if (!snapping) return;
    if (scrollView->IsDragging()) {
        // A drag arms the snap, which waits until the released list has slowed down.
        // JumpToDataIndex disarms it, so each drag snaps at most once.
        needsSnap = true;
    } else if (needsSnap && std::abs(LinearVelocity()) < SnapBelowSpeed && !cellOffsets.IsEmpty()) {
        Snap();
    }
}

void RecyclingList::Snap() {
    const int dataIndex = CellIndexAt(ScrollPosition() + ViewportSize() / 2) % DataCount();
    JumpToDataIndex(dataIndex, 0.5f, 0.5f, false, Tween::EaseOutQuad, SnapSeconds,
                    {this, [this, dataIndex] { snapped(*this, dataIndex); }});
}

// Listeners hear of changes only. A jump that was stopped elsewhere is noticed here in the next
// frame.
void RecyclingList::ReportMotion() {
    const bool moves = LinearVelocity() != 0;
    if (moves != std::exchange(isScrolling, moves)) scrollingChanged(*this, moves);
    if (IsTweening() != std::exchange(wasTweening, IsTweening())) tweeningChanged(*this, wasTweening);
}

}
