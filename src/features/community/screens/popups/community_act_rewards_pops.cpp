/*
 * Fills and drives two club popups, one listing the reward levels and one announcing a single
 * reward. Each presenter writes its view data first, the view's SetOnShowTask then puts that data
 * into widgets, and touches come back as view events bound in CreatePop. The list's rows are built
 * once, in CreatePop, while the announcement's data is rewritten by each successful lookup in
 * Show. The announcement also carries a completion callback, which Show stores and Hide runs.
 */
#include "features/community/screens/popups/community_act_rewards_pops.h"

#include "audio/builtin/built_in_audio.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/ui/controls/button.h"
#include "features/community/model/community_act_reward.h"
#include "features/community/model/community_item.h"
#include "features/community/screens/community_text.h"
#include "features/player/model/item.h"
#include "features/player/screens/item_helper.h"
#include "runtime/log.h"
#include "widgets/common/cdn/cdn_sprite_component.h"

namespace Program::View::Pop::Content::Community {

using View::Content::Community::ActRewardList::ListViewController;

REGISTER_COMPONENT(CommunityActRewardsPopView, listView);
REGISTER_COMPONENT(CommunityActRewardsReceivedPopView, localeTitle, imageNpc, imageBox, localeMessage, buttonConfirm,
                   localeConfirm);

void CommunityActRewardsPopView::OnCreate() {
    Base::OnCreate();
    // Passes the list's touch on as this view's own event, so the presenter binds to the view
    // alone and needs no access to the list.
    Relay(listView, View::Content::Community::ActRewardList::ListView::Event::Touch_ItemBox, Event::Touch_ItemBox);
}

void CommunityActRewardsPopView::OnDestroy() {
    RemoveEvent(Event::Touch_ItemBox);
    listView = {};
    Base::OnDestroy();
}

void CommunityActRewardsPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<CommunityActRewardsPopViewData>& shown = ViewData();
    // The flag is cleared only once a controller is found, so a show that comes before the list is
    // ready leaves the binding to the next show.
    if (!shown || !listView || !isDirty) return;
    const Ref<ListViewController> controller = listView->ToController<ListViewController>();
    if (!controller) return;
    isDirty = false;
    controller->ResetByViewDataReference(shown->listViewData);
}

void CommunityActRewardsReceivedPopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(buttonConfirm, Event::onClick_Confirm);
}

void CommunityActRewardsReceivedPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<CommunityActRewardsReceivedPopViewData>& shown = ViewData();
    if (!shown) return;
    localeTitle->SetDatas(shown->localeTitle);
    localeConfirm->SetDatas(shown->localeConfirm);
    // The texts start as Empty and can be set as they are, but a reward's sprites may be null, so
    // Set is called only when there is one.
    if (shown->cdnSpriteNpc) imageNpc->Set(shown->cdnSpriteNpc);
    if (shown->cdnSpriteBox) imageBox->Set(shown->cdnSpriteBox);
    localeMessage->SetDatas(shown->localeMessage);
}

}

