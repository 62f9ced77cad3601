/*
 * Runs the main menu: five tab pages under one pager, made on opening and then initialised one
 * after another over several frames while the view takes no touches. The fade-in hands over to a
 * tutorial that is still due, or else to the attendance popup. The state holds either the tab
 * shown or the destination being left for, so ChangePage and LeaveFor both write it. Handlers for
 * program-wide events are registered during initialisation and must be removed on closing, where
 * the opening and tutorial coroutines are stopped before the popups and pages are closed.
 */
#include "features/lobby/screens/lobby.h"

#include <algorithm>

#include "audio/builtin/bgm_manager.h"
#include "audio/builtin/built_in_audio.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/app/app.h"
#include "core/app/app_impl.h"
#include "core/settings/app_settings.h"
#include "engine/assets/resources.h"
#include "engine/scene/frame_time.h"
#include "features/cells/model/cell_deck.h"
#include "features/cells/model/cell_item.h"
#include "features/cells/screens/reveal/cell_pack_info_pop.h"
#include "features/dressroom/model/clothes.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/community/screens/community_page.h"
#include "features/community/screens/popups/community_act_rewards_pops.h"
#include "features/community/screens/popups/community_badge_select_pop.h"
#include "features/community/screens/popups/community_create_pop.h"
#include "features/community/screens/popups/community_detail_pop.h"
#include "features/community/screens/popups/community_member_setting_pop.h"
#include "features/community/screens/popups/community_noti_pops.h"
#include "features/community/screens/popups/community_setting_pop.h"
#include "features/dressroom/screens/page/dressroom.h"
#include "features/lobby/screens/popups/profile/player_profile_pop.h"
#include "features/ranking/screens/lobby/ranking_page.h"
#include "features/ranking/screens/popups/cell_trend_chart_pop.h"
#include "features/ranking/screens/popups/last_week_reward_pop.h"
#include "features/ranking/screens/popups/weekly_ranking_reward_pop.h"
#include "features/lobby/screens/pages/inventory_page.h"
#include "features/lobby/screens/pages/nuvo_page.h"
#include "features/shop/screens/lobby/shop_page.h"
#include "features/lobby/screens/popups/achieve_mission_pop.h"
#include "features/lobby/screens/popups/attendance_pop.h"
#include "features/lobby/screens/popups/invite_pop.h"
#include "features/lobby/screens/popups/messenger_pop.h"
#include "features/player/model/account.h"
#include "features/player/model/invite.h"
#include "features/player/model/tutorial_controller.h"
#include "features/player/screens/obtaining_item_pop.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/screens/stage.h"
#include "features/story/screens/story.h"
#include "foundation/screen/screen_reducer.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/push/push_notification.h"
#include "platform/bridge/platform_api.h"
#include "platform/community/portal_community.h"
#include "popup/system/system_pop.h"
#include "runtime/pending.h"
#include "runtime/random.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents {

using namespace Model::Service::Content;
using namespace LobbyPage;
using namespace PopupController;
using Core::GlobalEventManager;
using Core::GlobalEvents::BadgeType;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::CellMix;
using Core::GlobalEvents::ShopType;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Domain::Type::TutorialCode;
using Model::Service::Implement::AppImpl;
using View::Fade;
using View::Common::TopView;
using View::Content::Lobby::MenuView;
using View::Content::Lobby::PageScroller;

REGISTER_PRESENT(Lobby);

namespace {

/// The chance that the heroine greets the player with a bubble when the lobby has faded in.
constexpr int64_t BubbleChanceKey = 50000001;
// The shorter time serves both the fade on leaving the lobby and the faded jump to the shop tab.
constexpr float FadeInSeconds = 0.45f, LeaveFadeSeconds = 0.35f;

/// From 0 to 1, both included.
double DrawClosedUnit() {
    // A double holds every step exactly, and the range runs to Steps + 1 so that Steps itself can
    // be drawn: 0 gives 0.0, 8388608 gives 0.5 and 16777216 gives 1.0.
    constexpr int32_t Steps = 1 << 24;
    return static_cast<double>(Random::Shared().Range(0, Steps + 1)) / Steps;
}

// A tab state's number is also its index in the pages and in the pager, so this test comes before
// a state is used as an index.
bool IsTab(State state) { return static_cast<int>(state) >= 0 && static_cast<int>(state) < Lobby::TabCount; }

// False for an empty list, and for one that holds only null or unowned cells.
bool OwnsACell() {
    return std::ranges::any_of(CellItem::Datas(), [](const Ref<CellItem>& cell) { return cell && cell->IsOwned(); });
}

}

Ref<Lobby> Lobby::Current() { return Core::Present::CurrentPresent().As<Lobby>(); }

