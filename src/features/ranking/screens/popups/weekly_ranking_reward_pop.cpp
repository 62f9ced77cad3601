/*
 * Two popups that list ranking rewards: one for the weekly season, with a page by grade and a page
 * by place, and one for the community ranking. On creation the instance turns the reward tables
 * into rows of slots, and the views put those rows into their lists. A tap on a slot travels back
 * up as row and slot numbers, with the page's number in front for the season popup, and the
 * instance looks the item up in the table again. The numbering used to build the rows and the one
 * used to read a tap must therefore stay the same.
 */
#include "features/ranking/screens/popups/weekly_ranking_reward_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/cells/screens/reveal/cell_pack_info_pop.h"
#include "features/community/model/community_statistics.h"
#include "features/dressroom/model/clothes.h"
#include "features/dressroom/screens/clothes_info_pop.h"
#include "features/player/model/item.h"
#include "features/ranking/model/rank.h"
#include "features/ranking/model/rank_reward.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/shop/screens/pop/shop_pop.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/content/simple_timer_view.h"
#include "widgets/toolkit/controls/check_button_group.h"

namespace Program::View::Content::Ranking {

using namespace Model::Service::Content;
using Content::Common::RankRewardListView;
using Content::Common::RankRewardSlotViewData;
using Content::Common::RankRewardViewData;
using Extension::Lumo3D::UI::CheckButtonGroup;
using Model::Domain::Type::ItemType;

REGISTER_COMPONENT(ForGradeView, topPanel, bottomPanel, timer, defaultBackground, background, thumbnail, clothesSprite,
                   thumbnailButton, fashionMallButton, localeName, localeDesc, listView);
REGISTER_COMPONENT(ForTopRankView, listView);
REGISTER_COMPONENT(WeeklyRankingRewardPopView, tapGroup, topRankView, gradeView);
REGISTER_COMPONENT(CommunityRewardView, thumbnail, listView);
REGISTER_COMPONENT(WeeklyCommunityRankingRewardPopView, rewardView, thumbnail);

// Turns a reward's items into slots. Null items and types not listed in the switch are left out,
// and a missing list gives no slots.
List<Ref<RankRewardSlotViewData>> CreateSlotViewData(const Ref<List<Ref<Item>>>& rewards,
                                                     const Ref<List<int32_t>>& quantities) {
    List<Ref<RankRewardSlotViewData>> slots;
    if (!rewards || !quantities) return slots;
    for (int index = 0; index < rewards->Count(); ++index) {
        const Ref<Item>& item = (*rewards)[index];
        if (!item) continue;
        const auto slot = MakeRef<RankRewardSlotViewData>();
        switch (item->Type()) {
            case ItemType::Gold:
            case ItemType::Cash:
            case ItemType::Ticket: slot->Scale = 0.57f; break;
            case ItemType::FashionCoupon: slot->Scale = 0.55f; break;
            case ItemType::ParcelBox:
            case ItemType::EventBox:
                // IsItem marks what is shown without a quantity: boxes and clothes. Currencies,
                // tickets and coupons leave it off and get a number below.
                slot->IsItem = true;
                slot->Scale = 0.36f;
                break;
            case ItemType::Clothes:
                slot->IsItem = true;
                slot->Scale = 0.6f;
                break;
            // Leaves the switch and goes on with the loop's next item, so no slot is added for
            // this one.
            default: continue;
        }
        // The position in the reward's own list, not among the slots made here. If the second of
        // three items is skipped, the slots carry 0 and 2, and a tap on the latter still finds the
        // third item.
        slot->index = index;
        slot->CdnSprite = item->GetCdnSprite();
        if (!slot->IsItem) slot->Quantity = Format("{0:N0}", quantities->GetOrDefault(index));
        slots.Add(slot);
    }
    return slots;
}

namespace {

/// Turns a table's slot tap into (table, row, slot).
EventHandler SlotRelay(const Handle<BaseView>& view, int table, EventKey key) {
    return {view, [view, table, key](List<int> slot) {
                // A list with fewer than two numbers is dropped. A tap on slot 0 of row 2 in table
                // 1 goes out as 1, 2, 0, the order that ShowSlotDetail reads.
                if (slot.Count() >= 2) view->DoEvent(key, List<int>{table, slot[0], slot[1]});
            }};
}

}

void ForGradeView::OnCreate() {
    Base::OnCreate();
    // Table 0 is the grade page and table 1 the page by place; ShowSlotDetail chooses the reward
    // table by this number.
    listView->BindEvent(RankRewardListView::Event::Touch_Slot, SlotRelay(this, 0, Event::Touch_Slot));
    thumbnailButton->OnClick().Add({this, [this] { DoEvent(Event::Touch_Thumbnail); }});
    fashionMallButton->OnClick().Add({this, [this] { DoEvent(Event::Touch_FashionMall); }});
}

void ForGradeView::OnDestroy() {
    // The list is closed before the base tears the view down; the check covers a list that is
    // already gone.
    if (listView) listView->Close();
    Base::OnDestroy();
}

void ForGradeView::SetView(const Banner& banner, Ref<RankRewardRows> rows) {
    // Without a banner these parts keep their old content, which does not show because the panel
    // around them is switched off below.
    if (banner.HasBanner) {
        timer->SetView(banner.BannerEndAt, Content::Common::SimpleTimerView::Type::Shop, true);
        // The default background stands in only when the banner brings no picture of its own.
        defaultBackground->SetActive(!banner.BackgroundSprite);
        const auto show = [](const Handle<Extensions::CdnSpriteComponent>& picture, const Ref<CdnSprite>& sprite) {
            // A missing sprite hides its node, so a picture from an earlier banner cannot stay
            // visible.
            picture->GetNode()->SetActive(static_cast<bool>(sprite));
            if (sprite) picture->Set(sprite);
        };
        show(background, banner.BackgroundSprite);
        show(thumbnail, banner.GoodsSprite);
        show(clothesSprite, banner.ClothesSprite);
        localeName->SetDatas(banner.LocaleName);
        localeDesc->SetDatas(banner.LocaleDesc);
    }
    topPanel->SetActive(banner.HasBanner);
    // The list's panel gives up BannerHeight to the banner and takes it back without one. The
    // offset is set outright and not added to, so repeated calls do not move the panel further.
    bottomPanel->SetOffsetMax({bottomPanel->OffsetMax().x, banner.HasBanner ? -BannerHeight : 0});
    listView->SetRows(std::move(rows));
}

void ForTopRankView::OnCreate() {
    Base::OnCreate();
    listView->BindEvent(RankRewardListView::Event::Touch_Slot, SlotRelay(this, 1, Event::Touch_Slot));
}

void ForTopRankView::OnDestroy() {
    if (listView) listView->Close();
    Base::OnDestroy();
}

void ForTopRankView::SetRows(Ref<RankRewardRows> rows) { listView->SetRows(std::move(rows)); }

void WeeklyRankingRewardPopViewData::Close() {
    GradeBanner = {};
    // Clearing empties the list itself, so whoever still holds a reference to it sees no rows
    // either. Dropping the references afterwards makes CreateRewardViewDatas build both tables
    // anew.
    if (TopRankViewDatas) TopRankViewDatas->Clear();
    if (GradeViewDatas) GradeViewDatas->Clear();
    TopRankViewDatas = GradeViewDatas = nullptr;
}

void WeeklyRankingRewardPopView::OnCreate() {
    Base::OnCreate();
    tapGroup->BindEvent(CheckButtonGroup::Event::OnValueChanged,
                        {this, [this](int index) { DoEvent(Event::Touch_ChangeTap, index); }});
    // The pages' events are raised again as the popup's own, so the instance binds to this view
    // alone and needs no knowledge of the pages.
    Relay(gradeView, ForGradeView::Event::Touch_Slot, Event::Touch_Slot);
    Relay(gradeView, ForGradeView::Event::Touch_Thumbnail, Event::Touch_Thumbnail);
    Relay(gradeView, ForGradeView::Event::Touch_FashionMall, Event::Touch_FashionMall);
    Relay(topRankView, ForTopRankView::Event::Touch_Slot, Event::Touch_Slot);
}

void WeeklyRankingRewardPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<WeeklyRankingRewardPopViewData>& shown = ViewData();
    if (!shown) return;
    tapGroup->SelectButton(0);
    // Sets the grade page directly, so that page and selected button agree whether or not
    // SelectButton raises an event.
    ChangeTap(true);
    topRankView->SetRows(shown->TopRankViewDatas);
    gradeView->SetView(shown->GradeBanner, shown->GradeViewDatas);
}

