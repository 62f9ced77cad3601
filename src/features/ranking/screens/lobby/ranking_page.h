#pragma once

#include "features/lobby/screens/pages/lobby_tab.h"
#include "features/ranking/screens/helpers/rank_helpers.h"
#include "features/ranking/screens/lobby/ranking_page_element.h"

namespace Program::Presents::LobbyPage {

/// The ranking tab's presenter: the season's mode and boards, the season changes as they come, and the way into a
/// ranked match.
class RankingPage : public ILobbyPage {
public:
    enum class Event { Touch_Start, Touch_Tutorial, Need_RewardInfo_Tutorial };
    enum class RefreshType { All, Mine, Mode, Rank, Community };

    void OnOpen(const Handle<View::Common::BasePageElement>& page) override;
    void OnClose() override;
    Task OnInitialize() override;
    void OnFinalize() override;
    void OnEnter() override;
    void OnExit() override;

    const Ref<Helper::UserRankHelper>& UserHelper() const { return userHelper; }

private:
    using Element = View::Content::Lobby::RankingPageElement;

    void InitTouchEvents();
    void InitListEvents();
    void InitHelpers();
    void InitGlobalEvents();
    void ClearGlobalEvents();
    void ClearHelper();

    Task Refresh(RefreshType type);
    Task InitRank();
    Task InitCommunity();
    void InitMine();
    void SetPage_All();
    void SetPage_Mode();
    void SetPage_Rank();
    void SetPage_Community();
    void SetPage_Mine();

    void OnTouchStart();
    void RefreshStartLock();
    void OnTouchRewardInfo(int tab);
    void OnTouchPlayerInfo(int64_t userId);
    void OnTouchCommunityInfo(int64_t communityId);
    void CheckHasRankReward();
    void SetRankingBadge(bool on);

    void FunctionChangeGrade();
    void UpdateMine();
    void UpdateSeasonStart();
    void UpdateSeasonOff();
    void UpdateNextSeasonAt();
    void UpdateBalanceChange();
    Task FunctionSeasonStart(bool isChange);
    Task FunctionSeasonOff();
    Task FunctionBalanceChange();

    Handle<Element> page;
    bool isEnter = false;
    bool hasRankReward = false;
    bool onGoing = false;
    Ref<Helper::UserRankHelper> userHelper;
    Ref<Helper::CommunityRankHelper> communityHelper;
    TaskHandle directSeasonStart;
    TaskHandle directSeasonOff;
    TaskHandle directBalanceChange;
};

}