// Makes the pages at once, since they need their pager nodes, but leaves their initialisation to a
// coroutine that starts a frame later.
void Lobby::OnOpen(const Any& openArg) {
    Extension::Lumo3D::ScreenReducer::Restore();
    ContentsPresent::OnOpen(openArg);
    // An opening without this argument is valid: it leads to the Nuvo tab, and the rank result
    // tutorial stays out of that visit.
    std::optional<OpenArg> arg;
    if (openArg.Is<OpenArg>()) arg = openArg.As<OpenArg>();
    tutorial_Rank_Result = arg && arg->tutorial_Rank_Result;

    // The order is a contract: it must match the pager's pages and the numbers of the tab states,
    // because all three are addressed by the same index.
    pages = {MakeRef<RankingPage>(), MakeRef<CommunityPage>(), MakeRef<NuvoPage>(), MakeRef<InventoryPage>(),
             MakeRef<ShopPage>()};
    for (int index = 0; index < pages.Count(); ++index) pages[index]->OnOpen(view->Pager()->GetPage(index));

    // A run left from an earlier opening would go on working with the new pages, so it is removed
    // before another one starts.
    CoroutineTaskManager::RemoveTask(coroutineInitialize);
    coroutineInitialize = CoroutineTaskManager::AddTask(CoroutineInitialize(arg));
}

// Does the opening in steps with a frame between them. The order matters: handlers are bound
// before the pages initialise, and the first tab is chosen only when the pages and a waiting
// invite are done.
Task Lobby::CoroutineInitialize(std::optional<OpenArg> openArg) {
    co_await NextFrame();

    if (!BgmManager::IsRandomPlaying()) BgmManager::PlayRandom();
    co_await NextFrame();

    // Stays off until OnFadeInFinished. OnBack tests it as well, so the back key does nothing
    // during the opening.
    view->SetInteractable(false);
    View::UILocaleManager::Clear();
    ClothesSlot::ResetBonusMissionSlot();
    TopView::Show(true, false);
    Core::PushNotification::UserDidProvideConsent(true);
    Core::AppSettings::PushOptionUpdate();
    co_await NextFrame();

    // Bound before the pages' OnInitialize, so that an event raised from there would already find
    // its handler.
    InitGlobalEvents();
    InitPageScroller();
    InitPageRanking();
    InitPageCommunity();
    InitPageNuvo();
    co_await NextFrame();

    OpenClubDetailPop();
    MessengerPop::Open();
    co_await NextFrame();
    PopupController::ObtainingItemPop::Open(false, false, false);

    // The loop walks its own list: the coroutine is suspended between pages, and a change to the
    // member meanwhile would upset an iteration over it.
    for (const Ref<ILobbyPage>& page : List<Ref<ILobbyPage>>(pages)) {
        co_await page->OnInitialize();
        co_await NextFrame();
    }

    // With an invite token present, the first tab and the fade-in wait for the server's reply.
    co_await CoroutineCheckInviteAccept();

    OpenPage(openArg);
    Fade::In(FadeInSeconds, {this, &Lobby::OnFadeInFinished});
    coroutineInitialize = nullptr;
    if (openArg && openArg->openPortalCommunity) {
        Platform::PortalCommunity::Shared().SetWidgetStartPosition(0, 60);
        Platform::PortalCommunity::Shared().OpenHome();
    }
}

// Accepts the invite whose token came with a deep link, and forgets the token only once the server
// has accepted it.
Task Lobby::CoroutineCheckInviteAccept() {
    using Extension::PlatformApi;
    // The platform bridge may not be constructed. That, a missing link and a link without data all
    // read as an empty token, which ends the coroutine without a request.
    const Ref<Extension::IDeepLink> link = PlatformApi::IsConstructed() ? PlatformApi::DeepLink() : nullptr;
    const std::string token = link ? link->Data() : std::string();
    if (token.empty()) co_return;
    // Pending turns a callback into something to await: the request goes out with its callback,
    // and the coroutine goes on once the result has been delivered.
    Pending<Invite::HttpResult> reply;
    Invite::HttpAccept(token, reply.Callback());
    // A refused token stays, so that the next visit tries it again.
    if (co_await reply == Invite::HttpResult::OK) link->ClearData();
}

void Lobby::OpenPage(const std::optional<OpenArg>& openArg) {
    State state = openArg ? openArg->openState : State::Nuvo;
    // The lobby can open only on a tab; a destination such as ToStage in the argument falls back
    // to Nuvo.
    if (!IsTab(state)) state = State::Nuvo;
    view->GetMainPage()->SetPage(static_cast<int>(state), false);
    // Forced, so that OnEnter runs for the opening tab even if the state already names it.
    ChangePage(true, state);
}

