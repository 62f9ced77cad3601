#pragma once

#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/padding.h"
#include "foundation/curves/interpolator.h"
#include "view/base/base_view.h"

namespace DynamicGridUI::Scroller {

using namespace Engine;
using Extension::Lumo3D::Interpolator;
using Program::View::EventHandler;
using Program::View::EventKey;

class DynamicGridLayout;

/// One item of a grid. The caller owns it; it carries the cell it had before the last sort and the one it has now.
class DynamicGridBaseViewData : public Object {
public:
    int GridIndex_Prev = -1;
    int GridIndex_Current = -1;
};

/// The base of the views that a grid binds to its items.
class DynamicGridBaseView : public Program::View::BaseView {
    COMPONENT(DynamicGridBaseView, Program::View::BaseView);

public:
    int GridIndex() const { return gridIndex; }
    void SetGridIndex(int value) {
        gridIndex = value;
        OnChangeIndex();
    }
    /// The grid whose cells the view's own moves go to; the grid never sets it.
    Handle<DynamicGridLayout> Layout() const { return layout; }
    void SetLayout(const Handle<DynamicGridLayout>& value) { layout = value; }

    virtual void OnChangeIndex() {}
    /// Subclasses call this first, then fill the view.
    virtual void SetView(const Ref<DynamicGridBaseViewData>& viewData) { gridIndex = viewData->GridIndex_Current; }
    virtual void SetImmediateCellPosition() { SetImmediateCellPosition(gridIndex); }
    virtual void SetImmediateCellPosition(int index);
    virtual void SetDynamicCellPosition() { SetDynamicCellPosition(gridIndex); }
    /// Slides to the cell over the grid's move time.
    virtual void SetDynamicCellPosition(int index);

private:
    Task Slide(Vector2 finish, float duration);

