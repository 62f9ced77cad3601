/*
 * Shows a reward table in which reward rows and separator lines share one recycled list. The
 * list's controller looks at the type of each data entry to choose the template, its size and its
 * name, and then the cell's own controller casts the entry and passes it to the view. Taps travel
 * the other way, from slot to row to list, and the row adds its index on the way. Cells are reused
 * for different entries, so each SetView has to overwrite what the previous entry left behind. The
 * rows may be set before the list has a controller; they are kept and applied on creation.
 */
#include "features/ranking/screens/rewards/rank_reward_list_view.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/ranking/screens/views/grade_view.h"
#include "features/ranking/screens/widgets/rank_view.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content {

REGISTER_COMPONENT(StitchLineView, line);

namespace {

class StitchLineFill : public View::Common::GenericCellController<Common::RankRewardRows, Ref<View::Common::BaseCellViewData>> {
public:
    using GenericCellController::GenericCellController;

protected:
    void UpdateView(int, const Ref<View::Common::BaseCellViewData>& data, int, int) override {
        // Data of another type casts to null and leaves the cell untouched.
        if (const auto line = data.As<StitchLineViewData>()) ToCellView<StitchLineView>()->SetView(*line);
    }
};

}

Ref<View::Common::CellController> StitchLineView::OnCreateController() {
    return MakeRef<StitchLineFill>(Handle<BaseCellView>(this));
}

// Both branches set the anchors first, because offsets and size are measured from them. Each
// branch also fixes position and size completely, so a reused cell keeps nothing from the other
// mode.
void StitchLineView::SetView(const StitchLineViewData& data) {
    if (data.IsStrech) {
        // Anchors on the parent's corners with zero offsets make the line fill its row, and Width
        // is ignored.
        line->SetAnchorMin({0, 0});
        line->SetAnchorMax({1, 1});
        line->SetOffsetMin({0, 0});
        line->SetOffsetMax({0, 0});
        return;
    }
    line->SetAnchorMin({0.5f, 0.5f});
    line->SetAnchorMax({0.5f, 0.5f});
    line->SetAnchoredPosition({0, 0});
    // With both anchors on one point the size delta is the size itself: the data's width by the
    // height of this cell.
    line->SetSizeDelta({data.Width, Placement().Height()});
}

}

namespace Program::View::Content::Common {

using View::Common::BaseCellView;
using View::Common::CellController;

REGISTER_COMPONENT(RankRewardSlotView, Optional(button), Optional(frame), currencyPanel, Optional(currencyWaiter),
                   currencyText, Optional(itemPanel), itemIcon);
REGISTER_COMPONENT(RankRewardView, highLight, Optional(rankView), Optional(gradeView), slotViews);
REGISTER_COMPONENT(RankRewardListView, stitchLine);

// Both ends of the band count: 11 to 50 takes 11 and 50. An open band, with RankMax -1, ends at
// the largest 32-bit int, so one starting at 101 takes 5000. The flag is written either way, so a
// later call with another rank can also clear it.
void RankRewardViewData::SetHighLightRank(double rank) {
    if (IsGrade) return;
    const double upper = RankMax == -1 ? 2147483647.0 : RankMax;
    IsHighLight = RankMin <= rank && rank <= upper;
}

void RankRewardViewData::SetHighLightGrade(int grade) {
    if (IsGrade) IsHighLight = grade == Grade;
}

void RankRewardSlotView::OnCreate() {
    Base::OnCreate();
    // Bound once, but index is read at the time of the tap, so a reused slot reports the reward it
    // shows now.
    if (button) button->OnClick().Add({this, [this] { DoEvent(Event::Touch_Slot, index); }});
}

// The highLight argument selects the frame, and RankRewardView passes IsTop3 for it, not the row's
// own IsHighLight.
void RankRewardSlotView::SetView(const RankRewardSlotViewData& viewData, bool highLight) {
    index = viewData.index;
    // A local copy of the item icon's defaults, so the changes below do not alter them. The
    // currency picture uses the same options.
    Extensions::CdnSpriteComponent::Option option = itemIcon->DefaultOption();
    option.startSetActiveFalse = option.startSetDefaultImage = option.endSetNativeSize = option.endSetScale = true;
    option.scale = {viewData.Scale, viewData.Scale, viewData.Scale};
    if (viewData.IsItem) {
        itemIcon->Set(viewData.CdnSprite, option);
    } else {
        // The amount is written even when there is no picture or nothing to show it in.
        if (currencyWaiter && viewData.CdnSprite) currencyWaiter->Set(viewData.CdnSprite, option);
        currencyText->SetText(viewData.Quantity);
    }
    currencyPanel->SetActive(!viewData.IsItem);
    if (itemPanel) itemPanel->SetActive(viewData.IsItem);
    if (frame) frame->SetIndex(highLight ? 1 : 0);
}

namespace {

class RewardRowFill : public View::Common::GenericCellController<RankRewardRows, Ref<View::Common::BaseCellViewData>> {
public:
    using GenericCellController::GenericCellController;

protected:
    void UpdateView(int, const Ref<View::Common::BaseCellViewData>& data, int, int) override {
        if (const auto row = data.As<RankRewardViewData>()) ToCellView<RankRewardView>()->SetView(*row);
    }
};

/// Reward rows from the list's row template, separators from its line template.
class RewardRows : public View::Common::GenericListController<RankRewardRows, Ref<View::Common::BaseCellViewData>> {
public:
    using GenericListController::GenericListController;