// Gives input back on both levels, the view's and the app-wide one, and then decides on the
// guides. The cells are asked for again only when a cell guide is due and no owned cell is in the
// list.
void Lobby::OnFadeInFinished() {
    view->SetInteractable(true);
    AppImpl::SetEnableInput(true);
    const bool cellGuideDue = !TutorialController::IsCleared(TutorialCode::EQUIP_CELL) ||
                              !TutorialController::IsCleared(TutorialCode::UPGRADE_CELL);
    if (cellGuideDue && !OwnsACell()) {
        CoroutineTaskManager::RemoveTask(taskAskCells);
        taskAskCells = CoroutineTaskManager::AddTask(TaskAskCellsThenGuide());
        return;
    }
    // True does not always mean that a cell is owned here: with both cell guides cleared it lets
    // the later guides come for a player who has none.
    PlayDueGuides(true);
}

Task Lobby::TaskAskCellsThenGuide() {
    // A new player always holds the cells that the road gave her: none means that a reply lost them on the way, and a
    // guide pointing at a cell that is not there would never let go. The account tells again.
    Pending<CellItem::HttpResult> cells;
    CellItem::GetCells(cells.Callback());
    if (co_await cells == CellItem::HttpResult::OK) {
        // The decks name their cells by the ids that the lost list held.
        Pending<CellDeck::HttpResult> decks;
        CellDeck::GetDecks(decks.Callback());
        // The result is not looked at: the cell list has been fetched anew in any case, so the
        // notice below is due even when the decks failed.
        co_await decks;
        // The cell tab and the decks were drawn from the empty list.
        GlobalEventManager::Notify(Category::Inventory, Core::GlobalEvents::InventoryType::Refresh, {});
    }
    // Reached after a failed request too. If there is still no owned cell, only the attendance
    // popup and perhaps the bubble follow.
    PlayDueGuides(OwnsACell());
}

// Starts at most one guide and returns; the equip guide leads on to the upgrade guide, and that
// one to the stage guide, through their own endings. With EQUIP_CELL cleared and UPGRADE_CELL not,
// for example, the upgrade guide starts and the attendance popup does not come on this visit.
void Lobby::PlayDueGuides(bool cellsOwned) {
    // The guides come in their order: without a cell to point at, none of them comes this visit.
    if (cellsOwned) {
        if (!TutorialController::IsCleared(TutorialCode::EQUIP_CELL)) {
            // Needed already for the equip guide, because its ending goes straight to
            // Tutorial_Upgrade without passing through here again.
            ShowTutorialGold();
            return Tutorial_Equip();
        }
        if (!TutorialController::IsCleared(TutorialCode::UPGRADE_CELL)) {
            ShowTutorialGold();
            return Tutorial_Upgrade();
        }
        if (!TutorialController::IsCleared(TutorialCode::SELECT_STAGE)) return Tutorial_SelectStage();
        // Needs both: the guide is not yet cleared, and this visit was opened with the rank result
        // flag.
        if (!TutorialController::IsCleared(TutorialCode::RANK_MODE_REWARD) && tutorial_Rank_Result) {
            return view->PlayTutorial_RankResult(
                [] { TutorialController::SetCleared(TutorialCode::RANK_MODE_REWARD); });
        }
    }
    AttendancePop::Show(false);
    // The comparison is strict because the draw can be 0 itself: a chance of 0 then never shows
    // the bubble. With a chance of 0.3, a draw of 0.25 shows it and one of 0.3 does not.
    if (DrawClosedUnit() < Config::GetDouble(BubbleChanceKey, 0.3, true)) {
        if (const Ref<NuvoPage> home = GetPage<NuvoPage>()) home->GenerateThoughtBubble();
    }
}

// The first lobby tutorials.

void Lobby::ShowTutorialGold() {
    // The upgrade tutorial's gold step counts the top bar up to the real balance, so it starts this much below it and
    // keeps the gift back from any other count until then.
    constexpr int32_t TutorialGold = TutorialController::UpgradeGiftGold;
    // Without an open account the balance counts as 0.
    const int32_t gold = Account::IsOpened() ? Account::Gold() : 0;
    using Core::GlobalEvents::CurrencyType;
    View::Common::TopView::SetWithheld(View::Common::TopView::CurrencyType::Gold, TutorialGold);
    // The top bar gets two numbers. If the gift were 500 and the player held 1200, the exposed
    // amount would be 700 and the real one 1200, which leaves 500 for the guide to count up.
    GlobalEventManager::Notify(Category::UpdateCurrency, CurrencyType::SetExposedGold, {Any(gold - TutorialGold)});
    GlobalEventManager::Notify(Category::UpdateCurrency, CurrencyType::SetRealGold, {Any(gold)});
}

void Lobby::Tutorial_Equip() {
    if (!view) return;
    view->PlayTutorial_Equip({this, [this] {
                                  // Marked before the wait for the inventory, so that leaving the
                                  // lobby during the wait does not bring the equip guide again;
                                  // the next visit goes on with the upgrade guide.
                                  TutorialController::SetCleared(TutorialCode::EQUIP_CELL);
                                  CoroutineTaskManager::RemoveTask(taskTutorialEquipEnd);
                                  taskTutorialEquipEnd = CoroutineTaskManager::AddTask(TaskTutorial_EquipEnd());
                              }});
}

