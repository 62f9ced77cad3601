#pragma once

#include "features/season/screens/kept_scroll_fraction.h"
#include "view/lists/base_list_view.h"

namespace Program::View::Content::Raduv {

/// A list controller over every loaded page of a ranking, one row after the other, all as high as the row template;
/// a reload keeps the list where it stood. A concrete list hands out its own cells.
template <class RankData>
class PagedRows : public View::Common::ListController {
public:
    using ListController::ListController;

    void SetData(Ref<RankData> value) { data = std::move(value); }
    const Ref<RankData>& Data() const { return data; }
    int GetViewDataCount() const override { return data ? data->TotalCount() : 0; }

    float GetCellViewSize(Engine::RecyclingList& list, int) override {
        const Handle<View::Common::BaseCellView> prefab = ListView() ? ListView()->CellViewPrefab() : nullptr;
        return prefab ? prefab->Placement().Size()[list.Axis()] : 0;
    }

    float OnResetPosition() override {
        const Handle<Engine::RecyclingList> list = Scroller();
        if (!list) return 0;
        return KeptScrollFraction(list->ScrollPosition(), GetCellViewSize(*list, 0), GetViewDataCount(),
                                  list->ViewportSize());
    }

    void Reload() {
        CheckValidate();
        if (const Handle<Engine::RecyclingList> list = Scroller()) list->ReloadData(OnResetPosition());
    }

protected:
    /// A recycled or new cell of the row template, named by its place and linked to this controller.
    template <class Cell>
    Handle<Cell> TakeCell(Engine::RecyclingList& list, int dataIndex, int cellIndex) {
        const Handle<Cell> cell = list.GetCellView(ListView()->CellViewPrefab()).template Cast<Cell>();
        cell->GetNode()->SetName(std::to_string(dataIndex));
        cell->dataIndex = dataIndex;
        cell->cellIndex = cellIndex;
        if (const Ref<View::Common::CellController> controller = cell->template ToCellController<View::Common::CellController>()) {
            controller->SetListController(this);
        }
        return cell;
    }

private:
    Ref<RankData> data;
};

}
