/*
 * Draws the support-box list, whose rows are either the explaining banner or one level with its
 * rewards. The controller sizes a cell from its record, RewardRowFill hands the record to
 * ItemView, and ItemView shows the one box that fits the record's type. Touches travel the other
 * way: the reward box looks up the item's code, ItemView passes it on, and the controller raises
 * it on ListView. Cells can be filled again with other records, so box visibility and codes are
 * set anew on each fill.
 */
#include "features/community/screens/lists/act_reward_list_view.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/community/screens/community_text.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"

namespace Program::View::Content::Community::ActRewardList {

using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(ItemViewContentsBannerBox, messageLocale);
REGISTER_COMPONENT(ItemViewContentsRewardBox, currentBoxBg, npcImage, pointText, nameLocale, levelLocale, itemBoxes,
                   itemIcons, itemAmounts);
REGISTER_COMPONENT(ItemView, bannerBox, rewardBox);
REGISTER_COMPONENT(ListView);

float ItemViewData::Height() const {
    switch (dataType) {
        case DataType::Banner: return BannerHeight;
        case DataType::Reward: return RewardHeight;
    }
    return 0;
}

// Lets go of the pictures and items only; type, texts and points stay, so Height gives the same
// answer afterwards.
void ItemViewData::Close() {
    npcSprite = nullptr;
    for (ItemData& item : items) item.itemSprite = nullptr;
    items.Clear();
}

// The banner: its text is made again before each drawing, so that it follows the language.

bool ItemViewContentsBannerBox::DoSetView() {
    messageLocale->SetDatas(UILocale::Data([](UILocale::Data& self) {
        const std::string point = Format("<size=52><color=#138775FF>{0}</color></size>", ClubText(100010003, "활동 점수"));
        self.text = UILocale::Value(Format(ClubText(100010002, "모두 함께 {0}{를} 모아 후원 상자를 열어요!"), point));
    }));
    return true;
}

// One level.

void ItemViewContentsRewardBox::OnCreate() {
    Base::OnCreate();
    for (int index = 0; index < itemBoxes.Count(); ++index) {
        if (!itemBoxes[index]) continue;
        // The handler keeps the box's index, not a code, and looks in `codes` when touched; a
        // refilled row thus reports the item it shows now without new handlers.
        itemBoxes[index]->OnClick().Add({this, [this, index] {
                                             BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                             if (index < codes.Count()) DoEvent(Event::Touch_ItemBox, codes[index]);
                                         }});
    }
}

void ItemViewContentsRewardBox::OnDestroy() {
    RemoveEvent(Event::Touch_ItemBox);
    for (const Handle<Engine::Button>& box : itemBoxes) {
        if (box) box->OnClick().Clear();
    }
    itemBoxes.Clear();
    codes.Clear();
    Base::OnDestroy();
}

bool ItemViewContentsRewardBox::DoSetView() {
    const Ref<ItemViewData> record = CastedData();
    currentBoxBg->SetActive(record->isCurrentLevel);
    nameLocale->SetDatas(record->nameLocale);
    levelLocale->SetDatas(record->levelLocale);
    pointText->SetText(Format("{0:N0}", record->pointCondition));
    if (record->npcSprite) npcImage->Set(record->npcSprite);
    codes.Clear();
    // Goes over the template's boxes, not the items, so that boxes left from a longer record are
    // hidden. With 5 boxes and 3 items, boxes 0 to 2 are shown, 3 and 4 are hidden and `codes`
    // ends with 3 entries; with 7 items the last two are not drawn.
    for (int index = 0; index < itemBoxes.Count(); ++index) {
        const bool shown = index < record->items.Count();
        if (itemBoxes[index]) itemBoxes[index]->GetNode()->SetActive(shown);
        if (!shown) continue;
        const ItemViewData::ItemData& item = record->items[index];
        if (const auto icon = itemIcons.GetOrDefault(index); icon && item.itemSprite) icon->Set(item.itemSprite);
        if (const auto amount = itemAmounts.GetOrDefault(index)) amount->SetText(Format("x{0:0}", item.amount));
        // Added even when the box, icon or amount is missing, which keeps codes[index] in step
        // with items[index].
        codes.Add(item.code);
    }
    return true;
}

// A row.

namespace {

class RewardRowFill : public View::Common::GenericCellController<ListViewData, Ref<ItemViewData>> {
public:
    using GenericCellController::GenericCellController;

protected:
    void UpdateView(int, const Ref<ItemViewData>& data, int, int) override {
        if (const Handle<ItemView> row = ToCellView<ItemView>()) row->UpdateView(data);
    }
};

}

void ItemView::OnAwake() {
    rewardBox->BindEvent(ItemViewContentsRewardBox::Event::Touch_ItemBox,
                         {this, [this](int64_t code) { DoEvent(Event::Touch_ItemBox, code); }});
}

Ref<View::Common::CellController> ItemView::OnCreateController() {
    return MakeRef<RewardRowFill>(Handle<BaseCellView>(this));
}

void ItemView::UpdateView(const Ref<ItemViewData>& data) {
    Handle<ItemViewContentsBase<ItemViewData>> chosen;
    if (data && data->dataType == ItemViewData::DataType::Reward) chosen = rewardBox;
    if (data && data->dataType == ItemViewData::DataType::Banner) chosen = bannerBox;
    // Both boxes go off first, because a reused cell may have shown the other type before.
    bannerBox->GetNode()->SetActive(false);
    rewardBox->GetNode()->SetActive(false);
    GetNode()->SetActive(static_cast<bool>(chosen));
    if (!chosen) return;
    // The record goes in before drawing, since the reward box's DoSetView reads it back through
    // CastedData.
    chosen->SetData(data);
    chosen->DoSetView();
    chosen->GetNode()->SetActive(true);
}

// The list.

Ref<View::Common::ListController> ListView::OnCreateController() {
    return MakeRef<ListViewController>(Handle<BaseListView>(this));
}

// Rows differ in height, so the size comes from the record at that index: 563 for the banner, 306
// for a level, 0 where there is none.
float ListViewController::GetCellViewSize(Engine::RecyclingList&, int dataIndex) {
    const Ref<ItemViewData> row = GetViewData(dataIndex);
    return row ? row->Height() : 0;
}

void ListViewController::BindCellEvents(View::Common::BaseCellView& cell, int) {
    cell.BindEvent(ItemView::Event::Touch_ItemBox, {ListView(), [view = ListView()](int64_t code) {
                       // The list is checked when the touch arrives, not when the cell is bound.
                       if (view) view->DoEvent(ListView::Event::Touch_ItemBox, code);
                   }});
}

}