Task Lobby::TaskTutorial_EquipEnd() {
    // The guide ends on the tap that asks the server for the equip, and the inventory keeps its selection until the
    // answer. The upgrade guide's first tap needs the inventory out of it: begun earlier, a slow answer would close
    // what the player has opened since and leave the guide pointing at a button that is gone.
    using CellState = InventoryPage::CellInventoryState;
    // The page is fetched anew on each pass because a frame goes by between the tests. A page that
    // is gone ends the wait just as a dropped selection does.
    for (Ref<InventoryPage> inventory = GetPage<InventoryPage>();
         inventory && (inventory->IsState(CellState::Select_1) || inventory->IsState(CellState::Select_2));
         inventory = GetPage<InventoryPage>()) {
        co_await NextFrame();
    }
    Tutorial_Upgrade();
}

void Lobby::Tutorial_Upgrade() {
    if (!view) return;
    // Both events are bound before the guide starts, so that no step can raise one without a
    // handler.
    view->BindEvent(View::Content::Lobby::LobbyView::Event::Tutorial_GoldEffect, {this, [this] {
                        CoroutineTaskManager::RemoveTask(taskTutorialUpgrade);
                        taskTutorialUpgrade = CoroutineTaskManager::AddTask(TaskTutorial_Upgrade());
                    }});
    // Cleared on this event and not in the ending's callback: a guide broken off after it does not
    // come again.
    view->BindEvent(View::Content::Lobby::LobbyView::Event::Tutorial_CellUpgrade,
                    {this, [] { TutorialController::SetCleared(TutorialCode::UPGRADE_CELL); }});
    view->PlayTutorial_Upgrade({this, &Lobby::Tutorial_SelectStage});
}

// Hands over the withheld gold and moves the guide on once the counter has finished, or after
// about three seconds of real time at the latest.
Task Lobby::TaskTutorial_Upgrade() {
    // Shared with the callback, which may come after the wait has run out or this task has been
    // removed, when a local variable would be gone.
    const auto counted = std::make_shared<bool>(false);
    // The gift: the counter counts up to what the player holds.
    View::Common::TopView::SetWithheld(View::Common::TopView::CurrencyType::Gold, 0);
    View::Common::TopView::UpdateCurrency(View::Common::TopView::CurrencyType::Gold, [counted] { *counted = true; });
    // Without a top bar the count never reports its end: the step then goes on after a moment.
    for (float waited = 0; !*counted && waited < 3; waited += FrameTime::RealDelta()) co_await NextFrame();
    // The view is tested again because frames have passed since the guide asked for the gold.
    if (view) view->NextStepTutorial_Upgrade();
}

void Lobby::Tutorial_SelectStage() {
    // It ends on the story mode's choice, which leaves for the stage page; that page marks SELECT_STAGE cleared once
    // the player has chosen a stage there, so until then the tutorial comes again at the next visit.
    if (view) view->PlayTutorial_SelectStage({});
}

// Moves from one tab to another. OnExit runs while the state still names the old tab, and OnEnter
// when it already names the new one, so a page that asks for the state in either gets a matching
// answer.
void Lobby::ChangePage(bool force, State state) {
    // The first call comes from the opening and not from the player, so it makes no sliding sound.
    if (firstOpen) {
        firstOpen = false;
    } else {
        BuiltInAudio::Play(BuiltInAudio::SlideMove);
    }
    // When a menu tap and the pager both report the same tab, the second call ends here, and the
    // page is not left and entered again.
    if (IsCurrentState(state) && !force) return;
    const State current = static_cast<State>(GetState());
    // A state that is not a tab has no page to leave, as on the first opening.
    if (IsTab(current) && pages.HasIndex(static_cast<int>(current))) pages[static_cast<int>(current)]->OnExit();
    SetState(state);
    // Kept apart from the state, which LeaveFor overwrites with a destination; OpenArgAgain needs
    // the tab.
    if (IsTab(state)) lastTab = state;
    if (IsTab(state) && pages.HasIndex(static_cast<int>(state))) pages[static_cast<int>(state)]->OnEnter();
}

Any Lobby::OpenArgAgain(const Any& /*openedWith*/) const {
    // Back from a page that could not be built, the player is on the tab she left from; a guide or a link that the
    // first opening carried is not played again.
    return OpenArg{.openState = lastTab};
}

