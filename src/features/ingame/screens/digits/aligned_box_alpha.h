#pragma once

#include "engine/ui/layout/layout_source.h"
#include "features/ingame/screens/units/ui_cache_alpha.h"
#include "widgets/managed_ui_component.h"

namespace Program::View::Content::InGame::Unit {

/// A row (or column) of nodes that come and go by alpha, laid out from the box's right (or top) edge towards negative
/// coordinates and aligned inside the box, shrunk to fit when asked. The elements live under `alignBase`, which
/// aligning moves and scales; nothing is ever switched off, so showing and hiding costs no layout.
class AlignedBoxAlpha : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(AlignedBoxAlpha, ManagedUIComponent);

public:
    enum class Layout { Horizontal, Vertical };
    enum class Direction { Forward, Backward };
    enum class ALIGN { LeftOrBottom, Center, RightOrTop, Fixed };
    using Element = Ref<UICacheAlpha>;

    bool IsHorizontal() const { return layout == Layout::Horizontal; }
    bool IsForward() const { return direction == Direction::Forward; }
    Vector2 Size() const;
    float Length() const { return Size()[Axis()]; }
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

    const List<Element>& Elements() const { return elems; }
    int ElementsCount() const { return elems.Count(); }
    /// Empty outside the list.
    Element GetElement(int index) const { return elems.GetOrDefault(index); }
    Element operator[](int index) const { return GetElement(index); }
    bool IsAvailableElemIndex(int index) const { return elems.HasIndex(index); }
    /// -1 when it is not there.
    int FindElement(const Element& element) const;
    int FindElement(const Handle<Node>& node) const;
    int FindElement(const Handle<Transform>& transform) const;
    bool ContainsElement(const Element& element) const { return FindElement(element) != -1; }
    bool ContainsElement(const Handle<Node>& node) const { return FindElement(node) != -1; }
    bool ContainsElement(const Handle<Transform>& transform) const { return FindElement(transform) != -1; }
    /// None of these lays the box out again. False when the element is there already, or the index is outside.
    bool AddElement(const Element& element);
    bool InsertElement(int index, const Element& element);
    bool RemoveElement(const Element& element) { return RemoveElementAt(FindElement(element)); }
    bool RemoveElementAt(int index);
    void ClearElements() { elems.Clear(); }

    /// Pivot and both anchors along the axis; the other axis keeps its values.
    void SetAnchor(const Handle<RectTransform>& rect, float value) const;
    void SetRightTopAnchor(const Handle<RectTransform>& rect) const { SetAnchor(rect, 1); }
    void SetLeftBottomAnchor(const Handle<RectTransform>& rect) const { SetAnchor(rect, 0); }
    void ShowElems(int count, bool show);
    /// Hiding moves the node far away; it stays active.
    void ShowElement(int index, bool show);
    void Rebuild() {
        if (IsEnabled()) OnRebuild();
    }
    static void UpdateAlignmentAndLayout(const Handle<AlignedBoxAlpha>& box,
                                         const List<Handle<LayoutController>>& layouts);

    virtual float ActualLength() const;
    float ActualLengthOfElemnt(int index) const { return GetLengthAt(index) + GetSpacingAt(index); }
    virtual float GetSpacingAt(int /*index*/) const { return spacing; }
    virtual void UpdateAlignment();
    virtual void UpdateAlignmentAt(int /*index*/) {}
    virtual int Count() const { return elems.Count(); }
    virtual int AvailableElementCount() const { return Count(); }
    virtual float GetLengthAt(int index) const;
    virtual void SetupPositions();
    /// Gives the scale used.
    float UpdateBestFit();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnRebuild() {}
    int Axis() const { return IsHorizontal() ? 0 : 1; }
    /// Elements bound from a file take their canvas groups, and start hidden.
    static void Assign(List<Element>& list);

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

}
