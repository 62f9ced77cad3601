// The lobby first: its views name a Common namespace that the stage views' one would hide.
#include "features/lobby/screens/lobby.h"
#include "features/stage/screens/stage.h"

#include "audio/builtin/bgm_manager.h"
#include "audio/builtin/built_in_audio.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/app/app_impl.h"
#include "core/events/broker.h"
#include "features/cells/model/cell_deck.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/ingame/model/play_stage_data.h"
#include "features/player/model/account.h"
#include "features/player/model/boxes/parcel_box_item.h"
#include "features/player/model/boxes/parcel_box_slot.h"
#include "features/player/model/tutorial_controller.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/map_item.h"
#include "features/stage/model/music.h"
#include "features/stage/model/stage.h"
#include "features/stage/model/trophy_reward.h"
#include "features/cells/screens/popups/cell_inventory_pop.h"
#include "features/cells/screens/reveal/cell_pack_info_pop.h"
#include "features/player/screens/obtaining_item_pop.h"
#include "features/stage/screens/chapter/chapter_select_pop.h"
#include "features/shop/screens/offers/chapter_package_pop.h"
#include "features/stage/screens/trophy/trophy_reward_pop.h"
#include "features/stage/screens/views/parcel_view.h"
#include "features/story/screens/story.h"
#include "features/stage/screens/views/stage_select_view.h"
#include "features/title_lobby/screens/title.h"
#include "foundation/screen/screen_reducer.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "play/session/in_game.h"
#include "popup/base/pop_controller.h"
#include "popup/content/resource_download_pop.h"
#include "popup/system/system_pop.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/overlays/toast.h"
#include "widgets/common/topbar/top_view.h"

#include "features/stage/screens/views/wait_counter.h"