// Each registration has its counterpart in ClearGlobalEvents. One added here needs one there as
// well, or the event would go on calling a closed lobby.
void Lobby::InitGlobalEvents() {
    GlobalEventManager::Regist(Category::CellMix, CellMix::Hide, {this, &Lobby::FunctionRefreshBGM});
    GlobalEventManager::Regist(Category::UpdateBadge, BadgeType::RefreshLobbyRankingNewIcon,
                               {this, &Lobby::UpdateRankingBadge});
    GlobalEventManager::Regist(Category::UpdateBadge, BadgeType::RefreshLobbyCommunityNewIcon,
                               {this, &Lobby::UpdateCommunityBadge});
    GlobalEventManager::Regist(Category::UpdateBadge, BadgeType::RefreshLobbyShopNewIcon,
                               {this, &Lobby::UpdateShopBadge});
    GlobalEventManager::Regist(Category::Shop, ShopType::FocusingCurrency, {this, &Lobby::FocusingShopCurrency});
    GlobalEventManager::Regist(Category::Shop, ShopType::FocusingFashionMall, {this, &Lobby::FocusingShopFashionMall});
}

void Lobby::ClearGlobalEvents() {
    if (!GlobalEventManager::IsOpened()) return;
    // Removal takes a delegate built again from the same category, event, object and method as the
    // registration, so the two lists must change together.
    GlobalEventManager::Unregist(Category::CellMix, CellMix::Hide, {this, &Lobby::FunctionRefreshBGM});
    GlobalEventManager::Unregist(Category::UpdateBadge, BadgeType::RefreshLobbyRankingNewIcon,
                                 {this, &Lobby::UpdateRankingBadge});
    GlobalEventManager::Unregist(Category::UpdateBadge, BadgeType::RefreshLobbyCommunityNewIcon,
                                 {this, &Lobby::UpdateCommunityBadge});
    GlobalEventManager::Unregist(Category::UpdateBadge, BadgeType::RefreshLobbyShopNewIcon,
                                 {this, &Lobby::UpdateShopBadge});
    GlobalEventManager::Unregist(Category::Shop, ShopType::FocusingCurrency, {this, &Lobby::FocusingShopCurrency});
    GlobalEventManager::Unregist(Category::Shop, ShopType::FocusingFashionMall,
                                 {this, &Lobby::FocusingShopFashionMall});
}

// A tab change is reported from two sides, by the pager and by the menu buttons. Both end in
// ChangePage, which drops the repeated report.
void Lobby::InitPageScroller() {
    view->Pager()->BindEvent(PageScroller::Event::ChangePage, {this, &Lobby::OnPagerChangePage});
    view->GetMainPage()->MenuButtons()->AddOnSelectMenuListener({this, &Lobby::OnSelectMenu});
}

// The home page only reports where the player wants to go; leaving is the lobby's work. The page
// must already be in the list, since it is used without a test.
void Lobby::InitPageNuvo() {
    const Ref<NuvoPage> home = GetPage<NuvoPage>();
    home->BindEvent(NuvoPage::Event::ToStage, {this, &Lobby::ToStoryCard});
    home->BindEvent(NuvoPage::Event::ToStreaming, {this, &Lobby::ToStreaming});
    home->BindEvent(NuvoPage::Event::ToRadadudir, {this, &Lobby::ToRadadudir});
    home->BindEvent(NuvoPage::Event::ToDressroom, {this, &Lobby::ToDressroom});
}

void Lobby::OnPagerChangePage(int index) { ChangePage(false, static_cast<State>(index)); }

void Lobby::OnSelectMenu(int index, int) {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    ChangePage(false, static_cast<State>(index));
}

// Leaves the lobby for another page: it records the destination, closes the view to touches, and
// opens the page when the fade calls back. A state outside the table is ignored, and so is the one
// already being left for.
void Lobby::LeaveFor(State state, Any openArg) {
    struct Exit {
        State state;
        const char* page;
        bool hidesModes;
    };
    // The last column hides the mode popup and also shuts off the app-wide input until the fade
    // has called back.
    static constexpr Exit Exits[] = {{State::ToStage, "Stage", true},
                                     {State::ToStreaming, "Raduv", true},
                                     {State::ToRadadudir, "RadadudirConcert", true},
                                     {State::ToDressroom, "Dressroom", false},
                                     {State::ToRankingBriefing, "RankingBriefing", false}};
    const Exit* exit = nullptr;
    for (const Exit& each : Exits) {
        if (each.state == state) exit = &each;
    }
    if (!exit || IsCurrentState(state)) return;
    // A season mode's first visit plays its introduction first.
    const char* page = exit->page;
    // Replaces whatever the caller passed: from the lobby the dressroom opens in its normal mode.
    if (state == State::ToDressroom) openArg = Dressroom::OpenArg{.openState = Dressroom::State::NormalMode};
    // Only the page and its argument change. The state still becomes ToStreaming, so a repeated
    // request is recognised all the same.
    if (state == State::ToStreaming && !TutorialController::IsCleared(TutorialCode::RADUV)) {
        page = "Story";
        openArg = Story::OpenArg{.gameMode = Story::GameModeType::Streaming};
    }
    if (state == State::ToRadadudir && !TutorialController::IsCleared(TutorialCode::RADADUDIR)) {
        page = "Story";
        openArg = Story::OpenArg{.gameMode = Story::GameModeType::Radadudir};
    }

    // Set before the fade starts, so that a second request for the same destination during the
    // fade returns early and does not open the page twice.
    SetState(state);
    view->SetInteractable(false);
    if (exit->hidesModes) {
        IngameModeSelectPop::Hide();
        AppImpl::SetEnableInput(false);
    }
    const bool enablesInput = exit->hidesModes;
    // The callback holds its own copy of the page name, the argument and the flag, and does not
    // capture the lobby, so it needs nothing of it once the fade is done.
    View::FadeHelper::ShowTipFade(LeaveFadeSeconds, [page = std::string(page), openArg, enablesInput] {
        // The flag belongs to the app and not to the lobby: left off, it would carry over to the
        // next page.
        if (enablesInput) AppImpl::SetEnableInput(true);
        Core::Present::OpenNextPresent(Core::PresentType(page), Core::Present::LoadRuleData::FlushGarbage, openArg);
    });
}