    int gridIndex = -1;
    Handle<DynamicGridLayout> layout;
};

/// A long list of items shown as a grid of equal cells in a scroll view, with views only for the cells near the
/// viewport: views that scroll out go back to a pool and come back for the items that scroll in. It can re-sort its
/// items and slide the views from their old cells to their new ones.
///
/// Positions are those of a cell's upper left corner from the upper left corner of `contents`, y up.
class DynamicGridLayout : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(DynamicGridLayout, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    enum class Event { Resize, UpdateViews };
    enum class StartCornerMode { UpperLeft, UpperRight, LowerLeft, LowerRigh };
    /// Horizontal fills rows and scrolls vertically; Vertical fills columns and scrolls sideways.
    enum class StartAxisMode { Horizontal, Vertical };
    enum class AlignmentMode {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class AlignHorizontal { Left, Center, Right };
    enum class AlignVertical { Upper, Middle, Lower };
    enum class UpdateType { None, Immediate, Dynamic, ImmediateLayout, DynamicLayout };
    enum class UpdateIndexType { Current, Prev, Both };

    struct LayoutDatas {
        Vector2 FirstPoint;
        float Width = 0;
        float Height = 0;
        int RowCount = 0;
        int ColCount = 0;
        float RowWidth = 0;
        float ColHeight = 0;
        bool IsUpper = false;
        bool IsRight = false;
        float FinishCellWidth = 0;
        float FinishCellHeight = 0;
    };

    using Item = Ref<DynamicGridBaseViewData>;

    /// One view's slide from the old cell of its item to the new one.
    struct ViewDynamicData {
        Item ViewData;
        Handle<RectTransform> Trans;
        Vector2 Start;
        Vector2 Finish;
    };
    using Comparison = std::function<bool(const Item&, const Item&)>;

    Handle<ScrollView> Scroll() const { return scroll; }
    Handle<RectTransform> Contents() const { return contents; }
    Handle<DynamicGridBaseView> ViewObject() const { return viewObject; }
    /// The list object is replaced by each ResetReferenceData.
    Ref<List<Item>> Datas() const { return datas; }
    const List<Vector2>& ViewPositions() const { return viewPositions; }
    const List<Handle<DynamicGridBaseView>>& ActiveList() const { return activeList; }
    const List<Handle<DynamicGridBaseView>>& DeactiveList() const { return deactiveList; }

    const Padding& GetPadding() const { return padding; }
    void SetPadding(const Padding& value) { padding = value; }
    Vector2 CellSize() const { return cellSize; }
    void SetCellSize(Vector2 value) { cellSize = value; }
    Vector2 Spacing() const { return spacing; }
    void SetSpacing(Vector2 value) { spacing = value; }
    StartCornerMode StartCorner() const { return startCorner; }
    void SetStartCorner(StartCornerMode value) { startCorner = value; }
    StartAxisMode StartAxis() const { return startAxis; }
    void SetStartAxis(StartAxisMode value) { startAxis = value; }
    AlignmentMode ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(AlignmentMode value) { childAlignment = value; }
    const Interpolator& Interpolate() const { return interpolate; }
    void SetInterpolate(const Interpolator& value) { interpolate = value; }
    int MinPoolingCount() const { return minPoolingCount; }
    void SetMinPoolingCount(int value) { minPoolingCount = value; }
    int OverActiveLineCount() const { return overActiveLineCount; }
    void SetOverActiveLineCount(int value) { overActiveLineCount = value; }
    float MoveTime() const { return moveTime; }
    void SetMoveTime(float value) { moveTime = value; }
    bool IsHorizontal() const { return startAxis == StartAxisMode::Horizontal; }
    LayoutDatas LayoutData() const { return layoutData; }

    int DataCount() const { return datas->Count(); }
    int ViewPositionCount() const { return viewPositions.Count(); }
    int ActiveCount() const { return activeList.Count(); }
    int DeactiveCount() const { return deactiveList.Count(); }
    int MaxActiveCount() const { return maxActiveCount; }
    int MinActiveCount() const { return minActiveCount; }
    int FirstActiveIndex() const { return firstActiveIndex; }
    int LastActiveIndex() const { return lastActiveIndex; }
    /// The part of the grid that the viewport shows, from the scroll view's content, y down.
    Rect CurrentActivatedArea() const;

    /// Shows these items in this order. The list that the grid held is emptied. Views bound past the last of the new
    /// items go back to the pool at once; the others are bound to the new items by the layout.
    void ResetReferenceData(List<Item> items, bool updateLayout);
    void Sort(const Comparison& less, UpdateType updateType);
    /// Binds the views at once, or slides them from the items' old cells.
    void UpdateLayout(bool dynamic);
    void UpdateLayoutImmediate() { UpdateLayout(false); }
    void UpdateLayoutDynamic() { UpdateLayout(true); }
    /// Binds and frees views at the ends of the bound range after a scroll toward later (`isDirect`) or earlier items.
    void RefreshOnMove(bool isDirect);
    void RefreshView(const Item& item);
    /// Puts `newItem` in the cell of `oldItem` and gives it that item's view. By value: the old item may be the
    /// grid's own entry, which this replaces.
    void ChangeView(Item oldItem, Item newItem);
    void OnValueChanged(Vector2 position);

    /// A second handler of a key runs after the first.
    void BindEvent(EventKey key, EventHandler handler);
    void DoEvent(EventKey key, const Any& argument = {}) const;
    /// Removes every handler of the key.
    bool RemoveEvent(EventKey key);
    /// All the key's handlers as one.
    EventHandler FindEvent(EventKey key) const;

    void OnCreate() override;
    void OnDestroy() override;
    void OnRelease() override;

private:
    void CalculateMaxActiveViewCount();
    void CalculateCountFitInArea(const Rect& area, int& rowCount, int& colCount) const;
    Handle<DynamicGridBaseView> CreateView();
    void SetViewData(const Item& item, const Handle<DynamicGridBaseView>& view);
    Handle<DynamicGridBaseView> ActiveView(bool first);
    void DeactiveView(bool first);
    void UpdateLayoutDatas();
    void UpdateStartCorner();
    void UpdateChildAlignment();
    void UpdateViewPositions();
    Vector2 CalculateViewPosition(int index) const;
    void UpdateContentsSize();
    bool IsViewInActivatedArea(int index, const Rect& area) const;
    void UpdateActiveBalance();
    void UpdateImmediateViews();
    void UpdateDynamicViews();
    Task FunctionDynamicViews();
    void UpdateGridIndex(UpdateIndexType type);
    void ClearDirtyActiveMap();
    Item ItemAt(int index) const { return datas->GetOrDefault(index); }

    Handle<ScrollView> scroll;
    Handle<RectTransform> contents;
    Handle<RectTransform> container_Deactive;
    Handle<RectTransform> container_Active;
    Padding padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    StartCornerMode startCorner = StartCornerMode::UpperLeft;
    StartAxisMode startAxis = StartAxisMode::Horizontal;
    AlignmentMode childAlignment = AlignmentMode::UpperLeft;
    float moveTime = 0.3f;
    Interpolator interpolate;
    int minPoolingCount = 0;
    Handle<DynamicGridBaseView> viewObject;
    int overActiveLineCount = 0;
    LayoutDatas layoutData;
    Ref<List<Item>> datas = MakeRef<List<Item>>();
    List<Vector2> viewPositions;
    std::unordered_map<Handle<DynamicGridBaseViewData>, Handle<DynamicGridBaseView>> activeMap;
    List<Handle<DynamicGridBaseView>> activeList;
    List<Handle<DynamicGridBaseView>> deactiveList;
    float velocitySensitive = 7.5f;
    int maxActiveCount = -1;
    int minActiveCount = -1;
    int firstActiveIndex = -1;
    int lastActiveIndex = -1;
    std::map<int32_t, List<EventHandler>> events;
};

}
