/*
 * Works out what the trophy popup shows from the code of the last reward taken. RefreshData finds
 * that reward and the one after it, picks the gauge level, and passes them to two static builders
 * that fill the main panel and the step gauge. It changes data only; RefreshView then copies that
 * data into the widgets, so a change made while the popup is open needs both, in that order.
 * targetReward is kept beside the data because the detail button needs the reward itself.
 */
#include "features/stage/screens/trophy/trophy_reward_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/dressroom/model/clothes.h"
#include "features/dressroom/screens/clothes_info_pop.h"
#include "features/player/model/account.h"
#include "features/player/model/item.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/trophy_reward.h"

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::ItemType;
using Model::Service::Implement::ClientErrorLogHandler;
using View::UILocale;
using View::Pop::Content::TrophyRewardPopView;
using View::Pop::Content::TrophyRewardPopViewData;
using View::Pop::Content::TrophyReward::RewardInfoView;
using View::Pop::Content::TrophyReward::StepView;

namespace {

// Shared by the main panel and the gauge steps. A reward without an item still yields usable data:
// no sprite, an empty name and its quantity. A negative quantity is clamped first, since -1 cast
// to unsigned would become 4294967295.
RewardInfoView::ViewData InfoOf(const Ref<TrophyReward>& reward) {
    const Ref<Item>& item = reward->RewardItem();
    return {.Thumbnail = item ? item->GetCdnSprite() : nullptr,
            .Quantity = static_cast<uint32_t>(std::max(0, reward->Quantity())),
            .Locale = item ? UILocale::Data(item->GetLocaleName()) : UILocale::Data::Empty()};
}

}

TrophyRewardPopInstance::MainInfo TrophyRewardPopInstance::CreateMainInfoViewData(const Ref<Reward>& nextReward) {
    MainInfo data;
    // No next reward means the track is finished. The other fields keep their defaults, because
    // the view hides those parts when IsAllCleared is set.
    if (!nextReward) {
        data.IsAllCleared = true;
        return data;
    }
    data.InfoData = InfoOf(nextReward);
    const ItemType type = nextReward->RewardItem() ? nextReward->RewardItem()->Type() : ItemType::None;
    // HasDetail shows the detail button and scaleUp enlarges the thumbnail. Clothes get both,
    // while gold, cash, tickets and coupons are only enlarged. A missing item falls through to the
    // default and gets neither.
    switch (type) {
        case ItemType::Clothes: data.HasDetail = data.scaleUp = true; break;
        case ItemType::Cell: data.HasDetail = true; break;
        case ItemType::Gold:
        case ItemType::Cash:
        case ItemType::Ticket:
        case ItemType::FashionCoupon: data.scaleUp = true; break;
        default: break;
    }
    return data;
}

TrophyRewardPopInstance::GaugeInfo TrophyRewardPopInstance::CreateGaugeViewData(const Ref<Reward>& lastReward,
                                                                                const Ref<Reward>& nextReward,
                                                                                const List<Ref<Reward>>& rewards) {
    GaugeInfo data;
    // The count reads as 0 until the chapter data is open, which leaves the bar empty.
    data.TrophyCount = ChapterItem::IsOpened() ? ChapterItem::TotalTrophyCount() : 0;
    for (const Ref<Reward>& reward : rewards) {
        // Steps are compared by code, so codes must rise along the track. With last code 3 and
        // next code 4, steps 1 to 3 are cleared, 4 has the focus and 5 is neither. Before the
        // first claim lastReward is null and no step is cleared; once all are taken no step has
        // the focus.
        data.StepDatas.Add({.InfoData = InfoOf(reward),
                            .Value = reward->Condition(),
                            .IsFocusing = nextReward && reward->Code() == nextReward->Code(),
                            .IsCleared = lastReward && reward->Code() <= lastReward->Code()});
    }
    return data;
}

void TrophyRewardPopInstance::RefreshData() {
    const int64_t lastCode = Account::LastTrophyRewardId();
    const Ref<Reward> lastReward = lastCode != 0 ? Reward::GetData(lastCode) : nullptr;
    // A last code of 0 means nothing has been taken yet, so the track starts at index 0.
    const Ref<Reward> nextReward = lastCode != 0 ? Reward::GetNextData(lastReward) : Reward::GetDataByIndex(0);
    if (!lastReward && !nextReward) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::TrophyRewardPop_RefreshData_Null_Reward);
        return;
    }
    // The level follows the next reward, so taking the last step of one level moves the gauge to
    // the following one. With the track finished, it stays on the level of the last reward.
    const List<Ref<Reward>>* rewards = Reward::GetDatasByLevel((nextReward ? nextReward : lastReward)->GaugeLevel());
    if (!rewards) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::TrophyRewardPop_RefreshData_Null_Rewards);
        return;
    }
    // Set only after both checks have passed, so a failed refresh keeps the earlier target along
    // with the earlier data.
    targetReward = nextReward ? nextReward : lastReward;
    const Ref<TrophyRewardPopViewData>& data = CastedData();
    if (!data) return;
    data->MainInfoData = CreateMainInfoViewData(nextReward);
    data->GaugeViewData = CreateGaugeViewData(lastReward, nextReward, *rewards);
}

void TrophyRewardPopInstance::RefreshView() {
    if (CastedView() && CastedData()) CastedView()->SetView(*CastedData());
}

Ref<BasePopViewData> TrophyRewardPopInstance::AllocData() {
    // The base must allocate first, because RefreshData writes into existing view data and,
    // finding none, stops after setting targetReward.
    Ref<BasePopViewData> data = GenericBasePop::AllocData();
    RefreshData();
    return data;
}

bool TrophyRewardPopInstance::CreatePop() {
    // Nothing is bound or drawn when the base could not create the popup.
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(TrophyRewardPopView::Event::Touch_Detail, {this, [this] {
                  BuiltInAudio::Play(BuiltInAudio::NormalButton);
                  ShowDetail();
              }});
    RefreshView();
    return true;
}

void TrophyRewardPopInstance::DestroyPop() {
    targetReward = nullptr;
    GenericBasePop::DestroyPop();
}

void TrophyRewardPopInstance::ShowDetail() {
    const Ref<Item> item = targetReward ? targetReward->RewardItem() : nullptr;
    if (!item || item->Type() != ItemType::Clothes || !item->GetClothes()) return;
    // The reward's item supplies only a code here; the entry to display is looked up in the
    // clothes data, which must be open.
    const Ref<Clothes> clothes = Clothes::IsOpened() ? Clothes::GetData(item->GetClothes()->code) : nullptr;
    if (!clothes) return;
    // For information only: the popup previews the reward over the outfit in use by the wearing rules.
    PopupController::ClothesInfoPop::ShowOnlyInfo(clothes);
}

void TrophyRewardPop::Refresh() {
    // Updates the data of a current instance without repainting its widgets.
    if (const Ref<Instance>& instance = Current()) instance->RefreshData();
}

}