void Lobby::InitPageRanking() {
    const Ref<RankingPage> ranking = GetPage<RankingPage>();
    if (!ranking) return;
    // Touch_Start leaves the lobby, while the other two events play a guide over it.
    ranking->BindEvent(RankingPage::Event::Touch_Start, {this, [this] { LeaveFor(State::ToRankingBriefing); }});
    ranking->BindEvent(RankingPage::Event::Touch_Tutorial, {this, [this] {
                           if (!view) return;
                           // Off while the guide plays and on again in its ending, which is also
                           // where the guide is marked cleared. Until that callback the back key
                           // is ignored too.
                           view->SetInteractable(false);
                           view->PlayTutorial_RankMode({this, [this] {
                                                            if (view) view->SetInteractable(true);
                                                            TutorialController::SetCleared(TutorialCode::RANK_MODE);
                                                        }});
                       }});
    // This guide leaves the view's interactable state as it is, so its ending has nothing to
    // restore.
    ranking->BindEvent(RankingPage::Event::Need_RewardInfo_Tutorial, {this, [this] {
                           if (!view) return;
                           view->PlayTutorial_RankGradeReward({this, [] {
                                                                   TutorialController::SetCleared(
                                                                       TutorialCode::RANK_MODE_GRADE_REWARD);
                                                               }});
                       }});
}

void Lobby::InitPageCommunity() {
    const Ref<CommunityPage> community = GetPage<CommunityPage>();
    if (!community) return;
    // Works as the ranking page's guide does: touches are off until the ending, which tests the
    // view again because it may have gone by then.
    community->BindEvent(CommunityPage::Event::Touch_Tutorial, {this, [this] {
                             if (!view) return;
                             view->SetInteractable(false);
                             view->PlayTutorial_Community({this, [this] {
                                                               if (view) view->SetInteractable(true);
                                                               TutorialController::SetCleared(TutorialCode::COMMUNITY);
                                                           }});
                         }});
}

void Lobby::ToStage() { LeaveFor(State::ToStage); }
// The same destination as ToStage, but the argument names the story chapter. While the lobby is
// already leaving for the stage page, either call is ignored.
void Lobby::ToStoryCard() {
    LeaveFor(State::ToStage, Stage::OpenArg{.chapterNumber = Model::Service::Content::ChapterItem::StoryChapterNumber()});
}
void Lobby::ToStreaming() { LeaveFor(State::ToStreaming); }
void Lobby::ToRadadudir() { LeaveFor(State::ToRadadudir); }
void Lobby::ToDressroom() { LeaveFor(State::ToDressroom); }

void Lobby::OnBack() {
    // Back is ignored during the opening, during the guides that close the view, while leaving,
    // and as long as no tab has been entered.
    if (!view || !view->IsInteractable() || !AppImpl::EnableInput() || IsCurrentState(State::Initialize)) return;
    ContentsPresent::OnBack();
    if (IsCurrentState(State::Inventory)) {
        const Ref<InventoryPage> inventory = GetPage<InventoryPage>();
        using CellState = InventoryPage::CellInventoryState;
        // With a cell selected, the first back only drops the selection; the next one gets as far
        // as the question about quitting.
        if (inventory && (inventory->IsState(CellState::Select_1) || inventory->IsState(CellState::Select_2))) {
            return inventory->SetStateInit(true);
        }
    }
    // True while the question is on the screen, so that pressing back again does not put up a
    // second one. Any answer resets it.
    if (onExit) return;
    onExit = true;
    // The callback keeps a counted reference to the lobby, since it writes to a member whenever
    // the answer comes.
    SystemPop::Show(Locale::Get(90000801, "임시 검문"), Locale::Get(90000802, "정말 나가시겠습니까?"),
                    SystemPopBtnStyle::YesNo, true, SystemPopIconType::Default, Locale::Get(90000803, "네"),
                    Locale::Get(90000804, "아니오"), nullptr, nullptr, [self = Ref(this)](SystemPopResult result) {
                        self->onExit = false;
                        if (result == SystemPopResult::Yes) Model::Service::App::Quit();
                    });
}