namespace Program::Presents {

using namespace Model::Service::Content;
using View::Content::WaitCounter;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::DifficultType;
using Model::Domain::Type::TutorialCode;
using Model::Service::Implement::AppImpl;
using Model::Service::Implement::ClientErrorLogHandler;
using View::Common::TopView;
using View::Content::StageView;
using ParcelSlotState = View::Content::StickerPack::ParcelSlotView::State;
using PopupController::SystemPop;
using PopupController::SystemPopBtnStyle;

REGISTER_PRESENT(Stage);

namespace {
constexpr float FadeSeconds = 0.35f;
constexpr int LastStageNumber = 5;
}

Ref<Stage> Stage::Current() { return Core::Present::CurrentPresent().As<Stage>(); }

Handle<View::Content::StageSelectView> Stage::SelectView() const {
    return view ? view->GetStageSelectView() : nullptr;
}

Handle<View::Content::BriefingView> Stage::BriefingPanel() const { return view ? view->GetBriefingView() : nullptr; }

void Stage::SetInteractable(bool value) {
    if (view && view->Group()) view->Group()->SetInteractable(value);
}

void Stage::Restart(TaskHandle& handle, Task task) {
    CoroutineTaskManager::RemoveTask(handle);
    handle = CoroutineTaskManager::AddTask(std::move(task));
}

// Opening.

void Stage::OnPreloading() {
    ContentsPresent::OnPreloading();
    // The frame that asks for the page has little else to do, and the opening frame then only copies the popup that
    // it opens ahead of need.
    PopupController::ObtainingItemPop::LoadAhead();
}

void Stage::OnOpen(const Any& openArg) {
    Extension::Lumo3D::ScreenReducer::Restore();
    ContentsPresent::OnOpen(openArg);
    SetInteractable(false);
    TopView::SetTouchLock(true);
    std::optional<OpenArg> arg;
    if (openArg.Is<OpenArg>()) {
        arg = openArg.As<OpenArg>();
        if (!currentStageItem) {
            if (const Ref<StageItem> stage = StageItem::GetData(arg->stageCode)) {
                currentChapterItem = stage->GetChapterItem();
                currentStageItem = stage;
                showFullBoxNotice = true;
            } else if (arg->chapterNumber > 0) {
                currentChapterItem = ChapterItem::GetDataAtChapterNumber(arg->chapterNumber);
            }
        }
        // A stage that no longer exists opens the select panel as if nothing was asked.
        if (!currentChapterItem) {
            arg.reset();
            currentStageItem = nullptr;
        }
    }
    RegistEvents(true);
    // Opened ahead of need, so that the first box or reward reveals at once.
    PopupController::ObtainingItemPop::Open(false, false, false);
    CoroutineTaskManager::AddTask(CoroutineOpen(arg));
}

void Stage::RegistEvents(bool opening) {
    if (opening) {
        GlobalEventManager::Regist(Category::Chapter, Core::GlobalEvents::ChapterType::Select,
                                   {this, static_cast<void (Stage::*)(const EventValues&)>(&Stage::SelectChapter)});
        GlobalEventManager::Regist(Category::System, Core::GlobalEvents::SystemType::Resume,
                                   {this, &Stage::UpdateParcelBoxStateAtResume});
        GlobalEventManager::Regist(Category::ParcelBox, Core::GlobalEvents::ParcelBoxType::UpdateTime,
                                   {this, &Stage::UpdateParcelBoxState});
        GlobalEventManager::Regist(Category::ParcelBox, Core::GlobalEvents::ParcelBoxType::ChangeOpenable,
                                   {this, &Stage::UpdateParcelBoxOpenable});
        GlobalEventManager::Regist(Category::CellMix, Core::GlobalEvents::CellMix::Hide,
                                   {this, &Stage::FunctionRefreshBGM});
        return;
    }
    GlobalEventManager::Regist(Category::CellEquip, Core::GlobalEvents::CellEquip::Equip,
                               {this, &Stage::RefreshMissionNRecommend});
    GlobalEventManager::Regist(Category::CellEquip, Core::GlobalEvents::CellEquip::TouchDeck,
                               {this, &Stage::RefreshMissionNRecommend});
    GlobalEventManager::Regist(Category::ParcelBox, Core::GlobalEvents::ParcelBoxType::Unpack, {this, &Stage::ParcelBoxUnpack});
    GlobalEventManager::Regist(Category::ParcelBox, Core::GlobalEvents::ParcelBoxType::Open, {this, &Stage::ParcelBoxOpen});
    GlobalEventManager::Regist(Category::Buff, Core::GlobalEvents::BuffType::ChangedCellPackTimeAcceleration,
                               {this, &Stage::ParcelBoxTimeAccel});
}

void Stage::UnregistEvents() {
    using namespace Core::GlobalEvents;
    GlobalEventManager::Unregist(Category::Chapter, ChapterType::Select,
                                 {this, static_cast<void (Stage::*)(const EventValues&)>(&Stage::SelectChapter)});
    GlobalEventManager::Unregist(Category::System, SystemType::Resume, {this, &Stage::UpdateParcelBoxStateAtResume});
    GlobalEventManager::Unregist(Category::ParcelBox, ParcelBoxType::UpdateTime, {this, &Stage::UpdateParcelBoxState});
    GlobalEventManager::Unregist(Category::ParcelBox, ParcelBoxType::ChangeOpenable, {this, &Stage::UpdateParcelBoxOpenable});
    GlobalEventManager::Unregist(Category::CellMix, CellMix::Hide, {this, &Stage::FunctionRefreshBGM});
    GlobalEventManager::Unregist(Category::CellEquip, CellEquip::Equip, {this, &Stage::RefreshMissionNRecommend});
    GlobalEventManager::Unregist(Category::CellEquip, CellEquip::TouchDeck, {this, &Stage::RefreshMissionNRecommend});
    GlobalEventManager::Unregist(Category::ParcelBox, ParcelBoxType::Unpack, {this, &Stage::ParcelBoxUnpack});
    GlobalEventManager::Unregist(Category::ParcelBox, ParcelBoxType::Open, {this, &Stage::ParcelBoxOpen});
    GlobalEventManager::Unregist(Category::Buff, BuffType::ChangedCellPackTimeAcceleration, {this, &Stage::ParcelBoxTimeAccel});
}

Task Stage::CoroutineOpen(std::optional<OpenArg> arg) {
    if (!currentChapterItem) currentChapterItem = ChapterItem::GetLastSelectedData();
    if (!currentChapterItem) currentChapterItem = ChapterItem::GetDataAtChapterNumber(1);
    // The login brings the records of the chapter last played and of its neighbours; any other is asked for before it
    // is shown, or it would show its cleared stages locked.
    if (currentChapterItem && currentChapterItem->IsDirty()) {
        const Ref<WaitCounter> fetched = MakeRef<WaitCounter>(1);
        View::SimpleIndicatorView::Show(1.5f);
        ChapterItem::HttpGetScoresTogether(currentChapterItem->Code(), [fetched](ChapterItem::HttpResult) {
            View::SimpleIndicatorView::Hide(false);
            fetched->value = 0;
        });
        while (fetched->Waiting()) co_await NextFrame();
        if (!view) co_return;
    }
    InitSelectStageView(currentStageItem != nullptr);
    InitBriefingView();
    if (TutorialController::IsCleared(TutorialCode::EQUIP_CELL)) InitCellInventoryView();
    view->InitView();
    if (CheckOpenState(arg) == State::Briefing) {
        SetStateBriefing(false);
    } else {
        SetStateSelectStage(false);
    }
    RegistEvents(false);
    co_await NextFrame();

    const bool fromDressroom = arg && arg->fromDressroom;
    const bool clothesResult = arg && arg->missionClothesResult;
    View::Fade::In(FadeSeconds, {this, [this, fromDressroom, clothesResult] {
                                     // The page may have been left while it faded in.
                                     if (!view) return;
                                     if (!fromDressroom) return NextState();
                                     View::Toast::Clear(true);
                                     View::Toast::Show(View::UILocale::Data(Model::Domain::TextId(clothesResult ? 20007001 : 20007003)),
                                                       nullptr, 1.5f);
                                     SetInteractable(true);
                                     TopView::SetTouchLock(false);
                                 }});
}

Stage::State Stage::CheckOpenState(const std::optional<OpenArg>& arg) const {
    return arg && arg->openState == State::Briefing && currentStageItem ? State::Briefing : State::SelectStage;
}

void Stage::NextState() {
    if (!TutorialController::IsCleared(TutorialCode::OPEN_CELL_PACK)) {
        // The first box is shown with a little more cash, which the guide lends for opening it at once, and with the
        // gift that the lobby's upgrade guide hands over kept back. The box's own gold is not the player's until the
        // box is opened, so the bar counts it up from what it shows then, as the reveal does. Only the counters wait;
        // the account keeps what the player has.
        GlobalEventManager::Notify(Category::UpdateCurrency, Core::GlobalEvents::CurrencyType::SetExposedCash, {Account::Cash()});
        GlobalEventManager::Notify(Category::UpdateCurrency, Core::GlobalEvents::CurrencyType::SetRealCash,
                                   {Account::Cash() + PackTutorialCash});
        TopView::SetWithheld(TopView::CurrencyType::Gold, TutorialController::UpgradeGiftGold);
        GlobalEventManager::Notify(Category::UpdateCurrency, Core::GlobalEvents::CurrencyType::SetExposedGold,
                                   {Account::Gold() - TutorialController::UpgradeGiftGold});
        return Tutorial_Pack();
    }
    if (!TutorialController::IsCleared(TutorialCode::EQUIP_CELL)) {
        return ShowResourceDownload(true, {this, &Stage::StartCellTutorial});
    }
    if (!TutorialController::IsCleared(TutorialCode::SELECT_STAGE)) {
        return Restart(taskTutorial, TaskTutorial_SelectStage());
    }
    if (Account::LastTrophyRewardId() == 0 && ChapterItem::TotalTrophyCount() == 1 &&
        !TutorialController::IsCleared(TutorialCode::TROPHY_REWARD)) {
        return Restart(taskTutorial, TaskTutorial_TrophyReward());
    }
    TopView::SetTouchLock(false);
    Restart(taskCompleteStage, TaskCompleteStage());
}

void Stage::OnCellTutorialEnd() {
    // The new cells are put into the deck in the lobby, whose equip tutorial marks EQUIP_CELL; until then every visit
    // here repeats the download and this guide.
    if (!view) return;
    SetInteractable(false);
    View::FadeHelper::ShowTipFade(FadeSeconds, [] {
        // The guides held the top bar; the lobby does not take it back.
        TopView::SetTouchLock(false);
        Core::Present::OpenNextPresent(Core::PresentType::Of<Lobby>(), LoadRuleData::FlushGarbage,
                                       Lobby::OpenArg{.openState = LobbyPage::State::Nuvo});
    });
}

// States.

void Stage::SetStateSelectStage(bool contactBroker) {
    if (CurrentState() == State::SelectStage) return;
    TopView::Show(true, false);
    if (!BgmManager::IsRandomPlaying()) BgmManager::PlayRandom();
    SetState(State::SelectStage);
    PrelisteningManager::Stop();
    view->Show(StageView::ViewType::SelectStage);
    ClothesSlot::ResetBonusMissionSlot();
    if (contactBroker) Core::Broker::Receive("lateShowObtains");
}

void Stage::SetStateStory(bool isReplay) {
    if (CurrentState() == State::Story || !currentChapterItem || !currentStageItem) return;
    const int64_t chapterCode = currentChapterItem->Code();
    const int stageIndex = currentStageItem->StageNumber() - 1;
    const bool watched = ChapterItem::Cache().GetWatchStories(chapterCode, stageIndex);
    if (watched && !isReplay) {
        SetStateBriefing(true);
        View::Fade::In(FadeSeconds);
        return;
    }
    SetState(State::Story);
    SetInteractable(false);
    const Ref<StageItem> stage = currentStageItem;
    // The story page marks the scene watched as it opens it, and knows whether it was owed, which decides what a
    // scene whose bundle could not be had leaves behind.
    View::FadeHelper::ShowTipFade(FadeSeconds, [stage] {
        Core::Present::OpenNextPresent(Core::PresentType::Of<Story>(), LoadRuleData::FlushGarbage,
                                       Story::OpenArg{.gameMode = Story::GameModeType::Normal, .obj = Any(stage)});
    });
}

void Stage::SetStateBriefing(bool contactBroker) {
    if (CurrentState() == State::Briefing) return;
    SetState(State::Briefing);
    view->Show(StageView::ViewType::Briefing);
    BgmManager::Stop(false);
    TopView::Show(true, false);
    SetInteractable(true);
    SetBriefingView();
    if (!TutorialController::IsCleared(TutorialCode::EQUIP_CELL_AT_BRIEF)) return Tutorial_Briefing();
    if (!TutorialController::IsCleared(TutorialCode::IN_GAME_2)) return view->PlayTutorial_Briefing_Start(nullptr);
    if (!TutorialController::IsCleared(TutorialCode::CLOTHES_MISSION_BRIEF) && currentStageItem &&
        StageItem::IsTutorialStage_Clothes_Mission(currentStageItem->Code())) {
        return view->PlayTutorial_Briefing_Dressroom(
            [] { TutorialController::SetCleared(TutorialCode::CLOTHES_MISSION_BRIEF); });
    }
    if (contactBroker) Core::Broker::Receive("lateShowObtains");
}

void Stage::SetStateNext() {
    if (CurrentState() == State::Next || !currentChapterItem || !currentMapItem || !currentStageItem) return;
    SetState(State::Next);
    SetInteractable(false);
    PrelisteningManager::Stop();
    ChapterItem::LocalCache& cache = ChapterItem::Cache();
    // The stage's own number, from 1, is what the cache keeps under this name.
    cache.SetLastSelected(currentChapterItem->ChapterNumber(), static_cast<int32_t>(currentMapItem->MapLevelType()),
                          currentStageItem->StageNumber());
    cache.Save();
    StartInGame();
}

void Stage::StartInGame() {
    const Ref<Program::InGame::GameStartData>& startData = Program::InGame::InGame::StartData();
    startData->SetReturnScene("Stage", Any(OpenArg{.openState = State::Briefing, .stageCode = currentStageItem->Code()}));
    const Ref<CellDeck> deck = CellDeck::EquippedDeck();
    if (!Program::InGame::SetPlayStageData(*startData, currentStageItem, deck ? deck->Slots() : List<Ref<CellItem>>())) {
        RestoreBriefing();
        return;
    }
    const int64_t code = currentStageItem->Code();
    const bool second = TutorialController::IsCleared(TutorialCode::IN_GAME_2);
    const bool third = TutorialController::IsCleared(TutorialCode::IN_GAME_3);
    if (!second && StageItem::IsTutorialStage_Skill(code)) {
        startData->myPlayer->tutorialCode = TutorialCode::IN_GAME_2;
    } else if (second && !third && StageItem::IsTutorialStage_LongNote(code)) {
        startData->myPlayer->tutorialCode = TutorialCode::IN_GAME_3;
    } else if (second && third && !TutorialController::IsCleared(TutorialCode::IN_GAME_4) &&
               StageItem::IsTutorialStage_Gimmick_Surprise(code)) {
        startData->myPlayer->tutorialCode = TutorialCode::IN_GAME_4;
    }
    View::FadeHelper::ShowTipFade(FadeSeconds, [] { Core::Present::OpenNextPresent("InGame", LoadRuleData::FlushGarbage); });
}

void Stage::RestoreBriefing() {
    // A stage whose song is not installed cannot be played: the player stays on the briefing and is told so.
    SetState(State::Briefing);
    SetInteractable(true);
    View::Toast::Clear(true);
    View::Toast::Show(View::UILocale::Data(Model::Domain::TextId(50000110)), nullptr, 1.5f);
}

// Leaving.

void Stage::OnBack() {
    BuiltInAudio::Play(BuiltInAudio::ReturnButton);
    if (!AppImpl::EnableInput() || !view || !view->Group() || !view->Group()->IsInteractable()) return;
    ContentsPresent::OnBack();
    if (CurrentState() == State::Briefing) return SetStateSelectStage(true);
    if (CurrentState() == State::SelectStage) SetStateBack();
}

void Stage::SetStateBack() {
    if (CurrentState() == State::Back) return;
    SetState(State::Back);
    PrelisteningManager::Stop();
    SetInteractable(false);
    View::FadeHelper::ShowTipFade(FadeSeconds, [] {
        Core::Present::OpenNextPresent(Core::PresentType::Of<Lobby>(), LoadRuleData::FlushGarbage,
                                       Lobby::OpenArg{.openState = LobbyPage::State::Nuvo});
    });
}

void Stage::OnClose(const Core::PresentType& nextPresent) {
    currentChapterItem = nullptr;
    currentMapItem = nullptr;
    currentStageItem = nullptr;
    cellMissionRefreshers.Clear();
    missionDatas.Clear();
    // Leaving for play or a story drops the picker's records with it; any other page may show the cells again soon.
    bool perfectly = true;
    if (nextPresent && (nextPresent.Name() == "InGame" || nextPresent.Name() == "Story")) {
        BgmManager::Stop(false);
    } else if (nextPresent) {
        perfectly = false;
    }
    if (equip) std::exchange(equip, nullptr)->Close();
    for (TaskHandle* task : {&taskSelectChapter, &taskSelectDifficult, &taskOpenStage, &taskCompleteStage, &taskTutorial}) {
        CoroutineTaskManager::RemoveTask(*task);
        *task = nullptr;
    }
    UnregistEvents();
    // A page left before the first box's reveal was hidden must not be called back from the next page.
    if (const Ref<PopupController::PopEvent> hidden = PopupController::ObtainingItemPop::OnHideEvent()) {
        hidden->Remove({this, &Stage::Tutorial_DummyPack_Finish});
    }
    PopupController::CellInventoryPop::Close(perfectly);
    PopupController::ChapterSelectPop::Close();
    PopupController::CellPackInfoPop::Close();
    PopupController::TrophyRewardPop::Close();
    PopupController::ChapterPackagePop::Close();
    ContentsPresent::OnClose(nextPresent);
}

// After the fade-in.

Task Stage::TaskOpenStage() {
    const Ref<WaitCounter> done = MakeRef<WaitCounter>(1);
    SelectView()->PlayStageOpen(0.5f, {this, [this, done](int mapIndex, int stageIndex) {
                                           SetLastOpenIndex(mapIndex, stageIndex);
                                           done->value = 0;
                                       }});
    while (done->Waiting()) co_await NextFrame();
    taskOpenStage = nullptr;
}

void Stage::SetLastOpenIndex(int mapIndex, int stageIndex) {
    if (mapIndex == -1 || stageIndex == -1 || !currentChapterItem) return;
    ChapterItem::Cache().SetLastOpenIndex(currentChapterItem->Code(), mapIndex, stageIndex + 1);
    ChapterItem::Cache().Save();
}

bool Stage::IsQuiet() const {
    return view && (InSelect() || CurrentState() == State::Briefing) && !taskSelectChapter && !taskSelectDifficult &&
           view->Group() && view->Group()->IsInteractable() && AppImpl::EnableInput() &&
           PopupController::PopController::ShownPops().IsEmpty();
}

Task Stage::TaskCompleteStage() {
    const Ref<WaitCounter> wait = MakeRef<WaitCounter>(1);
    const auto lower = [wait] { wait->Lower(); };
    const Handle<View::Content::StageSelectView> select = SelectView();
    if (currentChapterItem && currentChapterItem->HasOpenEvent()) {
        select->PlayChapterOpen(0.5f, lower);
        while (wait->Waiting()) co_await NextFrame();
    }
    Restart(taskOpenStage, TaskOpenStage());
    while (taskOpenStage) co_await NextFrame();

    bool packageCheck = false;
    if (currentChapterItem && currentMapItem &&
        ChapterItem::Cache().GetLastOpenIndex(currentChapterItem->Code(), static_cast<int>(currentMapItem->MapLevelType())) == LastStageNumber) {
        const Ref<ChapterItem> next = ChapterItem::GetNextData(currentChapterItem->Code(), true);
        packageCheck = next && next->IsFirstOpen();
    }
    // The unlocks above play on the map that is shown; what follows only celebrates, counts up or waits for its turn,
    // so the player may go on meanwhile: leave, change the chapter, look at a box.
    SetInteractable(true);
    if (packageCheck) {
        View::Toast::Clear(true);
        View::Toast::Show(View::UILocale::Data(Model::Domain::TextId(50000101)), nullptr, 1.0f);
        co_await Seconds(1.5f);
        select->SetFxLock_Chapter(true);
        co_await Seconds(0.25f);
        BuiltInAudio::Play(BuiltInAudio::Activate_Play);
        co_await Seconds(0.25f);
    }

    wait->value = 2;
    select->GetParcelView()->PlayGetEvents([lower](List<int> slots) {
        for (int index : slots) {
            if (const Ref<ParcelBoxItem> box = ParcelBoxSlot::Get(index)) {
                box->OffIsNew();
            } else {
                ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Stage_TaskCompleteStage_Empty_Slot);
            }
        }
        lower();
    });
    TopView::UpdateAllCurrency(lower);
    while (wait->Waiting()) co_await NextFrame();

