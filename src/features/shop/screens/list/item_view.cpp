/*
 * Turns the shop's row records into cells of a recycling list and carries their events back.
 * ListView hands the records to a Rows controller, which sizes each row by its template, takes a
 * cell for that template, then names, binds and refreshes it. The row's events are raised again on
 * the list view under the same key. A single row can be refilled later through RowController,
 * which finds the record by the data index written on the row.
 */
#include "features/shop/screens/list/item_view.h"

#include "features/shop/screens/list/package_rows.h"
#include "features/shop/screens/list/tab_rows.h"

namespace Program::View::Content::Shop {

REGISTER_COMPONENT(ItemView);
REGISTER_COMPONENT(ListView);

namespace {

/// Refills a row from the record its list holds for its place now.
class RowController : public View::Common::CellController {
public:
    using CellController::CellController;

    // Defined after Rows, since it asks that class for the record.
    void RefreshCellView() override;
};

/// The rows of one tab, each from its kind's template.
class Rows : public View::Common::GenericListController<ItemViewDatas, Ref<ItemViewData>> {
public:
    using GenericListController::GenericListController;

    // SetRows writes this before it replaces the rows, and OnResetPosition reads it.
    bool resetScrollPosition = true;

    float GetCellViewSize(Engine::RecyclingList&, int dataIndex) override {
        const Ref<ItemViewData> data = GetViewData(dataIndex);
        // A place without a record or template takes no height, in line with the null cell that
        // GetCellView returns for it.
        return data && data->cellViewPrefab ? data->cellViewPrefab->CellHeight(dataIndex) : 0;
    }

    Handle<Engine::ListCell> GetCellView(Engine::RecyclingList& list, int dataIndex, int cellIndex) override {
        const Ref<ItemViewData> data = GetViewData(dataIndex);
        if (!data || !data->cellViewPrefab) return nullptr;
        const Handle<ItemView> row = list.GetCellView(data->cellViewPrefab).Cast<ItemView>();
        // Set before Refresh, because a square mall banner then renames its node by the banner's
        // code.
        row->GetNode()->SetName(RowName(*data, dataIndex));
        // Must be set before Refresh: a package row reads its dataIndex there to decide on
        // panelSpring, and RowController later looks up the record by it.
        row->dataIndex = dataIndex;
        row->cellIndex = cellIndex;
        const Handle<View::Common::BaseListView> view = ListView();
        // A recycled row is bound afresh for its new place: each binding replaces the one of the same key.
        for (int key = 0; key <= static_cast<int>(ListEvent::ClickItemProbability); ++key) {
            // Covers keys 0 to 18, with 14 bound though no event has that value. An event added
            // after ClickItemProbability isn't reached by this loop and needs a binding of its
            // own, as the four below have.
            row->BindEvent(key, {view, [view](int event, const Any& argument) { view->DoEvent(event, argument); }});
        }
        const bool daily = static_cast<bool>(row.As<ItemViewDailyItem>());
        for (ListEvent event : {ListEvent::DailyItemExpired, ListEvent::DailyItemRefreshFree}) {
            // Only a daily row raises these, and without an argument. Any other row drops the
            // binding.
            if (daily) row->BindEvent(event, {view, [view, event] { view->DoEvent(event); }});
            else row->RemoveEvent(event);
        }
        for (ListEvent event : {ListEvent::ClickFashionMallBannerInfo, ListEvent::FashionMallBannerExpired}) {
            row->BindEvent(event, {view, [view](int key, const Any& argument) { view->DoEvent(key, argument); }});
        }
        if (const Ref<View::Common::CellController> controller = row->ToCellController<View::Common::CellController>()) {
            // Without this link RowController couldn't reach Rows, and its refresh would return
            // without doing anything.
            controller->SetListController(this);
        }
        row->Refresh(*data);
        return row;
    }

