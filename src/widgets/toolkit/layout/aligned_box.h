#pragma once

#include <algorithm>

#include "engine/ui/layout/layout_source.h"
#include "foundation/scene/rect_transform_extension.h"
#include "foundation/scene/visibility.h"
#include "widgets/managed_ui_component.h"
#include "widgets/toolkit/graphics/ui_cache.h"

namespace Extension::Lumo3D::UI {

/// The settings every aligned row shares, whatever its elements are.
struct AlignedBoxSettings {
    enum class Layout { Horizontal, Vertical };
    enum class Direction { Forward, Backward };
    enum class ALIGN { LeftOrBottom, Center, RightOrTop, Fixed };
};

/// Lines up UI nodes along one axis and aligns the row inside its own rectangle: to the left or bottom, the centre, or
/// the right or top; it can also size itself to the row or shrink the row to fit. The elements live under one
/// container, `alignBase`, which is anchored at the box's right or top edge: the row runs from there towards negative
/// coordinates, and aligning moves and scales the container.
///
/// `Cache` is the elements' node cache. The one thing left to a concrete box is how a number box above it shows and
/// hides its elements: `IsShown` and `SetShown`, which a box over another cache hides with its own pair. The concrete
/// box registers the fields, so that each can say which are optional.
template <class Cache>
class AlignedBoxOf : public ManagedUIComponent, public AlignedBoxSettings {
public:
    using Element = Ref<Cache>;

    /// The switch between shown and hidden: the node's own active flag.
    static bool IsShown(const Element& element) { return element->IsActivated(); }
    static void SetShown(const Element& element, bool shown) { element->SetActive(shown); }

    bool IsHorizontal() const { return layout == Layout::Horizontal; }
    bool IsForward() const { return direction == Direction::Forward; }
    Vector2 Size() const { return GetNode() ? Placement().Size() : Vector2(); }
    /// Along the axis. Writing resizes the rectangle around its pivot.
    float Length() const { return Size()[Axis()]; }
    void SetLength(float value) {
        IsHorizontal() ? RectTransformExtension::SetWidth(GetTransform(), value)
                       : RectTransformExtension::SetHeight(GetTransform(), value);
    }

    ALIGN Align() const { return align; }
    void SetAlign(ALIGN value) { align = value; }
    const Handle<RectTransform>& AlignBase() const { return alignBase; }
    Vector2 AlignOffset() const { return alignOffset; }
    void SetAlignOffset(Vector2 value) { alignOffset = value; }
    float Spacing() const { return spacing; }
    bool AutoFit() const { return autoFit; }
    void SetAutoFit(bool value) { autoFit = value; }
    bool BestFit() const { return bestFit; }
    void SetBestFit(bool value) { bestFit = value; }
    bool AutoVisible() const { return autoVisible; }
    void SetAutoVisible(bool value) { autoVisible = value; }

    const List<Element>& Elements() const { return elems; }
    int ElementsCount() const { return elems.Count(); }
    /// Empty outside the list.
    Element GetElement(int index) const { return elems.GetOrDefault(index); }
    Element operator[](int index) const { return GetElement(index); }
    bool IsAvailableElemIndex(int index) const { return elems.HasIndex(index); }
    /// -1 when it is not there.
    int FindElement(const Element& element) const {
        if (!element) return -1;
        return elems.FindIndex([&](const Element& each) { return each.Get() == element.Get(); });
    }
    int FindElement(const Handle<Node>& node) const {
        return elems.FindIndex([&](const Element& each) { return each && each->GameObject() == node; });
    }
    int FindElement(const Handle<Transform>& transform) const {
        return elems.FindIndex([&](const Element& each) { return each && each->CachedTransform() == transform; });
    }
    bool ContainsElement(const Element& element) const { return FindElement(element) != -1; }
    bool ContainsElement(const Handle<Node>& node) const { return FindElement(node) != -1; }
    bool ContainsElement(const Handle<Transform>& transform) const { return FindElement(transform) != -1; }
    /// None of these lays the box out again. False when the element is there already.
    bool AddElement(const Element& element) {
        if (ContainsElement(element)) return false;
        elems.Add(element);
        return true;
    }
    /// A negative index is the front, one past the end the back.
    bool InsertElement(int index, const Element& element) {
        if (ContainsElement(element)) return false;
        index = std::max(index, 0);
        index < ElementsCount() ? elems.Insert(index, element) : elems.Add(element);
        return true;
    }
    bool RemoveElement(const Element& element) { return RemoveElementAt(FindElement(element)); }
    bool RemoveElementAt(int index) {
        if (!IsAvailableElemIndex(index)) return false;
        elems.RemoveAt(index);
        return true;
    }
    void ClearElements() { elems.Clear(); }

