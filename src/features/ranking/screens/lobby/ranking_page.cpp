#include "features/ranking/screens/lobby/ranking_page.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/events/global_event_manager.h"
#include "features/lobby/screens/popups/profile/player_profile_pop.h"
#include "features/player/model/tutorial_controller.h"
#include "features/ranking/model/rank.h"
#include "features/community/screens/popups/community_detail_pop.h"
#include "features/ranking/screens/popups/cell_trend_chart_pop.h"
#include "features/ranking/screens/popups/last_week_reward_pop.h"
#include "features/ranking/screens/popups/weekly_ranking_reward_pop.h"
#include "features/stage/model/chapter_item.h"
#include "foundation/time/time_extension.h"
#include "net/except_handler.h"
#include "view/overlays/toast.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents::LobbyPage {

using namespace Model::Service::Content;
using Core::GlobalEventManager;
using Core::GlobalEvents::BadgeType;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::CommunityType;
using Core::GlobalEvents::RankType;
using Core::GlobalEvents::SystemType;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::TutorialCode;
using Model::Service::Implement::ClientErrorLogHandler;
using View::Content::Ranking::Board::ListView;

namespace {

DateTime ToDateTime(int64_t ms) { return ms < 0 ? DateTime::MinValue : Extension::TimeExtension::MsToDateTime(ms); }

}

void RankingPage::OnOpen(const Handle<View::Common::BasePageElement>& element) {
    page = element.As<Element>();
    GlobalEventManager::Regist(Category::Rank, RankType::ChangeGrade, {this, &RankingPage::FunctionChangeGrade});
}

void RankingPage::OnClose() {
    GlobalEventManager::Unregist(Category::Rank, RankType::ChangeGrade, {this, &RankingPage::FunctionChangeGrade});
    userHelper = nullptr;
    communityHelper = nullptr;
    directSeasonStart = directSeasonOff = directBalanceChange = {};
    page = nullptr;
}

Task RankingPage::OnInitialize() {
    onGoing = Rank::IsSeason();
    if (page) {
        if (onGoing) {
            page->InitSeason();
            if (Rank::HasPastSeasons()) {
                SetRankingBadge(true);
                hasRankReward = true;
            }
        } else {
            page->InitSeasonOff(ToDateTime(Rank::NextSeasonStartAt()));
        }
        page->ChangeView(true);
    }
    InitTouchEvents();
    InitListEvents();
    InitHelpers();
    InitGlobalEvents();
    co_await Refresh(RefreshType::All);
}

void RankingPage::FunctionChangeGrade() {
    if (!userHelper) return;
    userHelper->InitMyViewData();
    userHelper->RefreshMyView();
    userHelper->RefreshTop3View();
}

// The boards.

void RankingPage::InitHelpers() {
    if (!page || !page->ListView() || !page->Top3View()) return;
    const Handle<ListView> list = page->ListView();
    const Handle<View::Content::Ranking::Board::Top3View> top3 = page->Top3View();
    if (!list->PlayerListView() || !list->CommunityListView()) return;
    userHelper = MakeRef<Helper::UserRankHelper>();
    userHelper->SetActionRefreshMyView({list, &ListView::SetUserMyView});
    userHelper->SetActionRefreshRankView({list, &ListView::SetUserRankView});
    userHelper->SetActionRefreshTop3View({top3, &View::Content::Ranking::Board::Top3View::SetUserView});
    userHelper->Open(list->PlayerListView()->Scroller(), {});
    communityHelper = MakeRef<Helper::CommunityRankHelper>();
    communityHelper->SetActionRefreshMyView({list, &ListView::SetCommunityMyView});
    communityHelper->SetActionRefreshRankView({list, &ListView::SetCommunityRankView});
    communityHelper->SetActionRefreshTop3View({top3, &View::Content::Ranking::Board::Top3View::SetCommunityView});
    communityHelper->Open(list->CommunityListView()->Scroller(), {});
}

void RankingPage::ClearHelper() {
    if (userHelper) userHelper->Clear();
    if (communityHelper) communityHelper->Clear();
}

Task RankingPage::Refresh(RefreshType type) {
    if (!Rank::IsSeason()) co_return;
    if (page) page->SetInteractable(false);
    if (type == RefreshType::All) {
        ClearHelper();
        co_await InitRank();
        co_await InitCommunity();
        SetPage_All();
    } else if (type == RefreshType::Mine) {
        InitMine();
        SetPage_Mine();
        SetPage_Community();
    }
    if (page) page->SetInteractable(true);
}

