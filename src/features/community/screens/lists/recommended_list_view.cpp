/*
 * Shows clubs as cards, two to a row, and passes a touched card's club id from card to row to
 * list. The row's controller gives each pair record to CommunityPairView, which fills its cards or
 * hides those without a club. The list controller raises the id again as onClickContent, except
 * while a removal is animating.
 */
#include "features/community/screens/lists/recommended_list_view.h"

#include <algorithm>

#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "widgets/toolkit/text/number_box.h"

namespace Program::View::Content::Community {

REGISTER_COMPONENT(CommunityView, badgeIcon, tendencyIcon, communityName, memberCount, helpLevel, helpGaugeValue,
                   helpGaugeRtf, button);
REGISTER_COMPONENT(CommunityPairView, communityViews);
REGISTER_COMPONENT(RecommendedListView);

// A card.

float CommunityView::GaugeBarWidth(int32_t current, int32_t max) {
    // With 500 of 1000 points the bar is 177.5 wide; with 0 it keeps the least width of 20, and
    // beyond the maximum it stops at 355. A maximum of 0 or less counts as full, which also avoids
    // a division by zero.
    const float share = max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 1.0f;
    return std::clamp(share * GaugeWidth, GaugeMinWidth, GaugeWidth);
}

void CommunityView::OnCreate() {
    Base::OnCreate();
    // Added once for the card's life. It reads id at the time of the touch, so a recycled card
    // reports the club it shows now.
    button->OnClick().Add({this, [this] { DoEvent(Event::onClick, id); }});
}

void CommunityView::OnDestroy() {
    if (button) button->OnClick().Clear();
    Base::OnDestroy();
}

void CommunityView::UpdateView(const Ref<CommunityPairViewData::SingleData>& data) {
    if (!data) {
        id = -1;
        GetNode()->SetActive(false);
        return;
    }
    id = data->id;
    GetNode()->SetActive(true);
    // A club without a badge shows none, rather than the badge of the club that this recycled card drew before.
    badgeIcon->SetSprite(data->BadgeSprite);
    badgeIcon->GetNode()->SetActive(static_cast<bool>(data->BadgeSprite));
    if (data->TendencySprite) tendencyIcon->SetSprite(data->TendencySprite);
    communityName->SetText(data->CommunityName);
    memberCount->SetText(Format("{0}/{1}", data->CurrentMemberCount, data->MaxMemberCount));
    helpLevel->SetText(Format("Lv.{0}", data->BoxLevel));
    // The box takes an unsigned number, in which -5 would turn into 4294967291, so negative points
    // are shown as 0.
    helpGaugeValue->SetValue(static_cast<uint32_t>(std::max(data->CurrentActPoint, 0)));
    helpGaugeRtf->SetSizeDelta({GaugeBarWidth(data->CurrentActPoint, data->MaxActPoint), GaugeHeight});
}

// A row.

namespace {

class PairRowFill : public View::Common::GenericCellController<RecommendedListViewData, Ref<CommunityPairViewData>> {
public:
    using GenericCellController::GenericCellController;

protected:
    void UpdateView(int, const Ref<CommunityPairViewData>& data, int, int) override {
        if (const Handle<CommunityPairView> row = ToCellView<CommunityPairView>()) row->UpdateView(data);
    }
};

}

Ref<View::Common::CellController> CommunityPairView::OnCreateController() {
    return MakeRef<PairRowFill>(Handle<BaseCellView>(this));
}

void CommunityPairView::UpdateView(const Ref<CommunityPairViewData>& pairData) {
    if (!pairData) {
        Log::Warning("[CommunityPairView : UpdateView] Update data is null");
        return;
    }
    // The template's cards and the record's two places need not match in number: with three cards,
    // the third is hidden.
    const int slots = std::min<int>(communityViews.Count(), static_cast<int>(pairData->Datas.size()));
    for (int index = 0; index < communityViews.Count(); ++index) {
        const Handle<CommunityView>& card = communityViews[index];
        if (!card) continue;
        // Removed before the slot is tested, so that a card hidden below keeps no handler with the
        // club of an earlier row.
        card->RemoveEvent(CommunityView::Event::onClick);
        if (index >= slots) {
            card->UpdateView(nullptr);
            continue;
        }
        const Ref<CommunityPairViewData::SingleData>& data = pairData->Datas[index];
        card->UpdateView(data);
        // An empty place, as in the last row of an odd count, has just been hidden and has no id
        // to bind.
        if (!data) continue;
        const int64_t id = data->id;
        card->BindEvent(CommunityView::Event::onClick, {this, [this, id] { DoEvent(Event::onClick, id); }});
    }
}

// The list.

bool RecommendedListView::IsRemoveAnimating() const {
    // A scroller without this extension counts as not animating, so touches go through.
    const auto ext = Scroller().As<ListScroller::Ext::ListScrollerExt>();
    return ext && ext->IsRemoveAnimating();
}

Ref<View::Common::ListController> RecommendedListView::OnCreateController() {
    return MakeRef<RecommendedListViewController>(Handle<BaseListView>(this));
}

void RecommendedListViewController::BindCellEvents(View::Common::BaseCellView& cell, int) {
    cell.BindEvent(CommunityPairView::Event::onClick, {ListView(), [view = ListView()](int64_t id) {
                       const Handle<RecommendedListView> list = view.As<RecommendedListView>();
                       // A touch during a removal would name a row that is going.
                       if (list && !list->IsRemoveAnimating()) list->DoEvent(RecommendedListView::Event::onClickContent, id);
                   }});
}

}