void WeeklyRankingRewardPopView::ChangeTap(bool isGradeTap) {
    gradeView->GetNode()->SetActive(isGradeTap);
    topRankView->GetNode()->SetActive(!isGradeTap);
}

void WeeklyCommunityRankingRewardPopViewData::Close() {
    // The rows go with the data; CreatePop makes a new list the next time.
    if (RewardViewDatas) RewardViewDatas->Clear();
    RewardViewDatas = nullptr;
}

void CommunityRewardView::OnCreate() {
    Base::OnCreate();
    // Passed on as row and slot with no table number in front, since this popup has a single
    // table.
    listView->BindEvent(RankRewardListView::Event::Touch_Slot,
                        {this, [this](List<int> slot) { DoEvent(Event::Touch_Slot, slot); }});
}

void CommunityRewardView::OnDestroy() {
    if (listView) listView->Close();
    Base::OnDestroy();
}

void CommunityRewardView::SetView(const Ref<Engine::Sprite>& picture, Ref<RankRewardRows> rows) {
    thumbnail->SetSprite(picture);
    listView->SetRows(std::move(rows));
}

void WeeklyCommunityRankingRewardPopView::OnCreate() {
    Base::OnCreate();
    Relay(rewardView, CommunityRewardView::Event::Touch_Slot, Event::Touch_Slot);
}

void WeeklyCommunityRankingRewardPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    if (const Ref<WeeklyCommunityRankingRewardPopViewData>& shown = ViewData()) {
        rewardView->SetView(thumbnail, shown->RewardViewDatas);
    }
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::ItemType;
using Model::Service::Implement::ClientErrorLogHandler;
using View::Content::Common::RankRewardViewData;
using View::Content::Ranking::RankRewardRows;
using View::Content::Ranking::WeeklyCommunityRankingRewardPopView;
using View::Content::Ranking::WeeklyCommunityRankingRewardPopViewData;
using View::Content::Ranking::WeeklyRankingRewardPopView;
using View::Content::Ranking::WeeklyRankingRewardPopViewData;

namespace {

// Widths of the separators, one for the season popup's two tables and one for the community table.
constexpr float LineWidth = 832, CommunityLineWidth = 828;

/// A table's rows with a separator between each two.
void AddRow(RankRewardRows& rows, const Ref<RankRewardViewData>& row, bool last, float lineWidth) {
    rows.Add(row);
    // The separators are entries of the same list, so list positions and row numbers differ: with
    // no row skipped, row 2 stands at position 4. That is why rows carry their own Index.
    if (!last) rows.Add(MakeRef<View::Content::StitchLineViewData>(lineWidth, false));
}

/// A box opens what it holds; an outfit shows itself; anything else shows nothing.
void ShowItem(const Ref<Item>& item) {
    // The item must not be null; both callers check it first.
    switch (item->Type()) {
        case ItemType::ParcelBox:
        case ItemType::EventBox: CellPackInfoPop::Show({.Item = item}); break;
        case ItemType::Clothes:
            if (const auto clothes = item->GetClothes()) ClothesInfoPop::ShowOnlyInfo(Clothes::GetData(clothes->code));
            break;
        default: break;
    }
}

}