Task RankingPage::InitRank() {
    if (!Rank::IsSeason() || !userHelper) co_return;
    const Ref<Helper::UserRankHelper> helper = userHelper;
    while (!helper->IsOpend()) co_await NextFrame();
    helper->Clear();
    const auto done = std::make_shared<bool>(false);
    helper->InitRankData([done] { *done = true; });
    while (!*done) co_await NextFrame();
}

Task RankingPage::InitCommunity() {
    if (!Rank::IsSeason() || !communityHelper) co_return;
    const Ref<Helper::CommunityRankHelper> helper = communityHelper;
    while (!helper->IsOpend()) co_await NextFrame();
    helper->Clear();
    const auto done = std::make_shared<bool>(false);
    helper->InitRankData([done] { *done = true; });
    while (!*done) co_await NextFrame();
}

void RankingPage::InitMine() {
    if (!userHelper) return Core::ExceptHandler::SystemExcept(AnalystClientErrorCode::LobbyRanking_InitMine_Null_UserHelper);
    if (!communityHelper) {
        return Core::ExceptHandler::SystemExcept(AnalystClientErrorCode::LobbyRanking_InitMine_Null_CommunityHelper);
    }
    userHelper->InitMyViewData();
    communityHelper->InitMyViewData();
}

void RankingPage::SetPage_All() {
    SetPage_Mode();
    SetPage_Rank();
    SetPage_Community();
    SetPage_Mine();
}

void RankingPage::SetPage_Mode() {
    const Ref<Rank> season = Rank::OnGoingData();
    if (!season) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::LobbyRanking_SetPage_Mode_Null_Rank);
    const Ref<RankModeBalance> balance = season->GetBalance();
    if (!balance) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::LobbyRanking_SetPage_Mode_Null_Balance);
    }
    if (page) page->SetModeView(static_cast<int>(balance->RankMode()), ToDateTime(season->EndAt()));
    RefreshStartLock();
}

void RankingPage::SetPage_Rank() {
    if (!userHelper) return Core::ExceptHandler::SystemExcept(AnalystClientErrorCode::LobbyRanking_SetPage_Rank_Null_UserHelper);
    userHelper->RefreshRankView();
    userHelper->RefreshTop3View();
}

void RankingPage::SetPage_Community() {
    if (!communityHelper) {
        return Core::ExceptHandler::SystemExcept(
            AnalystClientErrorCode::LobbyRanking_SetPage_Community_Null_CommunityHelper);
    }
    communityHelper->RefreshRankView();
    communityHelper->RefreshTop3View();
}

void RankingPage::SetPage_Mine() {
    if (!userHelper) return Core::ExceptHandler::SystemExcept(AnalystClientErrorCode::LobbyRanking_SetPage_Mine_Null_UserHelper);
    if (!communityHelper) {
        return Core::ExceptHandler::SystemExcept(AnalystClientErrorCode::LobbyRanking_SetPage_Mine_Null_CommunityHelper);
    }
    userHelper->RefreshMyView();
    communityHelper->RefreshMyView();
}

// What the player touches.

void RankingPage::InitTouchEvents() {
    if (!page) return;
    page->BindEvent(Element::Event::Touch_Start, {this, &RankingPage::OnTouchStart});
    page->BindEvent(Element::Event::Touch_CellTrend, {this, [] {
                        BuiltInAudio::Play(BuiltInAudio::NormalButton);
                        PopupController::CellTrendChartPop::Show();
                    }});
    page->BindEvent(Element::Event::Touch_RewardInfo, {this, &RankingPage::OnTouchRewardInfo});
    page->BindEvent(Element::Event::Touch_Tutorial, {this, [this] {
                        if (page) page->SetTutorialTouch(false);
                        DoEvent(Event::Touch_Tutorial);
                    }});
    page->BindEvent(Element::Event::Touch_ChangeTap, {this, [this](int tab) {
                        BuiltInAudio::Play(BuiltInAudio::NormalButton);
                        if (page) page->ChangeView(tab == 0);
                    }});
    page->BindEvent(Element::Event::Touch_PlayerInfo, {this, &RankingPage::OnTouchPlayerInfo});
    page->BindEvent(Element::Event::Touch_CommunityInfo, {this, &RankingPage::OnTouchCommunityInfo});
}

namespace {

/// Ranked matches open with this chapter; before it the door and its lesson stay shut.
int32_t OpeningChapter() {
    return Config::GetInteger(static_cast<int64_t>(Model::Domain::Code::ConfigCode::TUTORIAL_RANK_TRIGGER_CHAPTER), 2);
}

bool IsRankedOpen() { return ChapterItem::AccessibleLastChapterNumber() >= OpeningChapter(); }

View::UILocale::Data LockedReason() {
    return View::UILocale::Data::Formatted(Model::Domain::Code::LocaleCode::Codes::RANKING_TOAST_LOCKED_MSG1,
                                           OpeningChapter());
}

}

