/*
 * Shows what each final place in a season mode pays, as a popup that serves two modes. Bands of
 * places are turned into a table: the rows for the list, and beside them the item behind each
 * slot. The view fills its widgets from the view data and passes slot touches on as a row and slot
 * pair, which the presenter looks up in the same table. A mode's table is built at its first show
 * and kept, while the highlighted band is worked out again at each successful show.
 */
#include "features/season/screens/common/rank_reward_list_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "content/domain/type/item_types.h"
#include "content/services/locale.h"
#include "engine/assets/resources.h"
#include "engine/ui/image.h"
#include "features/player/screens/item_helper.h"
#include "features/player/model/user_item.h"
#include "features/season/model/radadudir_reward.h"
#include "features/season/model/raduv_reward.h"
#include "runtime/format.h"

namespace Program::View::Content::Common {

REGISTER_COMPONENT(RankRewardListPopView, topBanner, titleLocale, notiLocale, listView);

void RankRewardListPopView::OnCreate() {
    Base::OnCreate();
    // The list's touch is raised again as the popup's own event, the one that CreatePop binds to
    // OnClickSlot.
    Relay(listView, RankRewardListView::Event::Touch_Slot, Event::Touch_Slot);
}

void RankRewardListPopView::OnDestroy() {
    // The relay set up in OnCreate is taken off and the list closed before the base tears down;
    // the list may already be gone by then.
    if (listView) {
        listView->RemoveEvent(RankRewardListView::Event::Touch_Slot);
        listView->Close();
    }
    Base::OnDestroy();
}

void RankRewardListPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<RankRewardListPopViewData>& shown = ViewData();
    if (!shown) return;
    topBanner->SetSprite(shown->TopBanner);
    // Without a sprite the banner's node is switched off, and the native size is taken only when
    // there is a picture to measure.
    topBanner->GetNode()->SetActive(static_cast<bool>(shown->TopBanner));
    if (shown->TopBanner) topBanner->SetNativeSize();
    titleLocale->SetDatas(shown->TitleLocale);
    notiLocale->SetDatas(shown->NotiLocale);
    listView->SetRows(shown->ListViewData);
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Model::Domain::TextId;
using Model::Domain::Type::ItemType;
using View::UILocale;
using View::Content::Common::RankRewardListPopView;
using View::Content::Common::RankRewardRows;
using View::Content::Common::RankRewardSlotViewData;
using View::Content::Common::RankRewardViewData;
using Codes = Model::Domain::Code::LocaleCode::Codes;

namespace {

/// By slot kind: shown as an item picture rather than a currency with its amount, and the picture's scale.
constexpr std::array<bool, 4> SlotViewDataParam_IsItem{false, false, true, true};
// Runs parallel to the table above, and both are indexed by ItemTypeToParamIndex: Clothes gives 2,
// so an item picture at scale 0.6. A new kind needs an entry in both.
constexpr std::array<float, 4> SlotViewDataParam_Scale{0.57f, 0.55f, 0.6f, 0.36f};
/// A row has room for this many rewards; later entries of a band are not shown.
constexpr int MaxSlots = 3;

std::string Text(Codes code) {
    return Locale::IsOpened() ? Locale::Get(static_cast<TextId>(code), "") : std::string();
}

// Today's rewards are refreshed before they are walked. Min and Max pass through unchanged, so a
// Max of -1 reaches CreateTable as an open end.
List<RankRewardListPopInstance::Band> StreamingBands() {
    List<RankRewardListPopInstance::Band> bands;
    if (!RaduvReward::IsOpened()) return bands;
    RaduvReward::RefreshTodayRewards();
    for (const Ref<RaduvReward>& reward : RaduvReward::TodayRewardEnumerator()) {
        if (reward) bands.Add({reward->Min(), reward->Max(), reward->ItemInfos()});
    }
    return bands;
}

// Takes every non-null row of the sheet with no refresh step; an unopened sheet gives no bands.
List<RankRewardListPopInstance::Band> ConcertBands() {
    List<RankRewardListPopInstance::Band> bands;
    if (!RadadudirReward::IsOpened()) return bands;
    for (const Ref<RadadudirReward>& reward : RadadudirReward::Datas()) {
        if (reward) bands.Add({reward->Min(), reward->Max(), reward->ItemInfos()});
    }
    return bands;
}

}

// The result is used directly as an index into the two parameter tables, so callers have to drop
// -1 first, as CreateTable does.
int RankRewardListPopInstance::ItemTypeToParamIndex(ItemType type) {
    switch (type) {
        case ItemType::Gold:
        case ItemType::Cash:
        case ItemType::Ticket: return 0;
        case ItemType::FashionCoupon: return 1;
        case ItemType::Clothes: return 2;
        case ItemType::ParcelBox:
        case ItemType::EventBox: return 3;
        default: return -1;
    }
}

// Rows gets two elements for a shown band, the reward and its separator, while Entries gets one.
// With three bands of which the second shows nothing, Rows holds four elements, Entries two, and
// the third band's Index is 1.
RankRewardListPopInstance::Table RankRewardListPopInstance::CreateTable(const List<Band>& bands,
                                                                        const std::string& openBandText) {
    Table table{.Rows = MakeRef<RankRewardRows>(), .Entries = {}};
    for (const Band& band : bands) {
        const auto row = MakeRef<RankRewardViewData>();
        List<Ref<ItemInfo>> entries;
        // The limit counts entries of the band, not slots filled: with four entries and a null
        // second one, the first and third are shown and the fourth is not reached.
        for (int index = 0; index < std::min(band.ItemInfos.Count(), MaxSlots); ++index) {
            const Ref<ItemInfo>& entry = band.ItemInfos[index];
            if (!entry || !entry->GetItem()) continue;
            const int kind = ItemTypeToParamIndex(entry->GetItem()->Type());
            if (kind < 0) continue;
            const auto slot = MakeRef<RankRewardSlotViewData>();
            // Taken before the slot is added, so slots number from 0 without gaps. The slot and
            // its entry are added together, which keeps this index valid in `entries` too.
            slot->index = row->SlotViewDatas.Count();
            slot->IsItem = SlotViewDataParam_IsItem[kind];
            slot->Scale = SlotViewDataParam_Scale[kind];
            slot->CdnSprite = entry->GetItem()->GetCdnSprite();
            slot->Quantity = Format("{0:N0}", entry->Quantity());
            row->SlotViewDatas.Add(slot);
            entries.Add(entry);
        }
        // Skipping before Index is set keeps row numbers equal to positions in Entries, which
        // EntryAt relies on.
        if (row->SlotViewDatas.IsEmpty()) continue;
        row->Index = table.Entries.Count();
        row->RankMin = band.Min;
        row->RankMax = band.Max;
        if (band.Max == -1) row->SpecificRankStr = openBandText;
        table.Rows->Add(row);
        table.Rows->Add(MakeRef<View::Content::StitchLineViewData>(0, true));
        table.Entries.Add(std::move(entries));
    }
    return table;
}

// Separators sit in the same list and fail the cast, so they are passed over.
void RankRewardListPopInstance::UpdateHighLight(RankRewardRows& rows, double rank) {
    for (const Ref<View::Common::BaseCellViewData>& row : rows.AsReadOnlyList()) {
        if (const auto reward = row.As<RankRewardViewData>()) reward->SetHighLightRank(rank);
    }
}

// Returns -1, which lights nothing, when there is no player data. The concert's rank is handed on
// as it is, without a look at points.
double RankRewardListPopInstance::MyRank(ContentsType type) {
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    if (!me) return -1;
    if (type == ContentsType::Radadudir) return me->Radadudir().Rank();
    // The day's rank of a player who has not played it yet is nobody's band, not even the open one.
    return me->Raduv().Point() >= 1 ? me->Raduv().Rank() : -1;
}

// Expects the row first and the slot second, in the numbering that CreateTable gave them. A short
// list or a row out of range gives none.
Ref<ItemInfo> RankRewardListPopInstance::EntryAt(const Table& table, const List<int>& indexes) {
    if (indexes.Count() < 2) return nullptr;
    const int row = indexes[0], slot = indexes[1];
    if (row < 0 || row >= table.Entries.Count()) return nullptr;
    return table.Entries[row].GetOrDefault(slot);
}

// Only looks up and never builds, so the result is null until GetTable has run for the type.
const RankRewardListPopInstance::Table* RankRewardListPopInstance::BuiltTable(ContentsType type) const {
    return viewDatasMap.ContainsKey(type) ? &viewDatasMap[type] : nullptr;
}

bool RankRewardListPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(RankRewardListPopView::Event::Touch_Slot, {this, &RankRewardListPopInstance::OnClickSlot});
    return true;
}

