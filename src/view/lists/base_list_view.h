#pragma once

#include "view/base/base_view.h"
#include "view/lists/base_cell_view.h"
#include "view/lists/list_scroller_ext.h"

namespace Extension::Lumo3D::UI {
class ResponsiveAreaResizer;
}

namespace Program::View::Common {

class BaseListView;
template <class TDatas, class TData>
class GenericListController;

/// Brings a row of a list view to a point of its viewport, once the list stands still or by a tween.
class JumpTask {
public:
    /// Where a jump to a row ends. A row so near an end that its alignment would pass that end goes to the end.
    class JumpData {
    public:
        JumpData(const BaseListView& listView, int dataIndex, float scrollerOffsetDefault, float cellOffsetDefault);

        int ResultIndex() const { return resultIndex; }
        float ScrollerOffset() const { return scrollerOffset; }
        float CellOffset() const { return cellOffset; }
        float NewPosition() const { return newPosition; }

    private:
        int resultIndex = 0;
        float scrollerOffset = 0;
        float cellOffset = 0;
        float newPosition = 0;
    };

    JumpTask() = default;
    explicit JumpTask(const Handle<BaseListView>& listView) : listView(listView) {}

    /// `index` counts the list's leading padding rows, which the jump takes off. Nothing happens on a list without
    /// cells; `jumpComplete` comes at once when the list already stands where `useJumpData` would take it.
    void SetFocus(int index, float scrollerOffsetDefault, float cellOffsetDefault, float animTime, bool useJumpData,
                  Delegate<void()> jumpComplete, RecyclingList::Tween tweenType, bool forceScroll);
    void StopJumpScrolling();

private:
    Handle<BaseListView> listView;
    TaskHandle jumpingTask;
};

/// The data source of a list view: it turns rows into cells, one or several rows a cell, pads the list on screens longer
/// than the design, and runs focus jumps.
class ListController : public Object, public ListSource {
public:
    explicit ListController(const Handle<BaseListView>& listView) : listView(listView), jumpTask(listView) {}

    Handle<BaseListView> ListView() const { return listView; }
    Handle<RecyclingList> Scroller() const;
    template <class T>
    Handle<T> ToListView() const {
        return listView.As<T>();
    }

    /// Enables the scroller exactly when there are rows; gives whether there are.
    virtual bool CheckValidate();
    virtual void Clear() {}
    virtual void Refresh();
    virtual float Position() const;
    virtual void SetPosition(float value);
    /// The share of the scroll size, 0 the start, at which a data reset shows the list.
    virtual float OnResetPosition() { return 0; }
    virtual void OnResetViewData() {}
    virtual int GetViewDataCount() const = 0;
    /// Rows a cell.
    virtual int GetStride() const { return 1; }
    int GetCurrentStride() const;
    /// Whether cells take their rows column by column.
    virtual bool IsCrossSectional() const { return false; }
    /// The least column height when filling column by column.
    virtual int GetCrossSectionalStride() const { return 1; }
    virtual bool UseDynamicPadding() const { return false; }

    const Padding& DeltaPadding() const { return deltaPadding; }
    void UpdatePaddingDynamically();
    void UpdateBasePadding();

    int GetNumberOfCells(RecyclingList& scroller) override;
    float GetCellViewSize(RecyclingList& scroller, int dataIndex) override = 0;
    Handle<ListCell> GetCellView(RecyclingList& scroller, int dataIndex, int cellIndex) override = 0;

    /// Only while the list view is active and enabled.
    void SetFocus(int index, float scrollerOffsetDefault, float cellOffsetDefault, float animTime, bool useJumpData,
                  Delegate<void()> jumpComplete, RecyclingList::Tween tweenType, bool forceScroll);
    void StopJumpScrolling() { jumpTask.StopJumpScrolling(); }

protected:
    virtual void DoSetFocus(int index, float scrollerOffsetDefault, float cellOffsetDefault, float animTime,
                            bool useJumpData, Delegate<void()> jumpComplete, RecyclingList::Tween tweenType,
                            bool forceScroll);

private:
    Handle<BaseListView> listView;
    bool isFirst = true;
    Padding basePadding;
    Padding deltaPadding;
    float baseScrollOffset = 0;
    JumpTask jumpTask;
};

/// The base of list views. A concrete list makes its controller in OnCreateController; ResetByViewDataReference on a
/// generic controller shows a collection.
class BaseListView : public BaseView {
    COMPONENT(BaseListView, BaseView);

public:
    using Controller = ListController;
    template <class TDatas, class TData>
    using GenericController = GenericListController<TDatas, TData>;