    // The offer and the rewards come as popups of their own, each once the player is back on the idle panel; a page
    // that is left on the way takes them to the next visit (the rewards) or not at all (the offer of this opening).
    while (!IsQuiet()) co_await NextFrame();
    if (packageCheck && PopupController::ChapterPackagePop::Show()) {
        wait->value = 1;
        const Delegate<void()> closed = [wait] { wait->value = 0; };
        const Ref<PopupController::PopEvent> hidden = PopupController::ChapterPackagePop::OnHideEvent();
        if (hidden) hidden->Add(closed);
        while (wait->Waiting()) co_await NextFrame();
        if (hidden) hidden->Remove(closed);
        while (!IsQuiet()) co_await NextFrame();
    }

    const Ref<TrophyReward> last = TrophyReward::GetData(Account::LastTrophyRewardId());
    Ref<TrophyReward> target = last ? TrophyReward::GetNextData(last) : TrophyReward::GetDataByIndex(0);
    if (!target || ChapterItem::TotalTrophyCount() < target->Condition()) {
        Core::Broker::Receive("lateShowObtains");
        taskCompleteStage = nullptr;
        co_return;
    }
    // Taking the rewards holds the page until their reveal is up, which then holds it itself.
    SetInteractable(false);
    const Ref<WaitCounter> rewardType = MakeRef<WaitCounter>(-1);
    while (target && ChapterItem::TotalTrophyCount() >= target->Condition()) {
        wait->value = 1;
        const Ref<TrophyReward> taking = target;
        ChapterItem::HttpTakeTrophyReward(taking->Code(), [wait, rewardType, taking](ChapterItem::HttpResult result) {
            if (result != ChapterItem::HttpResult::OK) {
                ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Stage_TaskCompleteStage_Invalid_Result);
            } else if (taking->RewardItem()) {
                // Only a taken reward pushed a transaction for the reveal to pop.
                rewardType->value = static_cast<int>(taking->RewardItem()->Type());
            }
            wait->value = 0;
        });
        while (wait->Waiting()) co_await NextFrame();
        target = TrophyReward::GetNextData(target);
    }
    ShowTakeTrophyReward(rewardType->value);
    PopupController::TrophyRewardPop::Refresh();
    SetInteractable(true);
    taskCompleteStage = nullptr;
}

