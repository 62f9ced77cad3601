#include "core/analytics/client_error_log_handler.h"
#include "core/events/global_event_manager.h"
#include "features/cells/screens/reveal/cell_pack_info_pop.h"
#include "features/player/model/account.h"
#include "features/player/model/boxes/parcel_box.h"
#include "features/player/model/boxes/parcel_box_item.h"
#include "features/player/model/boxes/parcel_box_slot.h"
#include "features/player/model/tutorial_controller.h"
#include "features/player/screens/obtaining_item_pop.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/trophy_reward.h"
#include "features/stage/screens/stage.h"
#include "features/stage/screens/trophy/trophy_reward_pop.h"
#include "features/stage/screens/views/parcel_view.h"
#include "features/stage/screens/views/stage_select_view.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "widgets/common/topbar/currency_effect.h"
#include "widgets/common/topbar/top_view.h"

#include "features/stage/screens/views/wait_counter.h"

namespace Program::Presents {

using namespace Model::Service::Content;
using View::Content::WaitCounter;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::CurrencyType;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::TutorialCode;
using Model::Service::Implement::ClientErrorLogHandler;
using View::Common::TopView;
using View::Content::StageView;
using View::Content::StickerPack::ParcelSlotView;
using View::Content::StickerPack::ParcelView;

// The first box.

void Stage::Tutorial_Pack() {
    // The guide ends on the open button; the player then reveals the box's contents and hides the reveal.
    if (const Ref<PopupController::PopEvent> hidden = PopupController::ObtainingItemPop::OnHideEvent()) {
        hidden->Remove({this, &Stage::Tutorial_DummyPack_Finish});
        hidden->Add({this, &Stage::Tutorial_DummyPack_Finish});
    }
    view->BindEvent(StageView::Event::Tutorial_CashEffect, {this, [this] { Restart(taskTutorial, TaskTutorial_Pack_CashEffect()); }});
    InitParcelView_Dummy();
    Restart(taskTutorial, TaskTutorial_Pack());
}

List<ParcelSlotView::ViewData> Stage::CreateParcelData_Dummy(Ref<ParcelBoxItem>& dummyItem) {
    dummyItem = ParcelBoxItem::CreateItem_Dummy();
    ParcelSlotView::ViewData data;
    data.CdnSprite = dummyItem && dummyItem->GetParcelBox() ? dummyItem->GetParcelBox()->CdnSprite() : nullptr;
    data.LocaleChapter = View::UILocale::Data("튜토리얼");
    data.LockMinutes = 60;
    data.HasGetEvent = dummyItem && dummyItem->IsNew();
    data.State = ParcelSlotView::State::Have;
    return {data};
}

void Stage::InitParcelView_Dummy() {
    Ref<ParcelBoxItem> dummy;
    const List<ParcelSlotView::ViewData> datas = CreateParcelData_Dummy(dummy);
    const Handle<ParcelView> parcels = SelectView()->GetParcelView();
    parcels->SetView(datas);
    // Any slot, in any state: the guide points at the box and nothing else may be touched.
    parcels->BindEvent(ParcelView::Event::Touch_Slot, {this, [dummy](int) {
                           PopupController::CellPackInfoPop::Show({.BoxItem = dummy, .LockMinutes = dummy->LockMinutes()});
                       }});
}

Task Stage::TaskTutorial_Pack() {
    const Ref<WaitCounter> arrived = MakeRef<WaitCounter>(1);
    SelectView()->GetParcelView()->PlayGetEvents([arrived](List<int>) { arrived->value = 0; });
    while (arrived->Waiting()) co_await NextFrame();
    SetInteractable(true);
    view->PlayTutorial_Pack(nullptr);
    taskTutorial = nullptr;
}

Task Stage::TaskTutorial_Pack_CashEffect() {
    using Effect = View::Common::CurrencyEffect;
    const Ref<WaitCounter> done = MakeRef<WaitCounter>(1);
    // The lent cash is a gain like any other: its number rises where the diamonds start, so the bar's jump has a
    // reason on screen.
    if (const Handle<Effect> effect = Effect::Instance()) {
        effect->EmitText(Effect::CurrencyType::Cash, Effect::GetWorldPosOfCenter(Effect::CenterRectTransform()),
                         PackTutorialCash);
    }
    TopView::UpdateCurrency(View::Common::TopView::CurrencyType::Cash, [done] { done->value = 0; });
    while (done->Waiting()) co_await NextFrame();
    // The guide's line tells where the diamonds came from; it stays until it can be read.
    co_await Seconds(PackTutorialCashReadSeconds);
    if (view) view->NextStepTutorial_Pack();
    taskTutorial = nullptr;
}

void Stage::Tutorial_DummyPack_Finish() {
    if (dummyPackFinished) return;
    dummyPackFinished = true;
    GlobalEventManager::Notify(Category::UpdateCurrency, CurrencyType::SetRealCash, {Account::Cash()});
    TopView::UpdateCurrencyImmediate(View::Common::TopView::CurrencyType::Cash);
    TutorialController::SetCleared(TutorialCode::OPEN_CELL_PACK);
    if (const Ref<PopupController::PopEvent> hidden = PopupController::ObtainingItemPop::OnHideEvent()) {
        hidden->Remove({this, &Stage::Tutorial_DummyPack_Finish});
    }
    ParcelBoxSlot::ClearSlot(0);
    SelectView()->GetParcelView()->SetView(CreateParcelViewDatas());
    SelectView()->GetParcelView()->BindEvent(ParcelView::Event::Touch_Slot, {this, &Stage::OnTouchParcelSlot});
    // The gift stays off the counters until the lobby's upgrade guide hands it over.
    ShowResourceDownload(false, {this, &Stage::StartCellTutorial});
}

void Stage::StartCellTutorial() {
    // The download's question outlives the page: the back key taken while the box's reveal eased out leaves for the
    // lobby, and the answer comes there, after this view has gone. The lobby's equip guide then takes the player on,
    // and the next visit here repeats the download and this guide.
    if (!view || Leaving()) return;
    view->PlayTutorial_Cell({this, &Stage::OnCellTutorialEnd});
    SetInteractable(true);
}

// Choosing a stage.

Task Stage::TaskTutorial_SelectStage() {
    const Ref<WaitCounter> done = MakeRef<WaitCounter>(1);
    SelectView()->SetViewsTrophyButtonOff();
    SelectView()->PlayChapterOpen(0.5f, [done] { done->value = 0; });
    while (done->Waiting()) co_await NextFrame();
    Restart(taskOpenStage, TaskOpenStage());
    while (taskOpenStage) co_await NextFrame();
    TopView::SetTouchLock(false);
    SetInteractable(true);
    view->PlayTutorial_SelectStage({this, [] { TutorialController::SetCleared(TutorialCode::SELECT_STAGE); }});
    taskTutorial = nullptr;
}

// The briefing.

void Stage::Tutorial_Briefing() {
    view->PlayTutorial_Briefing_Introduce({this, [this] {
        view->BindEvent(StageView::Event::Tutorial_CellEquip,
                        {this, [] { TutorialController::SetCleared(TutorialCode::EQUIP_CELL_AT_BRIEF); }});
        view->PlayTutorial_Briefing_Equip(nullptr);
    }});
}

// The first trophy reward.

Task Stage::TaskTutorial_TrophyReward() {
    const Ref<WaitCounter> counter = MakeRef<WaitCounter>(2);
    Restart(taskOpenStage, TaskOpenStage());
    while (taskOpenStage) co_await NextFrame();
    SelectView()->GetParcelView()->PlayGetEvents([counter](List<int> slots) {
        for (int index : slots) {
            if (const Ref<ParcelBoxItem> box = ParcelBoxSlot::Get(index)) {
                box->OffIsNew();
            } else {
                ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Stage_TaskTutorial_TrophyReward_Emptry_Slot);
            }
        }
        counter->Lower();
    });
    TopView::UpdateAllCurrency([counter] { counter->Lower(); });
    while (counter->Waiting()) co_await NextFrame();