    Handle<RecyclingList> Scroller() const { return scroller; }
    Handle<ScrollView> ScrollRect() const { return scroller ? scroller->GetScrollView() : nullptr; }
    bool Interactable() const;
    void SetInteractable(bool value);
    Handle<ResponsiveAreaResizer> ResizerElement() const { return resizerElement; }
    void BlankValue(float& right, float& left, float& top, float& bottom) const;
    Vector2 CalibratedPosition() const;

    /// The view is not used again: its list keeps no cells and no source to ask for more.
    void Close();
    /// Empties the rows, and the list with them; the view stays usable.
    void Clear();
    /// Lays the list out again for the viewport that it has now, at the same share of its scroll size.
    void RefreshScrollLayout();
    void Refresh();
    float Position() const;
    void SetPosition(float value);
    float GetScrollSize() const { return ListScroller::Ext::ListScrollerHelper::GetScrollSize(scroller); }
    void SetFocusAt(int index, float scrollerOffsetDefault = 0.5f, float cellOffsetDefault = 0.5f, float animTime = 0,
                    bool useJumpData = false, Delegate<void()> jumpComplete = {},
                    RecyclingList::Tween tweenType = RecyclingList::Tween::EaseOutQuad, bool forceScroll = false);
    void StopJumpScrolling();

    Ref<ListController> GetController() const { return controller; }
    template <class T>
    Ref<T> ToController() const {
        return controller.As<T>();
    }
    Handle<BaseCellView> CellViewPrefab() const { return cellViewPrefab; }
    template <class T>
    Handle<T> GetCellViewPrefab() const {
        return cellViewPrefab.As<T>();
    }

    float BaseScrollRectSize() const { return baseScrollRectSize; }
    const Padding& DynamicPaddingNormalizedOffset() const { return dynamicPaddingNormalizedOffset; }
    int PaddingCount() const { return paddingCount; }
    float ScrollOffset() const { return scrollOffset; }
    void SetScrollOffset(float value) { scrollOffset = value; }
    float CellOffset() const { return cellOffset; }
    float TweenTime() const { return tweenTime; }

    void OnCreate() override;
    void OnEnable() override;
    void OnRelease() override;

    /// Runs after every data reset and layout refresh.
    virtual void OnResetViewDataOverride() {}

protected:
    virtual Ref<ListController> OnCreateController() = 0;

    Handle<RecyclingList> scroller;
    Handle<ResponsiveAreaResizer> resizerElement;
    float baseScrollRectSize = 1136;
    /// Per side, how many halves of the viewport's extra length go to that side's padding.
    Padding dynamicPaddingNormalizedOffset;
    Ref<ListController> controller;
    Handle<BaseCellView> cellViewPrefab;
    int paddingCount = 2;
    float scrollOffset = 0.5f;
    float cellOffset = 0.5f;
    float tweenTime = 0.2f;

private:
    void ClearScrollerHooks();
};

template <class T>
Handle<T> BaseCellView::ToListView() const {
    if (!controller || !controller->GetListController()) return nullptr;
    return controller->GetListController()->ListView().As<T>();
}

/// Shows one collection of rows. `TData` is what one row is, as a rule a Ref to a record; an empty one ends a cell.
template <class TDatas, class TData>
class GenericListController : public ListController {
public:
    using ListController::ListController;

    Ref<TDatas> ViewDatasReference() const { return viewDatasReference; }

    /// Shows this collection, which stays the caller's, from the start.
    void ResetByViewDataReference(Ref<TDatas> reference) {
        viewDatasReference = std::move(reference);
        CheckValidate();
        UpdatePaddingDynamically();
        if (const Handle<RecyclingList> list = Scroller()) list->ReloadData(OnResetPosition());
        OnResetViewData();
        if (const Handle<BaseListView> view = ListView()) view->OnResetViewDataOverride();
    }