void RankingPage::RefreshStartLock() {
    if (page) page->SetStartLocked(!IsRankedOpen(), OpeningChapter());
}

void RankingPage::OnTouchStart() {
    BuiltInAudio::Play(BuiltInAudio::GameStart);
    if (IsRankedOpen()) return DoEvent(Event::Touch_Start);
    View::Toast::Show(LockedReason(), nullptr, 1, true);
}

void RankingPage::OnTouchRewardInfo(int tab) {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    if (tab != 0) {
        PopupController::WeeklyCommunityRankingRewardPop::Show(false, false, false);
        return;
    }
    PopupController::WeeklyRankingRewardPop::Show(false, false, false);
    if (tab == 0 && !TutorialController::IsCleared(TutorialCode::RANK_MODE_GRADE_REWARD)) {
        DoEvent(Event::Need_RewardInfo_Tutorial);
    }
}

void RankingPage::OnTouchPlayerInfo(int64_t userId) {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    if (userId < 0) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::LobbyRanking_ShowPlayerProfile_Null_Obj);
    PopupController::PlayerProfilePop::Show(userId);
}

void RankingPage::OnTouchCommunityInfo(int64_t communityId) {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    if (communityId < 0) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::LobbyRanking_ShowCommunityProfile_Null_Obj);
    }
    PopupController::Community::CommunityDetailPop::Show(communityId);
}

void RankingPage::InitListEvents() {
    if (!page || !page->ListView()) return;
    const Handle<ListView> list = page->ListView();
    page->BindEvent(Element::Event::Appear_MyItem_Player, {this, [list] {
                        if (list) list->PlayFadeTopFixed_Player(false, 0.5f);
                    }});
    page->BindEvent(Element::Event::Appear_MyItem_Community, {this, [list] {
                        if (list) list->PlayFadeTopFixed_Community(false, 0.5f);
                    }});
    page->BindEvent(Element::Event::Disappear_MyItem_Player, {this, [this, list] {
                        if (page && list && isEnter && page->IsPlayerPanel()) list->PlayFadeTopFixed_Player(true, 0.5f);
                    }});
    page->BindEvent(Element::Event::Disappear_MyItem_Community, {this, [this, list] {
                        if (page && list && isEnter && !page->IsPlayerPanel()) {
                            list->PlayFadeTopFixed_Community(true, 0.5f);
                        }
                    }});
    page->BindEvent(Element::Event::Touch_TopScroll, {this, [list] {
                        BuiltInAudio::Play(BuiltInAudio::NormalButton);
                        if (list) list->FocusingTop();
                    }});
    page->BindEvent(Element::Event::Drag_Begin, {this, [list] {
                        if (!list) return;
                        list->PlayerListView()->SetScrollEnable(false);
                        list->CommunityListView()->SetScrollEnable(false);
                    }});
    page->BindEvent(Element::Event::Drag_BeginSwipe, {this, [] { BuiltInAudio::Play(BuiltInAudio::SlideMove); }});
    page->BindEvent(Element::Event::Drag_EndSwipe, {this, [list](bool endPoint) {
                        if (!list) return;
                        list->PlayerListView()->SetScrollEnable(endPoint);
                        list->CommunityListView()->SetScrollEnable(endPoint);
                    }});
}

// The season as it changes.

void RankingPage::InitGlobalEvents() {
    GlobalEventManager::Regist(Category::Community, CommunityType::UpdateMine, {this, &RankingPage::UpdateMine});
    GlobalEventManager::Regist(Category::System, SystemType::ChangeNickname, {this, &RankingPage::UpdateMine});
    GlobalEventManager::Regist(Category::Rank, RankType::SeasonStart, {this, &RankingPage::UpdateSeasonStart});
    GlobalEventManager::Regist(Category::Rank, RankType::SeasonOff, {this, &RankingPage::UpdateSeasonOff});
    GlobalEventManager::Regist(Category::Rank, RankType::PickNextSeason, {this, &RankingPage::UpdateNextSeasonAt});
    GlobalEventManager::Regist(Category::Rank, RankType::BalanceChange, {this, &RankingPage::UpdateBalanceChange});
}

