#pragma once

#include "engine/ui/layout/layout_source.h"
#include "widgets/managed_ui_component.h"
#include "widgets/toolkit/graphics/ui_cache.h"

namespace Extension::Lumo3D::UI {

/// Lines up UI nodes along one axis and aligns the row inside its own rectangle: to the left or bottom, the centre, or
/// the right or top; it can also size itself to the row or shrink the row to fit. The elements live under one
/// container, `alignBase`, which is anchored at the box's right or top edge: the row runs from there towards negative
/// coordinates, and aligning moves and scales the container.
///
///     <RectBox layout="Horizontal" align="Center" spacing="12" elems="row/*"><Node name="row" stretch="all">...
class AlignedBox : public ManagedUIComponent {
    COMPONENT(AlignedBox, ManagedUIComponent);

public:
    enum class Layout { Horizontal, Vertical };
    enum class Direction { Forward, Backward };
    enum class ALIGN { LeftOrBottom, Center, RightOrTop, Fixed };

    bool IsHorizontal() const { return layout == Layout::Horizontal; }
    bool IsForward() const { return direction == Direction::Forward; }
    Vector2 Size() const;
    /// Along the axis. Writing resizes the rectangle around its pivot.
    float Length() const;
    void SetLength(float value);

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

    const List<Ref<UICache>>& Elements() const { return elems; }
    int ElementsCount() const { return elems.Count(); }
    /// Empty outside the list.
    Ref<UICache> GetElement(int index) const { return elems.GetOrDefault(index); }
    Ref<UICache> operator[](int index) const { return GetElement(index); }
    bool IsAvailableElemIndex(int index) const { return elems.HasIndex(index); }
    /// -1 when it is not there.
    int FindElement(const Ref<UICache>& element) const;
    int FindElement(const Handle<Node>& node) const;
    int FindElement(const Handle<Transform>& transform) const;
    bool ContainsElement(const Ref<UICache>& element) const { return FindElement(element) != -1; }
    bool ContainsElement(const Handle<Node>& node) const { return FindElement(node) != -1; }
    bool ContainsElement(const Handle<Transform>& transform) const { return FindElement(transform) != -1; }
    /// False when the element is there already.
    bool AddElement(const Ref<UICache>& element);
    /// A negative index is the front, one past the end the back.
    bool InsertElement(int index, const Ref<UICache>& element);
    bool RemoveElement(const Ref<UICache>& element) { return RemoveElementAt(FindElement(element)); }
    bool RemoveElementAt(int index);
    void ClearElements() { elems.Clear(); }

    /// Sets the pivot and both anchors along the axis.
    void SetAnchor(const Handle<RectTransform>& rect, float value) const;
    void SetRightTopAnchor(const Handle<RectTransform>& rect) const { SetAnchor(rect, 1); }
    void SetLeftBottomAnchor(const Handle<RectTransform>& rect) const { SetAnchor(rect, 0); }

    /// The first `count` elements, from the back when Backward. They stay active: they are moved out of view.
    void ShowElems(int count, bool show);
    void ShowElement(int index, bool show);
    void Rebuild() {
        if (IsEnabled()) OnRebuild();
    }

    /// Runs the layout controllers, widths first, then aligns the box.
    static void UpdateAlignmentAndLayout(const Handle<AlignedBox>& box, const List<Handle<LayoutController>>& layouts);

    virtual float ActualLength() const;
    float ActualLengthOfElemnt(int index) const { return GetLengthAt(index) + GetSpacingAt(index); }
    virtual float GetSpacingAt(int /*index*/) const { return spacing; }
    virtual void UpdateAlignment();
    virtual void UpdateAlignmentAt(int /*index*/) {}
    /// The elements that take part.
    virtual int Count() const { return elems.Count(); }
    virtual int AvailableElementCount() const { return Count(); }
    virtual float GetLengthAt(int index) const;
    /// Anchors the container and the elements at the far end, and puts them at 0 along the axis.
    virtual void SetupPositions();

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnRebuild() {}
    /// Applies the shrinking scale, and gives it.
    float UpdateBestFit();
    int Axis() const { return IsHorizontal() ? 0 : 1; }

    Layout layout = Layout::Horizontal;
    Direction direction = Direction::Forward;
    ALIGN align = ALIGN::Center;
    Handle<RectTransform> alignBase;
    Vector2 alignOffset;
    float spacing = 0;
    List<Ref<UICache>> elems;
    bool autoFit = false;
    bool bestFit = false;
    bool autoVisible = false;
};

}