bool WeeklyRankingRewardPopInstance::CreatePop() {
    // Outside a season the popup just does not open. The two checks after it are logged, because a
    // running season is expected to have its data and a mode. They come before the base creates
    // anything, so a refusal leaves nothing to undo.
    if (!Rank::IsSeason()) return false;
    const Ref<Rank> season = Rank::OnGoingData();
    if (!season) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::WeeklyRankingRewardPop_Open_Null_Rank);
        return false;
    }
    if (!season->Mode()) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::WeeklyRankingRewardPop_Open_Null_Mode);
        return false;
    }
    if (!GenericBasePop::CreatePop()) return false;
    // Must be set before the next two calls, which both read the banner from it.
    mode = season->Mode();
    InitClothes();
    CreateRewardViewDatas();
    BindEvent(WeeklyRankingRewardPopView::Event::Touch_ChangeTap, {this, [this](int index) {
                  BuiltInAudio::Play(BuiltInAudio::NormalButton);
                  // Tab 0 is the grade page; another index shows the page by place.
                  if (CastedView()) CastedView()->ChangeTap(index == 0);
              }});
    BindEvent(WeeklyRankingRewardPopView::Event::Touch_Slot, {this, [](List<int> slot) {
                  BuiltInAudio::Play(BuiltInAudio::NormalButton);
                  ShowSlotDetail(slot);
              }});
    BindEvent(WeeklyRankingRewardPopView::Event::Touch_Thumbnail, {this, [this] {
                  BuiltInAudio::Play(BuiltInAudio::NormalButton);
                  // Null when the season has no banner or its clothes were not found, and then a
                  // tap only plays the sound.
                  if (clothes) ClothesInfoPop::ShowOnlyInfo(clothes);
              }});
    BindEvent(WeeklyRankingRewardPopView::Event::Touch_FashionMall, {this, [this] {
                  BuiltInAudio::Play(BuiltInAudio::NormalButton);
                  ShopPop::ShowFashionMall(true, Model::Service::Content::Clothes::PartsType::Fullset);
                  // The popup makes way for the shop, while a look at an outfit or a box leaves it
                  // open.
                  Hide();
              }});
    return true;
}

void WeeklyRankingRewardPopInstance::InitClothes() {
    const Ref<ShopClothes> banner = mode ? mode->BannerClothes() : nullptr;
    clothes = banner ? banner->Clothes() : nullptr;
    // Having no banner is normal and not logged; a banner whose clothes cannot be found is.
    if (banner && !clothes) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::WeeklyRankingRewardPop_InitClothes_Null_Clothes);
    }
}

void WeeklyRankingRewardPopInstance::CreateRewardViewDatas() {
    if (!Rank::OnGoingData()) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::WeeklyRankingRewardPop_CreateRewardViewDatas_Null_Rank);
    }
    const Ref<WeeklyRankingRewardPopViewData>& data = CastedData();
    // Banner and grade rows are filled together and only when the rows are missing. Close resets
    // both, so they belong to the same filling.
    if (!data->GradeViewDatas) {
        if (!mode) {
            return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::WeeklyRankingRewardPop_CreateRewardViewDatas_Null_Mode);
        }
        if (const Ref<ShopClothes> banner = mode->BannerClothes()) {
            const auto text = [](int64_t id) {
                // A negative id means no text and becomes an empty string; 0 and above are used as
                // text ids.
                return id < 0 ? View::UILocale::Data(std::string())
                              : View::UILocale::Data(static_cast<Model::Domain::TextId>(id));
            };
            data->GradeBanner = {.HasBanner = true,
                                 .BannerEndAt = banner->EndAt(),
                                 .LocaleName = text(banner->LocaleName()),
                                 .LocaleDesc = text(banner->LocaleDesc()),
                                 .ClothesSprite = banner->ClothesSprite(),
                                 .BackgroundSprite = banner->BackgroundSprite(),
                                 .GoodsSprite = banner->GoodsSprite()};
        }
        data->GradeViewDatas = CreateRewardDatas_Grade();
    }
    if (!data->TopRankViewDatas) data->TopRankViewDatas = CreateRewardDatas_TopRank();
}