    /// Sets the pivot and both anchors along the axis; the other axis keeps its values.
    void SetAnchor(const Handle<RectTransform>& rect, float value) const {
        if (!rect) return;
        const int axis = Axis();
        Vector2 pivot = rect->Pivot(), min = rect->AnchorMin(), max = rect->AnchorMax();
        pivot[axis] = min[axis] = max[axis] = value;
        rect->SetPivot(pivot);
        rect->SetAnchors(min, max);
    }
    void SetRightTopAnchor(const Handle<RectTransform>& rect) const { SetAnchor(rect, 1); }
    void SetLeftBottomAnchor(const Handle<RectTransform>& rect) const { SetAnchor(rect, 0); }

    /// The first `count` elements, from the back when Backward. They stay active: they are moved out of view.
    void ShowElems(int count, bool show) {
        count = std::min(count, ElementsCount());
        for (int i = 0; i < count; ++i) ShowElement(IsForward() ? i : count - 1 - i, show);
    }
    void ShowElement(int index, bool show) {
        const Element element = GetElement(index);
        if (!UICache::IsUsable(element)) return;
        show ? LumoExtension::ShowTransformVer2(element->CachedTransform())
             : LumoExtension::HideTransformVer2(element->CachedTransform());
    }
    void Rebuild() {
        if (IsEnabled()) OnRebuild();
    }

    /// Runs the layout controllers, widths first, then aligns the box.
    static void UpdateAlignmentAndLayout(const Handle<AlignedBoxOf>& box,
                                         const List<Handle<LayoutController>>& layouts) {
        for (int axis : {0, 1}) {
            for (const auto& controller : layouts) {
                if (controller) controller->Arrange(axis);
            }
        }
        if (box) box->UpdateAlignment();
    }

    virtual float ActualLength() const {
        const int count = Count();
        if (count < 1) return 0;
        float length = 0;
        for (int i = 0; i < count; ++i) length += ActualLengthOfElemnt(i);
        // The last element drops out with its gap.
        return length - ActualLengthOfElemnt(count - 1);
    }
    float ActualLengthOfElemnt(int index) const { return GetLengthAt(index) + GetSpacingAt(index); }
    virtual float GetSpacingAt(int /*index*/) const { return spacing; }
    virtual void UpdateAlignment() {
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
    virtual void UpdateAlignmentAt(int /*index*/) {}
    /// The elements that take part.
    virtual int Count() const { return elems.Count(); }
    virtual int AvailableElementCount() const { return Count(); }
    virtual float GetLengthAt(int index) const {
        const Element element = GetElement(index);
        if (!element || !element->CachedRectTransform()) return 0;
        return element->CachedRectTransform()->Size()[Axis()];
    }
    /// Anchors the container and the elements at the far end, and puts them at 0 along the axis.
    virtual void SetupPositions() {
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
    /// Applies the shrinking scale, and gives it.
    float UpdateBestFit() {
        const float length = Length();
        const float actual = ActualLength();
        float scale = 1;
        if (bestFit && length > 0 && length < actual) scale = length / actual;
        if (alignBase) alignBase->SetLocalScale({scale, scale, 1});
        return scale;
    }

    void OnEnable() override {
        ManagedUIComponent::OnEnable();
        if (autoVisible) ShowElems(ElementsCount(), true);
        if (IsEnabled()) OnRebuild();
    }
    void OnDisable() override {
        if (autoVisible) ShowElems(ElementsCount(), false);
        ManagedUIComponent::OnDisable();
    }

protected:
    virtual void OnRebuild() {}
    int Axis() const { return IsHorizontal() ? 0 : 1; }

    Layout layout = Layout::Horizontal;
    Direction direction = Direction::Forward;
    ALIGN align = ALIGN::Center;
    Handle<RectTransform> alignBase;
    Vector2 alignOffset;
    float spacing = 0;
    List<Element> elems;
    bool autoFit = false;
    bool bestFit = false;
    bool autoVisible = false;
};

///     <RectBox layout="Horizontal" align="Center" spacing="12" elems="row/*"><Node name="row" stretch="all">...
class AlignedBox : public AlignedBoxOf<UICache> {
    COMPONENT(AlignedBox, AlignedBoxOf<UICache>);
};

}