void RankingPage::ClearGlobalEvents() {
    GlobalEventManager::Unregist(Category::Community, CommunityType::UpdateMine, {this, &RankingPage::UpdateMine});
    GlobalEventManager::Unregist(Category::System, SystemType::ChangeNickname, {this, &RankingPage::UpdateMine});
    GlobalEventManager::Unregist(Category::Rank, RankType::SeasonStart, {this, &RankingPage::UpdateSeasonStart});
    GlobalEventManager::Unregist(Category::Rank, RankType::SeasonOff, {this, &RankingPage::UpdateSeasonOff});
    GlobalEventManager::Unregist(Category::Rank, RankType::PickNextSeason, {this, &RankingPage::UpdateNextSeasonAt});
    GlobalEventManager::Unregist(Category::Rank, RankType::BalanceChange, {this, &RankingPage::UpdateBalanceChange});
}

void RankingPage::UpdateMine() { CoroutineTaskManager::AddTask(Refresh(RefreshType::Mine)); }

void RankingPage::UpdateSeasonStart() {
    PopupController::WeeklyRankingRewardPop::Close();
    PopupController::WeeklyCommunityRankingRewardPop::Close();
    PopupController::CellTrendChartPop::Close();
    CoroutineTaskManager::RemoveTask(directSeasonStart);
    directSeasonStart = CoroutineTaskManager::AddTask(FunctionSeasonStart(onGoing));
}

void RankingPage::UpdateSeasonOff() {
    CoroutineTaskManager::RemoveTask(directSeasonOff);
    directSeasonOff = CoroutineTaskManager::AddTask(FunctionSeasonOff());
}

void RankingPage::UpdateNextSeasonAt() {
    if (page) page->InitSeasonOff(ToDateTime(Rank::NextSeasonStartAt()));
}

void RankingPage::UpdateBalanceChange() {
    CoroutineTaskManager::RemoveTask(directBalanceChange);
    directBalanceChange = CoroutineTaskManager::AddTask(FunctionBalanceChange());
}

Task RankingPage::FunctionSeasonStart(bool isChange) {
    if (page) page->SetInteractable(false);
    if (isChange && page) {
        page->PlaySeason(false);
        while (page && page->IsPlayingSeason()) co_await NextFrame();
    }
    co_await Refresh(RefreshType::All);
    if (page) {
        page->ChangeView(true);
        page->SetSensorFactor(0);
        page->PlaySeason(true);
        while (page && page->IsPlayingSeason()) co_await NextFrame();
    }
    onGoing = true;
    if (Rank::HasPastSeasons()) {
        SetRankingBadge(true);
        hasRankReward = true;
    }
    if (isEnter) CheckHasRankReward();
    if (page) page->SetInteractable(true);
    directSeasonStart = {};
}

Task RankingPage::FunctionSeasonOff() {
    if (page) {
        page->SetInteractable(false);
        page->PlaySeason(false);
        while (page && page->IsPlayingSeason()) co_await NextFrame();
    }
    // The tab takes no touch again until a season starts.
    onGoing = false;
    directSeasonOff = {};
}

Task RankingPage::FunctionBalanceChange() {
    if (!page) co_return;
    page->SetInteractable(false);
    page->PlaySymbolScaling(false);
    while (page && page->IsPlayingSymbol()) co_await NextFrame();
    SetPage_Mode();
    if (page) page->PlaySymbolScaling(true);
    while (page && page->IsPlayingSymbol()) co_await NextFrame();
    if (page) page->SetInteractable(true);
    directBalanceChange = {};
}

// Entering and leaving the tab.

void RankingPage::OnEnter() {
    isEnter = true;
    View::Common::TopView::SetChangeTicket(true);
    CheckHasRankReward();
    RefreshStartLock();
    // The lesson points at the start button, so it waits until that button can be used.
    if (page && Rank::IsSeason() && IsRankedOpen() && !TutorialController::IsCleared(TutorialCode::RANK_MODE)) {
        page->SetTutorialTouch(true);
    }
}

void RankingPage::OnExit() {
    isEnter = false;
    View::Common::TopView::SetChangeTicket(false);
}

void RankingPage::CheckHasRankReward() {
    if (!hasRankReward) return;
    hasRankReward = false;
    PopupController::LastWeekRewardPop::HasShow(false);
    SetRankingBadge(false);
}

void RankingPage::SetRankingBadge(bool on) {
    GlobalEventManager::Notify(Category::UpdateBadge, BadgeType::RefreshLobbyRankingNewIcon, {Any(on)});
}

void RankingPage::OnFinalize() {
    ClearHelper();
    if (userHelper) userHelper->Close();
    if (communityHelper) communityHelper->Close();
    CoroutineTaskManager::RemoveTask(directSeasonStart);
    CoroutineTaskManager::RemoveTask(directSeasonOff);
    CoroutineTaskManager::RemoveTask(directBalanceChange);
    ClearGlobalEvents();
}

}