Ref<RankRewardRows> WeeklyRankingRewardPopInstance::CreateRewardDatas_Grade() const {
    if (!mode) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::WeeklyRankingRewardPop_CreateRewardDatas_Grade_Null_Mode);
        return nullptr;
    }
    const auto rows = MakeRef<RankRewardRows>();
    const int count = RankModeGradeReward::DataCount();
    for (int index = 0; index < count; ++index) {
        // The table is read from its end, so its last grade comes first. With 5 entries, row 0 is
        // entry 4 and row 4 is entry 0. ShowSlotDetail does the same sum, and the two must change
        // together.
        const Ref<RankModeGradeReward> reward = RankModeGradeReward::GetDataAtIndex(count - 1 - index);
        if (!reward) continue;
        const auto row = MakeRef<RankRewardViewData>();
        // The row's number counts skipped entries too, so it still leads back to the right table
        // entry.
        row->Index = index;
        row->IsGrade = true;
        row->Grade = reward->Grade();
        row->SlotViewDatas = View::Content::Ranking::CreateSlotViewData(reward->Rewards(), reward->Quantities());
        AddRow(*rows, row, index == count - 1, LineWidth);
    }
    return rows;
}

Ref<RankRewardRows> WeeklyRankingRewardPopInstance::CreateRewardDatas_TopRank() {
    const auto rows = MakeRef<RankRewardRows>();
    const int count = RankModeReward::DataCount();
    // Read in table order, unlike the grades, so a row's number is directly its entry's index.
    for (int index = 0; index < count; ++index) {
        const Ref<RankModeReward> reward = RankModeReward::GetDataAtIndex(index);
        if (!reward) continue;
        const auto row = MakeRef<RankRewardViewData>();
        row->Index = index;
        row->RankMin = reward->Min();
        row->RankMax = reward->Max();
        // Goes by the position in the table and not by RankMin, so the table's first three entries
        // have to be the top places.
        row->IsTop3 = index < 3;
        row->SlotViewDatas = View::Content::Ranking::CreateSlotViewData(reward->Rewards(), reward->Quantities());
        AddRow(*rows, row, index == count - 1, LineWidth);
    }
    return rows;
}

void WeeklyRankingRewardPopInstance::UpdateHighLights(RankRewardRows& grades, RankRewardRows& places, int32_t grade,
                                                      double finalRank) {
    for (const Ref<View::Common::BaseCellViewData>& row : grades.AsReadOnlyList()) {
        // The lists hold separators as well; for those the cast gives null and they are passed
        // over.
        if (const auto reward = row.As<RankRewardViewData>()) reward->SetHighLightGrade(grade);
    }
    for (const Ref<View::Common::BaseCellViewData>& row : places.AsReadOnlyList()) {
        if (const auto reward = row.As<RankRewardViewData>()) reward->SetHighLightRank(finalRank);
    }
}

bool WeeklyRankingRewardPopInstance::Show() {
    const Ref<Rank> season = Rank::OnGoingData();
    const Ref<WeeklyRankingRewardPopViewData>& data = CastedData();
    if (!season) {
        // A missing season is logged but does not stop the popup; it is shown without the
        // highlights being updated.
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::WeeklyRankingRewardPop_UpdateParam_Null_Rank);
    } else if (data && data->GradeViewDatas && data->TopRankViewDatas) {
        // Done on the row data before the base shows the popup, so the rows are marked by the time
        // they are drawn.
        UpdateHighLights(*data->GradeViewDatas, *data->TopRankViewDatas, season->Grade(), season->FinalRank());
    }
    return GenericBasePop::Show();
}

