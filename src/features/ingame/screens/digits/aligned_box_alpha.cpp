#include "features/ingame/screens/digits/aligned_box_alpha.h"

#include "foundation/scene/rect_transform_extension.h"
#include "foundation/scene/visibility.h"

namespace Program::View::Content::InGame::Unit {

using namespace Extension::Lumo3D;

REGISTER_COMPONENT(AlignedBoxAlpha, layout, direction, align, Optional(alignBase), alignOffset, spacing,
                   Optional(elems), autoFit, bestFit, autoVisible);

void AlignedBoxAlpha::Assign(List<Element>& list) {
    for (const Element& element : list) {
        if (element) element->Assign(element->GameObject());
    }
}

void AlignedBoxAlpha::OnCreate() {
    Base::OnCreate();
    Assign(elems);
}

Vector2 AlignedBoxAlpha::Size() const { return GetNode() ? GetTransform()->Size() : Vector2(); }

void AlignedBoxAlpha::SetLength(float value) {
    IsHorizontal() ? RectTransformExtension::SetWidth(GetTransform(), value)
                   : RectTransformExtension::SetHeight(GetTransform(), value);
}

int AlignedBoxAlpha::FindElement(const Element& element) const {
    if (!element) return -1;
    return elems.FindIndex([&](const Element& each) { return each.Get() == element.Get(); });
}

int AlignedBoxAlpha::FindElement(const Handle<Node>& node) const {
    return elems.FindIndex([&](const Element& each) { return each && each->GameObject() == node; });
}

int AlignedBoxAlpha::FindElement(const Handle<Transform>& transform) const {
    return elems.FindIndex([&](const Element& each) { return each && each->CachedTransform() == transform; });
}

bool AlignedBoxAlpha::AddElement(const Element& element) {
    if (ContainsElement(element)) return false;
    elems.Add(element);
    return true;
}

bool AlignedBoxAlpha::InsertElement(int index, const Element& element) {
    if (ContainsElement(element)) return false;
    index = std::max(index, 0);
    index < ElementsCount() ? elems.Insert(index, element) : elems.Add(element);
    return true;
}

bool AlignedBoxAlpha::RemoveElementAt(int index) {
    if (!IsAvailableElemIndex(index)) return false;
    elems.RemoveAt(index);
    return true;
}

void AlignedBoxAlpha::SetAnchor(const Handle<RectTransform>& rect, float value) const {
    if (!rect) return;
    const int axis = Axis();
    Vector2 pivot = rect->Pivot(), min = rect->AnchorMin(), max = rect->AnchorMax();
    pivot[axis] = min[axis] = max[axis] = value;
    rect->SetPivot(pivot);
    rect->SetAnchors(min, max);
}

void AlignedBoxAlpha::ShowElems(int count, bool show) {
    count = std::min(count, ElementsCount());
    for (int i = 0; i < count; ++i) ShowElement(IsForward() ? i : count - 1 - i, show);
}

void AlignedBoxAlpha::ShowElement(int index, bool show) {
    const Element element = GetElement(index);
    if (!UICache::IsUsable(element)) return;
    show ? LumoExtension::ShowTransformVer2(element->CachedTransform())
         : LumoExtension::HideTransformVer2(element->CachedTransform());
}

void AlignedBoxAlpha::UpdateAlignmentAndLayout(const Handle<AlignedBoxAlpha>& box,
                                               const List<Handle<LayoutController>>& layouts) {
    for (int axis : {0, 1}) {
        for (const auto& controller : layouts) {
            if (controller) controller->Arrange(axis);
        }
    }
    if (box) box->UpdateAlignment();
}

float AlignedBoxAlpha::ActualLength() const {
    const int count = Count();
    if (count < 1) return 0;
    float length = 0;
    for (int i = 0; i < count; ++i) length += ActualLengthOfElemnt(i);
    // The last element counts neither its length nor its gap.
    return length - ActualLengthOfElemnt(count - 1);
}

float AlignedBoxAlpha::GetLengthAt(int index) const {
    const Element element = GetElement(index);
    if (!element || !element->CachedRectTransform()) return 0;
    return element->CachedRectTransform()->Size()[Axis()];
}

float AlignedBoxAlpha::UpdateBestFit() {
    const float length = Length();
    const float actual = ActualLength();
    float scale = 1;
    if (bestFit && length > 0 && length < actual) scale = length / actual;
    if (alignBase) alignBase->SetLocalScale({scale, scale, 1});
    return scale;
}

void AlignedBoxAlpha::UpdateAlignment() {
    const float actual = ActualLength();
    if (align == ALIGN::Fixed) {
        UpdateBestFit();
        return;
    }
    if (autoFit) SetLength(actual);
    const float scale = UpdateBestFit();
    const float free = Length() - actual * scale;
    const float offset = align == ALIGN::LeftOrBottom ? -free : align == ALIGN::Center ? -free / 2 : 0;
    if (!alignBase) return;
    alignBase->SetAnchoredPosition((IsHorizontal() ? Vector2(offset, 0) : Vector2(0, offset)) + alignOffset);
}

void AlignedBoxAlpha::SetupPositions() {
    if (align == ALIGN::Fixed) return;
    if (alignBase) {
        SetAnchor(alignBase, 1);
        alignBase->SetAnchoredPosition({});
        alignBase->SetSizeDelta({});
    }
    const int axis = Axis();
    for (int n = 0; n < ElementsCount(); ++n) {
        const Element& element = elems[IsForward() ? n : ElementsCount() - 1 - n];
        if (!element || !element->CachedRectTransform()) continue;
        const auto& rect = element->CachedRectTransform();
        SetAnchor(rect, 1);
        Vector2 position = rect->AnchoredPosition();
        position[axis] = 0;
        rect->SetAnchoredPosition(position);
    }
}

void AlignedBoxAlpha::OnEnable() {
    Base::OnEnable();
    if (autoVisible) ShowElems(ElementsCount(), true);
    if (IsEnabled()) OnRebuild();
}

void AlignedBoxAlpha::OnDisable() {
    if (autoVisible) ShowElems(ElementsCount(), false);
    Base::OnDisable();
}

}