namespace Program::Presents::PopupController::Community {

using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::ItemType;
using Model::Service::Content::BuiltInAudio;
using Model::Service::Content::CommunityActReward;
using Model::Service::Content::CommunityItem;
using Model::Service::Implement::ClientErrorLogHandler;
using View::UILocale;
using View::Content::Community::ClubText;
using View::Content::Community::ActRewardList::ItemViewData;
using View::Content::Community::ActRewardList::ListViewData;
using View::Pop::Content::Community::CommunityActRewardsPopView;
using View::Pop::Content::Community::CommunityActRewardsReceivedPopView;

// The levels.

Ref<ListViewData> CommunityActRewardsPopInstance::BuildRows(int64_t boxLevel) {
    const Ref<ListViewData> rows = MakeRef<ListViewData>();
    // This first row keeps the default dataType, unlike the reward rows below. It is added before
    // the sheet is tested, so the result holds one row even when the sheet is not opened.
    rows->Add(MakeRef<ItemViewData>());
    if (!CommunityActReward::IsOpened()) return rows;
    for (const Ref<CommunityActReward>& reward : CommunityActReward::Contents()) {
        if (!reward) continue;
        const Ref<ItemViewData> row = MakeRef<ItemViewData>();
        row->dataType = ItemViewData::DataType::Reward;
        // With `boxLevel` 3, only a reward of level 3 is marked. CreatePop passes 0 for a player
        // without a club, which marks nothing unless the sheet has a level 0.
        row->isCurrentLevel = reward->Level() == boxLevel;
        row->nameLocale = UILocale::Data(reward->NameCode());
        row->levelLocale = UILocale::Data::Formatted(ClubText(100010008, "Lv.{0}"), reward->Level());
        row->pointCondition = reward->PointCondition();
        row->npcSprite = reward->NpcCdnSprite();
        if (const Ref<Model::Service::Content::Item>& item = reward->Item()) {
            // Only a package has contents to list. Any other type is logged, and its row is still
            // added below, with its name, level and points but no items.
            if (item->Type() != ItemType::Package) {
                Log::Warning(Format("[CommunityActRewardPopupController : OpenTask] Invalid item type. type is {0}. code {1}",
                                    EnumName(item->Type()), reward->Code()));
            } else {
                for (const auto& entry : item->PackageItems()) {
                    // The code and the sprite are read through the item, so an entry without one
                    // has to be passed over.
                    if (!entry.item) continue;
                    row->items.Add({entry.item->Code(), entry.item->GetCdnSprite(), entry.amount});
                }
            }
        }
        rows->Add(row);
    }
    return rows;
}

bool CommunityActRewardsPopInstance::CreatePop() {
    if (!CommunityBasePopInstance::CreatePop()) return false;
    BindEvent(CommunityActRewardsPopView::Event::Touch_ItemBox, {this, &CommunityActRewardsPopInstance::FunctionTouch_ItemBox});
    // The rows keep the level that the club had when the popup was made.
    const Ref<CommunityItem> mine = CommunityItem::MyData();
    // Without view data the rows are not built, yet the popup still counts as created.
    if (CastedData()) CastedData()->listViewData = BuildRows(mine ? mine->BoxLevel() : 0);
    return true;
}

// The code is the one that BuildRows stored with each package entry.
void CommunityActRewardsPopInstance::FunctionTouch_ItemBox(int64_t code) { View::Extensions::ItemHelper::ShowDetail(code); }

// The box received.

bool CommunityActRewardsReceivedPop::Show(int64_t actRewardCode, Delegate<void()> onComplete) {
    // Opening may still leave no presenter. The callback then runs at once, so a caller that waits
    // for it before its next step is not left waiting.
    if (!IsOpened()) Open(false, false, false);
    if (!Current()) {
        onComplete.CallIfSet();
        return false;
    }
    return Current()->Show(actRewardCode, std::move(onComplete));
}

bool CommunityActRewardsReceivedPopInstance::CreatePop() {
    if (!CommunityBasePopInstance::CreatePop()) return false;
    // Confirming goes through Hide, so the completion callback runs from one place however the
    // popup is closed by way of Hide.
    BindEvent(CommunityActRewardsReceivedPopView::Event::onClick_Confirm, {this, [this] {
                  BuiltInAudio::Play(BuiltInAudio::NormalButton);
                  Hide();
              }});
    return true;
}

bool CommunityActRewardsReceivedPopInstance::Show(int64_t actRewardCode, Delegate<void()> done) {
    // The sheet is asked only when it is opened; a closed sheet and an unknown code both end as a
    // null reward and take the failure path below.
    const Ref<CommunityActReward> reward =
        CommunityActReward::IsOpened() ? CommunityActReward::GetContent(actRewardCode) : nullptr;
    if (!reward || !CastedData()) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CommunityActRewardReceivedPop_Show_rewardData);
        // The caller's walk goes on without this popup.
        done.CallIfSet();
        return false;
    }
    CastedData()->localeTitle = UILocale::Data(ClubText(100014001, "후원 상자 도착!"));
    CastedData()->localeConfirm = UILocale::Data(ClubText(100014002, "받기"));
    CastedData()->cdnSpriteNpc = reward->NpcCdnSprite();
    CastedData()->cdnSpriteBox = reward->BoxCdnSprite();
    // Level 3 with a name that reads "Box" gives "Lv.3 Box". The level goes in as finished text,
    // the name as a locale value made from its code.
    CastedData()->localeMessage =
        UILocale::Data::Formatted(std::string("Lv.{0} {1}"), Format("{0}", reward->Level()),
                                  UILocale::Value(reward->NameCode()));
    // Stored before the base Show, so that a Hide during showing already finds the callback. On
    // the failure path above, `done` was called directly and is not stored.
    onComplete = std::move(done);
    return CommunityBasePopInstance::Show();
}

void CommunityActRewardsReceivedPopInstance::Hide() {
    // The member is emptied before the callback runs, so a second Hide, or one made from within
    // the callback, finds nothing to call. The callback runs before the base class hides the
    // popup.
    std::exchange(onComplete, nullptr).CallIfSet();
    CommunityBasePopInstance::Hide();
}

}