void WeeklyRankingRewardPopInstance::ShowSlotDetail(const List<int>& slot) {
    // Table, row and slot are needed, as SlotRelay sends them.
    if (slot.Count() < 3) return;
    const int table = slot[0], row = slot[1], index = slot[2];
    Ref<Item> item;
    if (table == 1) {
        const Ref<RankModeReward> reward = RankModeReward::GetDataAtIndex(row);
        if (!reward) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::WeeklyRankingRewardPop_InitEvents_Null_Reward2);
        // Checked against the current table, since the numbers come from a tap and the rewards are
        // looked up afresh.
        if (!reward->Rewards() || index < 0 || index >= reward->Rewards()->Count()) {
            return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::WeeklyRankingRewardPop_InitEvents_Invalid_SlotIndex);
        }
        item = (*reward->Rewards())[index];
    } else if (table == 0) {
        // Undoes the reversed order of CreateRewardDatas_Grade: with 5 entries, a tap on row 1
        // reads entry 3.
        const Ref<RankModeGradeReward> reward = RankModeGradeReward::GetDataAtIndex(RankModeGradeReward::DataCount() - 1 - row);
        if (!reward) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::WeeklyRankingRewardPop_InitEvents_Null_Reward1);
        if (!reward->Rewards() || index < 0 || index >= reward->Rewards()->Count()) return;
        item = (*reward->Rewards())[index];
    } else {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::WeeklyRankingRewardPop_InitEvents_Invalid_TabIndex);
    }
    // CreateSlotViewData makes no slot for a null item, so a null here means that the tap and the
    // table do not match. ShowItem relies on this check.
    if (!item) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::WeeklyRankingRewardPop_InitEvents_Null_Item);
    ShowItem(item);
}

bool WeeklyCommunityRankingRewardPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    const Ref<WeeklyCommunityRankingRewardPopViewData>& data = CastedData();
    // Made anew on each creation, before the loop adds to it, so rows from an earlier opening are
    // not doubled.
    data->RewardViewDatas = MakeRef<RankRewardRows>();
    const int count = CommunityRankReward::DataCount();
    for (int index = 0; index < count; ++index) {
        const Ref<CommunityRankReward> reward = CommunityRankReward::GetDataAtIndex(index);
        if (!reward) {
            ClientErrorLogHandler::OnErrorLog(
                AnalystClientErrorCode::WeeklyCommunityRankingRewardPop_CreateRewardDatas_Community_Null_Reward);
            // The other rewards are still listed, and they keep their table positions as Index,
            // which ShowDetail uses to find them.
            continue;
        }
        const auto row = MakeRef<RankRewardViewData>();
        row->Index = index;
        row->RankMin = reward->Min();
        row->RankMax = reward->Max();
        row->SlotViewDatas = View::Content::Ranking::CreateSlotViewData(reward->Rewards(), reward->Quantities());
        AddRow(*data->RewardViewDatas, row, index == count - 1, CommunityLineWidth);
    }
    // Bound after the rows are built; the handler needs only the tapped numbers, because
    // ShowDetail reads the table itself.
    BindEvent(WeeklyCommunityRankingRewardPopView::Event::Touch_Slot, {this, [](List<int> slot) {
                  BuiltInAudio::Play(BuiltInAudio::NormalButton);
                  ShowDetail(slot);
              }});
    return true;
}

void WeeklyCommunityRankingRewardPopInstance::ShowDetail(const List<int>& slot) {
    // Two numbers are enough here: slot[0] is the row, in plain table order, and slot[1] the item
    // within that row's rewards.
    if (slot.Count() < 2) return;
    const Ref<CommunityRankReward> reward = CommunityRankReward::GetDataAtIndex(slot[0]);
    if (!reward) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::WeeklyCommunityRankingRewardPop_Open_Null_Reward);
    if (!reward->Rewards() || slot[1] < 0 || slot[1] >= reward->Rewards()->Count()) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::WeeklyCommunityRankingRewardPop_Open_Invalid_Index);
    }
    const Ref<Item> item = (*reward->Rewards())[slot[1]];
    if (!item) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::WeeklyCommunityRankingRewardPop_Open_Null_Item);
    ShowItem(item);
}

}