void Stage::ShowResourceDownload(bool fromNextState, Action success) {
    if (fromNextState) {
        // Back before the cells' guide: the lobby's gift is still to come, so the counters show the gold without it.
        TopView::SetWithheld(TopView::CurrencyType::Gold, TutorialController::UpgradeGiftGold);
        GlobalEventManager::Notify(Category::UpdateCurrency, Core::GlobalEvents::CurrencyType::SetExposedGold,
                                   {Account::Gold() - TutorialController::UpgradeGiftGold});
    }
    const Action forceStop = [] {
        View::FadeHelper::ShowTipFade(0.5f, [] {
            TopView::Show(false, false);
            Core::Present::OpenNextPresent(Core::PresentType::Of<Title>(), LoadRuleData::FlushGarbage,
                                           Title::OpenArg{.turnBackReason = Title::TurnBackReason::ResourceDownloadCancel});
        });
    };
    PopupController::ResourceDownloadPop::Show(
        [success, forceStop](bool isSuccess) {
            if (isSuccess) {
                if (success) success();
                return;
            }
            SystemPop::Show(Locale::Get(90000205, "다운로드에 실패했어요."),
                            Locale::Get(90000206, "인터넷 환경을 확인하시고 다시 시도해주세요."), SystemPopBtnStyle::Ok, true,
                            [forceStop](PopupController::SystemPopResult) { forceStop(); }, "Resource download failed.");
        },
        forceStop);
}

}