    // Has to choose the template by the same test as GetCellView, or the space reserved for an
    // entry would not fit its cell. The size is taken along the list's axis, and a missing view or
    // template gives 0.
    float GetCellViewSize(Engine::RecyclingList& list, int dataIndex) override {
        const Handle<RankRewardListView> view = ToListView<RankRewardListView>();
        if (!view) return 0;
        const Handle<BaseCellView> prefab =
            GetViewData(dataIndex).As<RankRewardViewData>() ? view->CellViewPrefab() : view->StitchLine();
        return prefab ? prefab->Placement().Size()[list.Axis()] : 0;
    }

    Handle<Engine::ListCell> GetCellView(Engine::RecyclingList& list, int dataIndex, int cellIndex) override {
        const Handle<RankRewardListView> view = ToListView<RankRewardListView>();
        const bool isRow = static_cast<bool>(GetViewData(dataIndex).As<RankRewardViewData>());
        // Each template is asked for by itself, so a row never gets a separator's cell or the
        // reverse.
        const Handle<BaseCellView> cell =
            list.GetCellView(isRow ? view->CellViewPrefab() : view->StitchLine()).template Cast<BaseCellView>();
        // Entry 4 is named "4" as a row and "4_Line" as a separator.
        cell->GetNode()->SetName(isRow ? std::to_string(dataIndex) : std::to_string(dataIndex) + "_Line");
        cell->dataIndex = dataIndex;
        if (isRow) {
            // Only reward rows report taps; the list raises its own event with the same pair of
            // indexes.
            cell->BindEvent(RankRewardView::Event::Touch_Slot,
                            {view, [view](List<int> slot) { view->DoEvent(RankRewardListView::Event::Touch_Slot, slot); }});
        }
        // The cell's controller gets its list before it is filled, so the link is already there
        // during the update.
        if (const auto controller = cell->ToCellController<CellController>()) controller->SetListController(this);
        if (const auto generic = cell->ToCellController<GenericCellControllerBase>()) {
            generic->UpdateRows(GetViewDataByDataIndex(dataIndex), dataIndex, cellIndex);
        }
        return cell;
    }
};

}

Ref<View::Common::CellController> RankRewardView::OnCreateController() {
    return MakeRef<RewardRowFill>(Handle<BaseCellView>(this));
}

void RankRewardView::OnAwake() {
    for (const Handle<RankRewardSlotView>& slot : slotViews) {
        // The pair is the row's Index and the index stored in the slot's data, not the slot's
        // position in slotViews. Row 3 with slot index 1 sends {3, 1}. Both are read at the tap,
        // so one binding serves each row the cell shows.
        slot->BindEvent(RankRewardSlotView::Event::Touch_Slot,
                        {this, [this](int slotIndex) { DoEvent(Event::Touch_Slot, List<int>{index, slotIndex}); }});
    }
}

// The unused one of the grade and place views is switched off each time, since a reused cell may
// last have shown the other kind.
void RankRewardView::SetView(const RankRewardViewData& viewData) {
    index = viewData.Index;
    highLight->SetActive(viewData.IsHighLight);
    if (viewData.IsGrade) {
        if (gradeView) {
            gradeView->SetView(viewData.Grade);
            gradeView->GetNode()->SetActive(true);
        }
        if (rankView) rankView->GetNode()->SetActive(false);
    } else {
        if (rankView) {
            rankView->SetView(viewData.RankMin, viewData.RankMax, viewData.SpecificRankStr);
            rankView->GetNode()->SetActive(true);
        }
        if (gradeView) gradeView->GetNode()->SetActive(false);
    }
    // Runs over the views, not the data: with four views and two rewards the last two are hidden,
    // and rewards beyond the last view are not shown. An empty entry hides its slot too.
    for (int slot = 0; slot < slotViews.Count(); ++slot) {
        const Ref<RankRewardSlotViewData> data = viewData.SlotViewDatas.GetOrDefault(slot);
        slotViews[slot]->GetNode()->SetActive(static_cast<bool>(data));
        if (data) slotViews[slot]->SetView(*data, viewData.IsTop3);
    }
}

Ref<View::Common::ListController> RankRewardListView::OnCreateController() {
    return MakeRef<RewardRows>(Handle<BaseListView>(this));
}

// The rows are shared by reference, not copied. Without a controller yet they are only stored, and
// OnCreate applies them.
void RankRewardListView::SetRows(Ref<RankRewardRows> value) {
    rows = std::move(value);
    // A table that is hidden takes its rows when it first shows.
    if (const Ref<RewardRows> controller = ToController<RewardRows>()) controller->ResetByViewDataReference(rows);
}

void RankRewardListView::OnCreate() {
    Base::OnCreate();
    if (const Ref<RewardRows> controller = ToController<RewardRows>(); controller && rows) {
        controller->ResetByViewDataReference(rows);
    }
}

// Setting the same source again is what forces the new layout; without rows or a scroller nothing
// is done.
void RankRewardListView::OnEnable() {
    Base::OnEnable();
    // Laid out again in the first frame on screen, once the viewport has its size.
    if (rows && scroller) scroller->SetSource(scroller->Source());
}

void RankRewardListView::OnRelease() {
    // Drops only this view's reference; the rows live on for as long as the caller holds them.
    rows = nullptr;
    Base::OnRelease();
}

}