    int GetViewDataCount() const override { return viewDatasReference ? viewDatasReference->Count() : 0; }
    TData GetViewData(int index) const {
        if (index < 0 || index >= GetViewDataCount()) return {};
        return (*viewDatasReference)[index];
    }

    /// The rows of one cell, in a buffer that the next call fills again.
    virtual const List<TData>& GetViewDataByDataIndex(int dataIndex) {
        const int stride = GetCurrentStride();
        buffer.Clear();
        for (int slot = 0; slot < stride; ++slot) {
            const int index = IsCrossSectional() ? dataIndex + slot * stride : dataIndex * stride + slot;
            TData data = GetViewData(index);
            if (ListDetail::IsNothing(data)) break;
            buffer.Add(std::move(data));
        }
        return buffer;
    }

    /// Empties the caller's collection too, and the list with it at once: a jump or a fling under way, as when a
    /// closing page clears its rows, goes no further and asks for none of them.
    void Clear() override {
        ListController::Clear();
        if (viewDatasReference) viewDatasReference->Clear();
        CheckValidate();
        if (const Handle<RecyclingList> list = Scroller()) list->ReloadData();
    }

    /// The template's length along the list.
    float GetCellViewSize(RecyclingList& list, int) override {
        const Handle<BaseCellView> prefab = ListView() ? ListView()->CellViewPrefab() : nullptr;
        return prefab ? prefab->Placement().Size()[list.Axis()] : 0;
    }

    /// Takes a cell made from the template, binds its events and fills it with the cell's rows.
    Handle<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override {
        const Handle<BaseCellView> cell = list.GetCellView(ListView()->CellViewPrefab()).template Cast<BaseCellView>();
        cell->GetNode()->SetName(std::to_string(dataIndex));
        cell->dataIndex = dataIndex;
        BindCellEvents(*cell, dataIndex);
        const Ref<CellController> cellController = cell->ToCellController<CellController>();
        if (cellController) cellController->SetListController(this);
        if (const auto generic = cell->ToCellController<GenericCellControllerBase>()) {
            generic->UpdateRows(GetViewDataByDataIndex(dataIndex), dataIndex, cellIndex);
        }
        return cell;
    }

    /// What GetCellView gives a generic cell controller; it is of the same row type.
    class GenericCellControllerBase : public CellController {
    public:
        using CellController::CellController;
        virtual void UpdateRows(const List<TData>& viewDatas, int dataIndex, int cellIndex) = 0;
    };

protected:
    /// Binds what the cell raises, at each hand-out.
    virtual void BindCellEvents(BaseCellView&, int) {}

private:
    Ref<TDatas> viewDatasReference;
    List<TData> buffer;
};

/// Fills the slots of one cell from the rows that its list controller gives for it.
template <class TDatas, class TData>
class GenericCellController : public GenericListController<TDatas, TData>::GenericCellControllerBase {
public:
    using ListType = GenericListController<TDatas, TData>;
    using ListType::GenericCellControllerBase::GenericCellControllerBase;

    Handle<ListType> ToGenericListController() const { return this->template ToListController<ListType>(); }

    void RefreshCellView() override {
        const Handle<ListType> list = ToGenericListController();
        const Handle<BaseCellView> cell = this->CellView();
        if (!list || !cell) return;
        UpdateViews(list->GetViewDataByDataIndex(cell->dataIndex), cell->dataIndex, cell->cellIndex);
    }

    /// A slot without a row gets nothing.
    void UpdateViews(const List<TData>& viewDatas, int dataIndex, int cellIndex) {
        for (int index = 0; index < this->Count(); ++index) {
            UpdateView(index, viewDatas.GetOrDefault(index), dataIndex, cellIndex);
        }
    }
    void UpdateRows(const List<TData>& viewDatas, int dataIndex, int cellIndex) override {
        UpdateViews(viewDatas, dataIndex, cellIndex);
    }

protected:
    virtual void UpdateView(int index, const TData& viewData, int dataIndex, int cellIndex) = 0;
};

}
