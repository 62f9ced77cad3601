/*
 * Places the elements that are on one after another while summing their lengths, then lets the
 * base class align the container from that sum. The foldable box runs this layout first and
 * afterwards chooses the states and the marker for a limited number of entries.
 */
#include "widgets/toolkit/layout/rect_box.h"

#include "runtime/format.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(RectBox, minUnitWidth, minUnitHeight, autoAlignment);
REGISTER_COMPONENT(FoldableRectBox, useFold, count, Optional(foldBase), Optional(foldCountText), format);

// States go by position, not by element, and the list only grows here, so removing an element
// leaves the later states where they were.
void RectBox::FillStates() {
    while (elemStates.Count() < ElementsCount()) elemStates.Add(true);
}

void RectBox::SetElemState(int index, bool state) {
    if (!IsAvailableElemIndex(index)) return;
    FillStates();
    elemStates[index] = state;
}

bool RectBox::GetElemState(int index) {
    if (!IsAvailableElemIndex(index)) return false;
    FillStates();
    return elemStates[index];
}

void RectBox::SetElemStateRange(int start, int count, bool state) {
    if (!IsAvailableElemIndex(start)) return;
    FillStates();
    for (int i = start; i < start + count && i < ElementsCount(); ++i) elemStates[i] = state;
}

void RectBox::UpdateAlignment() {
    actualLength = 0;
    const int count = Count();
    // The row grows from the far edge towards negative coordinates, so a forward box places its
    // last element first. Lengths 100 and 50 with spacing 10 put the second at 0 and the first at
    // -60; the sum of 170 less the final gap is 160.
    if (IsForward()) {
        for (int i = count - 1; i >= 0; --i) UpdateAlignmentAt(i);
    } else {
        for (int i = 0; i < count; ++i) UpdateAlignmentAt(i);
    }
    actualLength -= spacing;
    AlignedBox::UpdateAlignment();
}

void RectBox::UpdateAlignmentAt(int index) {
    const Ref<UICache> element = GetElement(index);
    if (!element) return;
    if (!GetElemState(index)) {
        element->SetActive(false);
        return;
    }
    element->SetActive(true);
    const auto& rect = element->CachedRectTransform();
    if (!rect) return;
    Vector2 position = rect->AnchoredPosition();
    position[Axis()] = -actualLength;
    rect->SetAnchoredPosition(position);
    actualLength += GetLengthAt(index) + spacing;
}

float RectBox::GetLengthAt(int index) const {
    const Ref<UICache> element = GetElement(index);
    if (!element || !element->CachedRectTransform()) return 0;
    const auto& rect = element->CachedRectTransform();
    const int axis = Axis();
    const float scaled = rect->Size()[axis] * rect->LocalScale()[axis];
    // The element's own scale counts: 100 wide at scale 0.5 gives 50, which a least width of 80
    // raises to 80.
    return std::max(IsHorizontal() ? minUnitWidth : minUnitHeight, scaled);
}

void RectBox::OnLateFrame() {
    if (autoAlignment) UpdateAlignment();
}

void FoldableRectBox::UpdateAlignment() {
    RectBox::UpdateAlignment();
    // The layout above has already used the states of the previous call, so a changed data count
    // shows in the elements one layout later.
    SetElemStateAll(false);
    count = std::min(count, dataCount);
    count = std::min(count, ElementsCount());
    if (count < 1) return;
    // With 5 places and 8 entries the first 4 are on, and the marker stands for 8 - 5 + 1 = 4.
    SetElemStateRange(0, count - 1, true);
    if (useFold && count < dataCount) {
        if (!foldBase) return;
        foldBase->SetActive(true);
        RectTransform& marker = foldBase->Placement();
        Vector3 position = marker.LocalPosition();
        (IsHorizontal() ? position.x : position.y) = ActualLength();
        if (!IsForward()) position.y = -position.y;
        position.z = 0;
        marker.SetLocalPosition(position);
        if (foldCountText) foldCountText->SetText(Format(format, FoldingCount()));
        return;
    }
    // Without a marker the box has nowhere to show what it folds, so it keeps the last place off.
    if (!foldBase) return;
    SetElemState(count - 1, true);
    foldBase->SetActive(false);
}

}
