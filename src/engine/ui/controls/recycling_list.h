#pragma once

#include "engine/ui/controls/list_cell.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/padding.h"

namespace Engine {

class LayoutElement;
class LinearLayoutGroup;
class RecyclingList;

/// What a RecyclingList shows. Whoever implements it is an Object.
class ListSource {
public:
    virtual int GetNumberOfCells(RecyclingList& list) = 0;
    /// The cell's length along the scroll axis.
    virtual float GetCellViewSize(RecyclingList& list, int dataIndex) = 0;
    /// Takes a cell from `list.GetCellView(template)`, fills it and gives it back.
    virtual Handle<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) = 0;

protected:
    ~ListSource() = default;
};

/// A scrolled list of any length that only has views for the cells on screen. It shares its node with a ScrollView,
/// whose content it makes itself: a container in which a layout group stacks the shown cells between two spacers that
/// stand for all the others.
///
/// It asks for every length at a reload and keeps them. Before it asks its source for cells, or jumps, it makes sure
/// that the source still has the number of cells that it keeps lengths for: a source whose rows changed in number
/// without a reload, as when a closing page lets go of them while the list still moves, is read again where the list
/// stands, so that the list never asks for a row that is gone.
///
/// Positions count from the start of the list, the top or the left, and include the padding.
class RecyclingList : public Component {
    COMPONENT(RecyclingList, Component);

public:
    enum class Direction { Vertical, Horizontal };
    enum class Tween { Immediate, Linear, EaseOutQuad, EaseOutQuart, EaseInOutBack };
    enum class CellEdge { Before, After };

    Ref<ListSource> Source() const { return source; }
    /// The list reloads in its next frame, unless it is reloaded before.
    void SetSource(Ref<ListSource> value);

    Handle<ScrollView> GetScrollView() const { return scrollView; }
    Direction ScrollDirection() const { return direction; }
    /// 0 for a horizontal list and 1 for a vertical one.
    int Axis() const { return direction == Direction::Horizontal ? 0 : 1; }
    float Spacing() const { return spacing; }
    const Padding& GetPadding() const { return padding; }
    /// The container's length follows at the next reload.
    void SetPadding(const Padding& value);
    /// Whether the first cell comes again after the last.
    bool Loops() const { return loop; }

    /// Asks the source anew and shows the list at this share of its scroll size.
    void ReloadData(float normalizedPosition = 0);
    void RefreshActiveCellViews();
    /// Stops its motion and destroys the shown and the recycled cells; it reads its source again in its next frame.
    void ClearAll();

    /// For the source: a recycled copy of the template, or a new one, already awake.
    Handle<ListCell> GetCellView(const Handle<ListCell>& cellTemplate);

    /// What the source answers now; 0 without one.
    int NumberOfCells();
    /// In data order.
    const List<Handle<ListCell>>& ActiveCells() const { return activeCells; }
    /// Of the first and the last shown cell; 0 when none is shown.
    int StartDataIndex() const;
    int EndDataIndex() const;

    float ViewportSize() const;
    /// How far the list can scroll; never negative.
    float ScrollSize() const;
    /// It leaves 0..ScrollSize while the list is pulled past an end, but cannot be set outside.
    float ScrollPosition() const;
    void SetScrollPosition(float position);
    float GetScrollPositionForDataIndex(int dataIndex, CellEdge edge = CellEdge::Before) const;

    Vector2 Velocity() const { return scrollView->Velocity(); }
    float LinearVelocity() const { return Velocity()[Axis()]; }
    bool IsScrolling() const { return isScrolling; }
    bool IsTweening() const { return bool(jump); }

    /// Brings the point `cellOffset` of a cell (0 its start, 1 its end, with or without the spacing after it) to the
    /// point `viewportOffset` of the viewport. A jump that is replaced, or stopped through its handle, never calls
    /// `done`; a drag ends it early and does.
    TaskHandle JumpToDataIndex(int dataIndex, float viewportOffset = 0, float cellOffset = 0, bool useSpacing = true,
                               Tween tween = Tween::Immediate, float seconds = 0, Delegate<void()> done = {});