void Lobby::FunctionRefreshBGM(const Core::EventValues&) {
    // Random play that is already running is left alone, so its track does not start over.
    if (!BgmManager::IsRandomPlaying()) BgmManager::PlayRandom();
}

void Lobby::UpdateBadge(int index, const Core::EventValues& values) {
    // A notice whose first value is missing or is not a bool changes nothing, and the badge keeps
    // its look.
    if (values.IsEmpty() || !values[0].Is<bool>() || !view) return;
    view->GetMainPage()->MenuButtons()->SetHighLight(index, values[0].As<bool>());
}

// The numbers are the tabs' places in the page list: ranking 0, community 1 and shop 4. A change
// of that order must be followed here.
void Lobby::UpdateRankingBadge(const Core::EventValues& values) { UpdateBadge(0, values); }
void Lobby::UpdateCommunityBadge(const Core::EventValues& values) { UpdateBadge(1, values); }
void Lobby::UpdateShopBadge(const Core::EventValues& values) { UpdateBadge(4, values); }

// Brings the player to a currency in the shop. A notice without values is logged as an error and
// goes nowhere, while a first value of another type counts as 0.
void Lobby::FocusingShopCurrency(const Core::EventValues& values) {
    if (values.IsEmpty()) {
        return Model::Service::Implement::ClientErrorLogHandler::OnErrorLog(
            Model::Domain::Type::AnalystClientErrorCode::Lobby_FocusingShop_Invalid_Values);
    }
    const int32_t type = values[0].Is<int32_t>() ? values[0].As<int32_t>() : 0;
    // With the shop already open there is nothing to scroll, so the focus is set at once;
    // otherwise it waits for the pager's callback.
    if (IsCurrentState(State::Shop)) return GetPage<ShopPage>()->FocusingCurrency(type);
    view->GetMainPage()->SetPage(static_cast<int>(State::Shop), true, {this, [this, type] {
                                     if (const Ref<ShopPage> shop = GetPage<ShopPage>()) shop->FocusingCurrency(type);
                                 }});
}

// The values are an optional fade flag and an optional part, read as false and 0 when missing or
// of another type. So {true, 3} fades to black and opens part 3, while an empty notice scrolls to
// part 0.
void Lobby::FocusingShopFashionMall(const Core::EventValues& values) {
    const bool fade = !values.IsEmpty() && values[0].Is<bool>() && values[0].As<bool>();
    const int32_t part = values.Count() > 1 && values[1].Is<int32_t>() ? values[1].As<int32_t>() : 0;
    // The shop tab that is open already starts on the hair, whatever was asked.
    if (IsCurrentState(State::Shop)) return GetPage<ShopPage>()->FocusingFashionMall(0);
    if (!fade) {
        view->GetMainPage()->SetPage(static_cast<int>(State::Shop), true, {this, [this, part] {
                                         if (const Ref<ShopPage> shop = GetPage<ShopPage>()) shop->FocusingFashionMall(part);
                                     }});
        return;
    }
    // A newer request replaces one that is still under way, so that two of them do not drive the
    // fade and the pager at once.
    CoroutineTaskManager::RemoveTask(coroutineFocusingShopFashionMall);
    coroutineFocusingShopFashionMall = CoroutineTaskManager::AddTask(CoroutineFocusingShopFashionMall(part));
}

// Hides the scroll to the shop behind black: fade out, scroll, focus, a short pause, fade in. Each
// step waits for the one before it.
Task Lobby::CoroutineFocusingShopFashionMall(int32_t partsType) {
    // The bool carries no information; only its arrival matters.
    Pending<bool> faded;
    Fade::Out(Engine::Color::Black(), LeaveFadeSeconds, Fade::FadeType::Default, [done = faded.Callback()] { done(true); });
    co_await faded;
    Pending<bool> scrolled;
    view->GetMainPage()->SetPage(static_cast<int>(State::Shop), true, [done = scrolled.Callback()] { done(true); });
    co_await scrolled;
    if (const Ref<ShopPage> shop = GetPage<ShopPage>()) shop->FocusingFashionMall(partsType);
    // The screen stays black a little longer after the focus, which gives the shop some frames to
    // show the part before it is seen.
    co_await Seconds(0.15f);
    Fade::In(LeaveFadeSeconds);
    coroutineFocusingShopFashionMall = nullptr;
}

void Lobby::OnUpdate() {
    ContentsPresent::OnUpdate();
    // The community page is the one page that the lobby passes frame updates to.
    if (const Ref<CommunityPage> community = GetPage<CommunityPage>()) community->OnUpdate();
}

