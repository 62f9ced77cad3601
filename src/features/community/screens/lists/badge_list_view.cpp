/*
 * Shows the badge grid and keeps the mark on the chosen badge. The cell controller gives a row its
 * record; the row asks the record's GetSelectedId which badge is chosen and spreads the slots over
 * its badge views. A touch climbs from badge to row to list controller, which raises it on
 * BadgeListView. A badge does not switch off the others: an old mark goes when UnselectVisibleRows
 * is called or its row is filled again.
 */
#include "features/community/screens/lists/badge_list_view.h"

#include "runtime/log.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/toolkit/controls/check_button.h"

namespace Program::View::Content::Community {

using Extension::Lumo3D::UI::CheckButton;

REGISTER_COMPONENT(BadgeView, cbtn, badgeImage);
REGISTER_COMPONENT(BadgesRowView, badgeViews);
REGISTER_COMPONENT(BadgeListView);

void BadgesRowViewData::Close() {
    for (Ref<SingleData>& data : datas) {
        if (data) data->Close();
        data = nullptr;
    }
}

// A badge.

void BadgeView::SetChecked(bool on) {
    // The button itself never turns a chosen badge off; only a new choice does.
    cbtn->SetEnableStateToOff(true);
    cbtn->SetIsOn(on);
    cbtn->SetEnableStateToOff(false);
}

bool BadgeView::IsSelected() const { return cbtn && cbtn->IsOn(); }

void BadgeView::UpdateView(const Ref<BadgesRowViewData::SingleData>& data, bool selected) {
    if (!data) {
        // With -1 here, a later Deselect leaves the hidden badge alone.
        id = -1;
        GetNode()->SetActive(false);
        return;
    }
    GetNode()->SetActive(true);
    id = data->id;
    if (data->badgeSprite) badgeImage->Set(data->badgeSprite, badgeImage->DefaultOption());
    SetChecked(selected);
    cbtn->BindEvent(CheckButton::Event::OnClicked, {this, [this](bool isOn) {
                        // Only a switch to on counts as a choice, and the id is read at the click,
                        // so it is that of the badge shown now.
                        if (isOn) DoEvent(Event::onSelected, id);
                    }});
}

void BadgeView::Deselect() {
    if (id != -1) SetChecked(false);
}

// A row.

namespace {

class BadgeRowFill : public View::Common::GenericCellController<BadgeListViewData, Ref<BadgesRowViewData>> {
public:
    using GenericCellController::GenericCellController;

protected:
    void UpdateView(int, const Ref<BadgesRowViewData>& data, int, int) override {
        if (const Handle<BadgesRowView> row = ToCellView<BadgesRowView>()) row->UpdateView(data);
    }
};

}

Ref<View::Common::CellController> BadgesRowView::OnCreateController() {
    return MakeRef<BadgeRowFill>(Handle<BaseCellView>(this));
}

void BadgesRowView::UpdateView(const Ref<BadgesRowViewData>& rowData) {
    if (!rowData) {
        Log::Warning("[BadgesRowView : UpdateView] Update data is null");
        return;
    }
    const int64_t selectedId = rowData->GetSelectedId ? rowData->GetSelectedId() : -1;
    selectedIndex = -1;
    for (int index = 0; index < badgeViews.Count(); ++index) {
        const Handle<BadgeView>& view = badgeViews[index];
        if (!view) continue;
        // Taken off before the slot is looked at, so a view hidden by this fill keeps no handler
        // from an earlier one.
        view->RemoveEvent(BadgeView::Event::onSelected);
        // A view past the fourth slot gets none and is hidden, just like one whose slot is empty.
        const Ref<BadgesRowViewData::SingleData> slot = index < BadgesRowViewData::Count ? (*rowData)[index] : nullptr;
        if (!slot) {
            view->UpdateView(nullptr, false);
            continue;
        }
        const bool selected = slot->id == selectedId;
        if (selected) selectedIndex = index;
        view->UpdateView(slot, selected);
        view->BindEvent(BadgeView::Event::onSelected, {this, [this, index](int64_t id) {
                            // The event goes first, while selectedIndex still names the old badge.
                            // With badge 0 chosen and badge 2 touched, a listener that calls
                            // UnselectVisibleRows makes this row switch off 0 and go to -1; then 2
                            // is stored. Stored first, the new badge would be the one switched
                            // off.
                            DoEvent(Event::onSelected, id);
                            selectedIndex = index;
                        }});
    }
}

void BadgesRowView::UpdateUnselectView() {
    if (selectedIndex < 0 || selectedIndex >= badgeViews.Count()) return;
    if (badgeViews[selectedIndex]) badgeViews[selectedIndex]->Deselect();
    selectedIndex = -1;
}

// The grid.

Ref<View::Common::ListController> BadgeListView::OnCreateController() {
    return MakeRef<BadgeListViewController>(Handle<BaseListView>(this));
}

// Reaches only the cells now active; a row filled later takes its mark from GetSelectedId instead.
void BadgeListView::UnselectVisibleRows() {
    if (!scroller) return;
    for (const Handle<Engine::ListCell>& cell : scroller->ActiveCells()) {
        if (const Handle<BadgesRowView> row = cell.As<BadgesRowView>()) row->UpdateUnselectView();
    }
}

void BadgeListViewController::BindCellEvents(View::Common::BaseCellView& cell, int) {
    cell.BindEvent(BadgesRowView::Event::onSelected, {ListView(), [view = ListView()](int64_t id) {
                       if (view) view->DoEvent(BadgeListView::Event::onChange_SelectBadge, id);
                   }});
}

}