    float OnResetPosition() override {
        const Handle<Engine::RecyclingList> list = Scroller();
        // The result is a share of the scroll range, not a distance: 300 of 1200 gives 0.25. An
        // empty range returns 0 before the division.
        if (resetScrollPosition || !list || list->ScrollSize() <= 0) return 0;
        return std::clamp(list->ScrollPosition() / list->ScrollSize(), 0.0f, 1.0f);
    }

private:
    /// Named for what it shows, so that a journey can tap it: a package by its good, a banner by its index.
    static std::string RowName(const ItemViewData& data, int dataIndex) {
        if (data.locationType != Model::Domain::Type::ShopTabType::None && data.param) {
            if (const auto packages = data.param->PackagesOf(data.locationType)) {
                for (const Ref<ShopPackage>& package : *packages) {
                    // The index counts within one kind, so packages of two kinds may share it; the
                    // kind must match too. ItemViewPackage::Refresh searches by the same pair.
                    if (package && package->shopDataIndex == data.shopDataIndex &&
                        package->cellViewType == data.kind) {
                        return "package" + std::to_string(package->shopId);
                    }
                }
            }
        }
        switch (data.kind) {
            case CellViewType::DailyItem: return "daily";
            case CellViewType::CellParcelBox: return "stickerPacks";
            case CellViewType::CurrencyCash: return "cash";
            case CellViewType::CurrencyGold: return "gold";
            case CellViewType::CurrencyTicket: return "tickets";
            case CellViewType::Withdrawal: return "withdrawal";
            default: return std::to_string(dataIndex);
        }
    }
};

void RowController::RefreshCellView() {
    const Handle<ItemView> row = ToCellView<ItemView>();
    const Handle<Rows> rows = ToListController<Rows>();
    if (!row || !rows) return;
    // The record is looked up anew, so after the rows were replaced the row shows what now stands
    // at its place.
    if (const Ref<ItemViewData> data = rows->GetViewData(row->dataIndex)) row->Refresh(*data);
}

}

float ItemView::CellHeight(int) const { return Placement().Height(); }

Ref<View::Common::CellController> ItemView::OnCreateController() {
    return MakeRef<RowController>(Handle<View::Common::BaseCellView>(this));
}

Ref<View::Common::ListController> ListView::OnCreateController() {
    return MakeRef<Rows>(Handle<View::Common::BaseListView>(this));
}

void ListView::SetRows(Ref<ItemViewDatas> rows, bool resetScrollPosition) {
    const Ref<Rows> controller = ToController<Rows>();
    if (!controller) return;
    // Must come before the reset, so that OnResetPosition follows the choice of this call and not
    // of the last one.
    controller->resetScrollPosition = resetScrollPosition;
    controller->ResetByViewDataReference(std::move(rows));
}

void ListView::SetTopPadding(int padding) {
    if (!scroller) return;
    Engine::Padding value = scroller->GetPadding();
    // The rows start 33 below the header: a padding of 100 gives a top of 133.
    value.top = padding + 33;
    scroller->SetPadding(value);
    if (controller) controller->UpdateBasePadding();
}

void ListView::SetOffDetailAtDataIndex(int index) {
    if (!scroller) return;
    for (const Handle<Engine::ListCell>& cell : scroller->ActiveCells()) {
        if (!cell || cell->dataIndex != index) continue;
        if (const Handle<ItemViewPackage> package = cell.As<ItemViewPackage>()) package->SetOffToogle();
    }
}

float ListView::RowStart(int index) const {
    return scroller ? scroller->GetScrollPositionForDataIndex(index, Engine::RecyclingList::CellEdge::Before) : 0;
}

float ListView::RowEnd(int index) const {
    return scroller ? scroller->GetScrollPositionForDataIndex(index, Engine::RecyclingList::CellEdge::After) : 0;
}

// The scroll range is shorter than the content by one viewport: a range of 1200 in a viewport of
// 800 makes 2000.
float ListView::ContentLength() const { return scroller ? scroller->ScrollSize() + scroller->ViewportSize() : 0; }

}