    /// With the scroll view's normalised position and the scroll position.
    Listeners<void(RecyclingList&, Vector2, float)>& OnScrolled() { return scrolled; }
    Listeners<void(RecyclingList&, bool)>& OnScrollingChanged() { return scrollingChanged; }
    Listeners<void(RecyclingList&, bool)>& OnTweeningChanged() { return tweeningChanged; }
    /// With the data index that a snapping list came to rest on.
    Listeners<void(RecyclingList&, int)>& OnSnapped() { return snapped; }
    /// A cell came on screen or left it; its `active` tells which.
    Listeners<void(ListCell&)>& OnCellVisibilityChanged() { return cellVisibilityChanged; }

    void OnCreate() override { Build(); }
    void OnFrame() override;
    void OnRelease() override;

protected:
    enum class ListEnd { First, Last };

    /// Makes the shown cells those at the scroll position.
    virtual void ResetVisibleCellViews();
    void RecycleAllCells();
    /// Rebuilds the tables, the container and the shown cells from the source.
    void Resize(bool keepPosition);
    /// Leaves the spacers as they are. False when no cell was added, because the list had to read its source again
    /// first or was reloaded while the source filled the cell: what was shown is then no longer.
    bool AddCellView(int cellIndex, ListEnd end);
    /// Reads the source again when a reload is due or its number of cells is no longer the one that the lengths were
    /// taken for, where the list stands; gives whether it did.
    bool CatchUpWithSource();
    void RebuildCellSizes();
    void CalculateCellOffsets();

    Handle<RectTransform> container;
    Handle<LinearLayoutGroup> layoutGroup;
    /// Their least size holds the place of the cells that are not shown.
    Handle<LayoutElement> leadingSpacer;
    Handle<LayoutElement> trailingSpacer;
    List<float> cellSizes;
    /// Where each cell ends, not counting the padding.
    List<float> cellOffsets;

private:
    /// A looping list holds its data this many times, and stays in the middle copy.
    static constexpr int LoopCopies = 3;

    void Build();
    Handle<LayoutElement> MakeSpacer(std::string name);
    void Recycle(const Handle<ListCell>& cell);
    void ArrangeCells();
    void FitContainer();
    void MoveContainer(float position);
    void OnScrollViewMoved(Vector2 normalizedPosition);

    int DataCount() const { return cellSizes.Count() / (loop ? LoopCopies : 1); }
    float CellStart(int cellIndex) const;
    int CellIndexAt(float position) const;
    float LoopLength() const;
    float Wrapped(float position) const;

    Task Glide(float from, float to, Tween tween, float seconds, Delegate<void()> done);
    void ReportMotion();
    void Snap();

    Handle<ScrollView> scrollView;
    Direction direction = Direction::Vertical;
    float spacing = 0;
    Padding padding;
    bool loop = false;
    /// Whether a drag comes to rest with a cell in the middle of the viewport.
    bool snapping = false;

    Ref<ListSource> source;
    List<Handle<ListCell>> activeCells;
    List<Handle<ListCell>> recycledCells;
    TaskHandle jump;
    bool needsReload = false;
    /// While the source is read again, so that a source that keeps changing cannot start it over and over.
    bool catchingUp = false;
    bool needsSnap = false;
    bool isScrolling = false;
    bool wasTweening = false;
    /// Rises when all cells are taken back, which a source or a listener may cause while cells are being added.
    int generation = 0;

    Listeners<void(RecyclingList&, Vector2, float)> scrolled;
    Listeners<void(RecyclingList&, bool)> scrollingChanged;
    Listeners<void(RecyclingList&, bool)> tweeningChanged;
    Listeners<void(RecyclingList&, int)> snapped;
    Listeners<void(ListCell&)> cellVisibilityChanged;
};

}
