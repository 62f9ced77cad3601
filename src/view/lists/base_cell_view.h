#pragma once

#include "engine/ui/controls/list_cell.h"
#include "view/base/event_table.h"
#include "view/lists/view_datas.h"

namespace Program::View::Common {

class BaseCellView;
class ListController;

/// Fills one cell from its rows. The list controller that hands the cell out sets itself here each time.
class CellController : public Object {
public:
    explicit CellController(const Handle<BaseCellView>& cellView) : cellView(cellView) {}

    Handle<BaseCellView> CellView() const { return cellView; }
    template <class T>
    Handle<T> ToCellView() const {
        return cellView.As<T>();
    }
    /// How many rows one cell shows.
    virtual int Count() const { return 1; }
    void SetListController(const Handle<ListController>& value) { listController = value; }
    Handle<ListController> GetListController() const { return listController; }
    template <class T>
    Handle<T> ToListController() const {
        return listController.As<T>();
    }
    virtual void RefreshCellView() = 0;

private:
    Handle<BaseCellView> cellView;
    Handle<ListController> listController;
};

/// The base of the cells of list views. Its events are bound by the list controller at each hand-out, so a recycled
/// cell's bindings are replaced, never piled up.
class BaseCellView : public ListCell, public EventTable {
    COMPONENT(BaseCellView, ListCell);

public:
    using Controller = CellController;

    Handle<RectTransform> CachedRectTransform() const { return GetTransform(); }
    Ref<CellController> GetController() const { return controller; }

    /// The cell's controller as T; a cell not created yet answers with a new one that it does not keep.
    template <class T>
    Ref<T> ToCellController() {
        const Ref<CellController> found = controller ? controller : OnCreateController();
        return found.As<T>();
    }
    /// The list view that handed the cell out, as T.
    template <class T>
    Handle<T> ToListView() const;

    void RefreshCellView() override;

    void OnCreate() override;
    void OnRelease() override;

protected:
    virtual void OnAwake() {}
    virtual Ref<CellController> OnCreateController() = 0;

private:
    Ref<CellController> controller;
};

/// A cell that sets itself from a record, without a controller.
class BaseCellViewSimple : public ListCell, public EventTable {
    COMPONENT(BaseCellViewSimple, ListCell);

public:
    Handle<RectTransform> CachedRectTransform() const { return GetTransform(); }
    Vector2 AnchoredPosition() const { return Placement().AnchoredPosition(); }
    void SetAnchoredPosition(Vector2 value) { Placement().SetAnchoredPosition(value); }
    float Width() const { return Placement().Width(); }
    float Height() const { return Placement().Height(); }

    virtual void SetView(const Ref<CellViewSimpleData>&) {}

    void OnCreate() override { OnAwake(); }
    void OnRelease() override { RemoveEventAll(); }

protected:
    virtual void OnAwake() {}
};

}