// The data is prepared first, so a refused type returns before the base show is reached.
bool RankRewardListPopInstance::Show(ContentsType type) {
    if (!SetViewData(type)) return false;
    return BasePop::Show();
}

// Whatever the first call builds is kept for later ones. Any type but Streaming takes the
// concert's bands, so SetViewData filters the types beforehand.
const RankRewardListPopInstance::Table& RankRewardListPopInstance::GetTable(ContentsType type) {
    if (!viewDatasMap.ContainsKey(type)) {
        const std::string openBand = Text(Codes::RADUV_POP_SUPPORT_REWARD_ATTEND);
        viewDatasMap.Add(type, CreateTable(type == ContentsType::Streaming ? StreamingBands() : ConcertBands(), openBand));
    }
    return viewDatasMap[type];
}

bool RankRewardListPopInstance::SetViewData(ContentsType type) {
    if (type != ContentsType::Streaming && type != ContentsType::Radadudir) return false;
    const Ref<View::Content::Common::RankRewardListPopViewData>& data = CastedData();
    if (!data) return false;
    // Banner, texts and rows change only when the mode does. focusedContents starts as None, so
    // the first show always fills them, and it is set only after the data is known to exist.
    if (type != focusedContents) {
        focusedContents = type;
        const bool streaming = type == ContentsType::Streaming;
        data->TopBanner = Engine::Resources::Load<Engine::Sprite>(streaming ? "image/pop/reward/bg_streaming_popup_0"
                                                                            : "image/pop/reward/bg_concert_popup_0");
        data->TitleLocale = UILocale::Data(static_cast<TextId>(streaming ? Codes::RADUV_POP_SUPPORT_REWARD_TITLE
                                                                         : Codes::RADADUDIR_POP_REWARD_TITLE));
        data->NotiLocale = streaming ? UILocale::Data(static_cast<TextId>(Codes::RADUV_POP_SUPPORT_REWARD_DESC))
                                     : UILocale::Data(std::string());
        data->ListViewData = GetTable(type).Rows;
    }
    // Done even when the mode is unchanged, because the player's rank may have moved since the
    // last show.
    UpdateHighLight(*data->ListViewData, MyRank(type));
    return true;
}

void RankRewardListPopInstance::OnClickSlot(const List<int>& indexes) {
    // The sound comes before the lookup, so a touch that finds no entry is still heard.
    Model::Service::Content::BuiltInAudio::Play(Model::Service::Content::BuiltInAudio::NormalButton);
    const Table* table = BuiltTable(focusedContents);
    const Ref<ItemInfo> entry = table ? EntryAt(*table, indexes) : nullptr;
    if (!entry || !entry->GetItem()) return;
    // Boxes show what they hold and outfits show themselves; currencies and coupons have nothing more to show.
    View::Extensions::ItemHelper::ShowDetail(entry->GetItem());
}

// Opens the popup only when it is not open yet; a further call while it is open reaches the same
// instance and its built tables.
bool RankRewardListPop::Show(ContentsType type) {
    if (!IsOpened()) Open(false, false, false);
    const Ref<RankRewardListPopInstance>& instance = Current();
    return instance && instance->Show(type);
}

}
