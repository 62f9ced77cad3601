#include "widgets/toolkit/layout/aligned_box.h"

#include "foundation/scene/rect_transform_extension.h"
#include "foundation/scene/visibility.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(AlignedBox, layout, direction, align, alignBase, alignOffset, spacing, Optional(elems), autoFit,
                   bestFit, autoVisible);

Vector2 AlignedBox::Size() const { return GetNode() ? Placement().Size() : Vector2(); }

float AlignedBox::Length() const { return Size()[Axis()]; }

void AlignedBox::SetLength(float value) {
    IsHorizontal() ? RectTransformExtension::SetWidth(GetTransform(), value)
                   : RectTransformExtension::SetHeight(GetTransform(), value);
}

int AlignedBox::FindElement(const Ref<UICache>& element) const {
    if (!element) return -1;
    return elems.FindIndex([&](const Ref<UICache>& each) { return each.Get() == element.Get(); });
}

int AlignedBox::FindElement(const Handle<Node>& node) const {
    return elems.FindIndex([&](const Ref<UICache>& each) { return each && each->GameObject() == node; });
}

int AlignedBox::FindElement(const Handle<Transform>& transform) const {
    return elems.FindIndex([&](const Ref<UICache>& each) { return each && each->CachedTransform() == transform; });
}

bool AlignedBox::AddElement(const Ref<UICache>& element) {
    if (ContainsElement(element)) return false;
    elems.Add(element);
    return true;
}

bool AlignedBox::InsertElement(int index, const Ref<UICache>& element) {
    if (ContainsElement(element)) return false;
    index = std::max(index, 0);
    index < ElementsCount() ? elems.Insert(index, element) : elems.Add(element);
    return true;
}

bool AlignedBox::RemoveElementAt(int index) {
    if (!IsAvailableElemIndex(index)) return false;
    elems.RemoveAt(index);
    return true;
}

void AlignedBox::SetAnchor(const Handle<RectTransform>& rect, float value) const {
    if (!rect) return;
    const int axis = Axis();
    Vector2 pivot = rect->Pivot(), min = rect->AnchorMin(), max = rect->AnchorMax();
    pivot[axis] = min[axis] = max[axis] = value;
    rect->SetPivot(pivot);
    rect->SetAnchors(min, max);
}

void AlignedBox::ShowElems(int count, bool show) {
    count = std::min(count, ElementsCount());
    for (int i = 0; i < count; ++i) ShowElement(IsForward() ? i : count - 1 - i, show);
}

void AlignedBox::ShowElement(int index, bool show) {
    const Ref<UICache> element = GetElement(index);
    if (!UICache::IsUsable(element)) return;
    show ? LumoExtension::ShowTransformVer2(element->CachedTransform())
         : LumoExtension::HideTransformVer2(element->CachedTransform());
}

void AlignedBox::UpdateAlignmentAndLayout(const Handle<AlignedBox>& box,
                                          const List<Handle<LayoutController>>& layouts) {
    for (int axis : {0, 1}) {
        for (const auto& controller : layouts) {
            if (controller) controller->Arrange(axis);
        }
    }
    if (box) box->UpdateAlignment();
}

float AlignedBox::ActualLength() const {
    const int count = Count();
    if (count < 1) return 0;
    float length = 0;
    for (int i = 0; i < count; ++i) length += ActualLengthOfElemnt(i);
    // The last element drops out with its gap.
    return length - ActualLengthOfElemnt(count - 1);
}

float AlignedBox::GetLengthAt(int index) const {
    const Ref<UICache> element = GetElement(index);
    if (!element || !element->CachedRectTransform()) return 0;
    return element->CachedRectTransform()->Size()[Axis()];
}

float AlignedBox::UpdateBestFit() {
    const float length = Length();
    const float actual = ActualLength();
    float scale = 1;
    if (bestFit && length > 0 && length < actual) scale = length / actual;
    if (alignBase) alignBase->SetLocalScale({scale, scale, 1});
    return scale;
}

void AlignedBox::UpdateAlignment() {
    const float actual = ActualLength();
    if (align == ALIGN::Fixed) {
        UpdateBestFit();
        return;
    }
    if (autoFit) SetLength(actual);
    const float scale = UpdateBestFit();
    const float free = Length() - actual * scale;
    const float place = align == ALIGN::LeftOrBottom ? -free : align == ALIGN::Center ? -free / 2 : 0;
    if (!alignBase) return;
    alignBase->SetAnchoredPosition((IsHorizontal() ? Vector2(place, 0) : Vector2(0, place)) + alignOffset);
}

void AlignedBox::SetupPositions() {
    if (align == ALIGN::Fixed) return;
    if (alignBase) {
        SetAnchor(alignBase, 1);
        alignBase->SetAnchoredPosition({});
        alignBase->SetSizeDelta({});
    }
    const int axis = Axis();
    for (int n = 0; n < ElementsCount(); ++n) {
        const Ref<UICache> element = elems[IsForward() ? n : ElementsCount() - 1 - n];
        if (!element || !element->CachedRectTransform()) continue;
        const auto& rect = element->CachedRectTransform();
        SetAnchor(rect, 1);
        Vector2 position = rect->AnchoredPosition();
        position[axis] = 0;
        rect->SetAnchoredPosition(position);
    }
}

void AlignedBox::OnEnable() {
    Base::OnEnable();
    if (autoVisible) ShowElems(ElementsCount(), true);
    if (IsEnabled()) OnRebuild();
}

void AlignedBox::OnDisable() {
    if (autoVisible) ShowElems(ElementsCount(), false);
    Base::OnDisable();
}

}