void Lobby::OnAppSuspend() {
    // The page is told before the base on suspending and after it on resuming, so it does its work
    // while the base is still up in both cases.
    if (const Ref<CommunityPage> community = GetPage<CommunityPage>()) community->OnAppSuspend();
    ContentsPresent::OnAppSuspend();
}

void Lobby::OnAppResume() {
    ContentsPresent::OnAppResume();
    if (const Ref<CommunityPage> community = GetPage<CommunityPage>()) community->OnAppResume();
}

void Lobby::OpenClubDetailPop() {
    using PopupController::Community::CommunityDetailPop;
    using Core::GlobalEvents::Category;
    using Core::GlobalEvents::CommunityType;
    // Opened first and only then asked for its show and hide events, which are tested because they
    // may be null.
    CommunityDetailPop::Open(false, false, false);
    // The popup's online line follows the chat only while it shows.
    if (const Ref<PopupController::PopEvent> shown = CommunityDetailPop::OnShowEvent()) {
        // The handlers capture nothing and register a static function, so ClearPops can name the
        // same function again to remove it.
        shown->Add([] {
            Core::GlobalEventManager::Regist(Category::Community, CommunityType::UpdateOnlineUser,
                                             &CommunityDetailPop::OnUpdateOnlineUser);
        });
    }
    if (const Ref<PopupController::PopEvent> hidden = CommunityDetailPop::OnHideEvent()) {
        hidden->Add([] {
            Core::GlobalEventManager::Unregist(Category::Community, CommunityType::UpdateOnlineUser,
                                               &CommunityDetailPop::OnUpdateOnlineUser);
        });
    }
}

void Lobby::ClearPops() {
    AttendancePop::Close();
    // A popup closed while it shows raises no hide event.
    if (Core::GlobalEventManager::IsOpened()) {
        // Removed before the popup is closed, so that no online update reaches it afterwards.
        Core::GlobalEventManager::Unregist(Core::GlobalEvents::Category::Community,
                                           Core::GlobalEvents::CommunityType::UpdateOnlineUser,
                                           &PopupController::Community::CommunityDetailPop::OnUpdateOnlineUser);
    }
    PopupController::Community::CommunityDetailPop::Close();
    PopupController::Community::CommunitySettingPop::Close();
    PopupController::Community::CommunityCreatePop::Close();
    PopupController::Community::CommunityBadgeSelectPop::Close();
    PopupController::Community::CommunitySendNotiPop::Close();
    PopupController::Community::CommunityNotiPop::Close();
    PopupController::Community::CommunityMemberSettingPop::Close();
    PopupController::Community::CommunityActRewardsReceivedPop::Close();
    PopupController::PlayerProfilePop::Close();
    PopupController::WeeklyRankingRewardPop::Close();
    PopupController::WeeklyCommunityRankingRewardPop::Close();
    MessengerPop::Close();
    AchieveMissionPop::Close();
    PopupController::CellTrendChartPop::Close();
    PopupController::LastWeekRewardPop::Close();
    PopupController::CellPackInfoPop::Close();
    InvitePop::Close();
    IngameModeSelectPop::Close();
}

// Two passes, so that each page has been finalised before the first one closes, and a page's
// OnFinalize can still rely on the others being open.
void Lobby::FinalizePages() {
    for (const Ref<ILobbyPage>& page : pages) page->OnFinalize();
    for (const Ref<ILobbyPage>& page : pages) page->OnClose();
}

void Lobby::OnClose(const Core::PresentType& nextPresent) {
    // The coroutines go first: they use the view and the pages, and must not resume while those
    // are being taken down.
    CoroutineTaskManager::RemoveTask(coroutineInitialize);
    CoroutineTaskManager::RemoveTask(taskAskCells);
    CoroutineTaskManager::RemoveTask(taskTutorialEquipEnd);
    CoroutineTaskManager::RemoveTask(taskTutorialUpgrade);
    View::UILocaleManager::Clear();
    TopView::Show(false, false);
    ClearGlobalEvents();
    // Popups are closed before the pages under them are finalised.
    ClearPops();
    FinalizePages();
    CoroutineTaskManager::RemoveTask(coroutineFocusingShopFashionMall);
    // Comes after the pages have closed, since a page may show clothes until then. It is skipped
    // when the clothes were never opened or are already closed.
    if (Model::Service::Content::Clothes::IsOpened()) Model::Service::Content::Clothes::CdnUnloadAll();
    // Placed after the popups, pages and clothes have let go, because only assets that are no
    // longer in use can be unloaded.
    Engine::Resources::UnloadUnused();
    coroutineInitialize = nullptr;
    coroutineFocusingShopFashionMall = nullptr;
    // Emptied only after both passes of FinalizePages, which walk this list. From here on
    // ChangePage finds no index in it and calls no page.
    pages.Clear();
    // The base closes last, as it was opened before the pages were made.
    ContentsPresent::OnClose(nextPresent);
}

}