    const Ref<TrophyReward> target = TrophyReward::GetDataByIndex(0);
    const Ref<WaitCounter> rewardType = MakeRef<WaitCounter>(-1);
    if (target) {
        counter->value = 1;
        ChapterItem::HttpTakeTrophyReward(target->Code(), [counter, rewardType, target](ChapterItem::HttpResult result) {
            if (result != ChapterItem::HttpResult::OK) {
                ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Stage_TaskTutorial_TrophyReward_Invalid_Result);
            } else if (target->RewardItem()) {
                // Only a taken reward pushed a transaction for the reveal to pop.
                rewardType->value = static_cast<int>(target->RewardItem()->Type());
            }
            counter->value = 0;
        });
        while (counter->Waiting()) co_await NextFrame();
    }
    PopupController::TrophyRewardPop::Refresh();
    TopView::SetTouchLock(false);
    SetInteractable(true);
    const int type = rewardType->value;
    Tutorial_TrophyReward({this, [this, type] { ShowTakeTrophyReward(type); }});
    taskTutorial = nullptr;
}

void Stage::Tutorial_TrophyReward(Action openPop) {
    view->BindEvent(StageView::Event::Tutorial_OpenTrophyReward, {this, [openPop] {
                        if (openPop) openPop();
                    }});
    view->PlayTutorial_TrophyReward({this, [] { TutorialController::SetCleared(TutorialCode::TROPHY_REWARD); }});
}

}
