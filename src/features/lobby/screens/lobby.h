#pragma once

#include "core/events/global_event_manager.h"
#include "core/pages/contents_present.h"
#include "features/lobby/screens/pages/lobby_tab.h"
#include "features/lobby/screens/views/lobby_view.h"

namespace Program::Presents {

namespace LobbyPage {

/// The lobby's page state: the current tab (also the index of its page and its menu button), or where it is leaving
/// for. Initialize is the page framework's closed state.
enum class State {
    Initialize = -1,
    Ranking,
    Community,
    Nuvo,
    Inventory,
    Shop,
    ToStage,
    ToStreaming,
    ToRadadudir,
    ToDressroom,
    ToRankingBriefing,
};

}

/// The hub: five tabs in a pager with the menu below, the heroine's home in the middle. Each visit makes a new page;
/// nothing of it outlives a page change.
class Lobby : public Core::ContentsPresent<View::Content::Lobby::LobbyView> {
public:
    using State = LobbyPage::State;
    static constexpr int TabCount = 5;

    struct OpenArg {
        State openState = State::Nuvo;
        bool tutorial_Rank_Result = false;
        bool openPortalCommunity = false;
    };

    /// The open lobby page, or none.
    static Ref<Lobby> Current();

    /// The tab's presenter of that class, or none.
    template <class T>
    Ref<T> GetPage() const {
        for (const Ref<LobbyPage::ILobbyPage>& page : pages) {
            if (const Ref<T> typed = page.As<T>()) return typed;
        }
        return nullptr;
    }
    const List<Ref<LobbyPage::ILobbyPage>>& Pages() const { return pages; }
    bool IsStarting() const { return static_cast<bool>(coroutineInitialize); }

    /// Makes the tab current: the old one is left and the new one entered. Every call after the first plays the
    /// page's slide, also one that changes nothing; without `force` the current tab is not entered again.
    void ChangePage(bool force, State state);
    void InitPageRanking();
    void ToStage();
    /// The story card's way in: the stage page on the chapter that the card names.
    void ToStoryCard();
    void ToStreaming();
    void ToRadadudir();
    void ToDressroom();

protected:
    void OnOpen(const Any& openArg) override;
    void OnClose(const Core::PresentType& nextPresent) override;
    void OnUpdate() override;
    void OnAppSuspend() override;
    void OnAppResume() override;
    void OnBack() override;
    Any OpenArgAgain(const Any& openedWith) const override;

private:
    /// Opened ahead, so that any tab can show a club's card.
    static void OpenClubDetailPop();
    Task CoroutineInitialize(std::optional<OpenArg> openArg);
    Task CoroutineCheckInviteAccept();
    void OpenPage(const std::optional<OpenArg>& openArg);
    void OnFadeInFinished();
    Task TaskAskCellsThenGuide();
    /// The first lobby guide that is still due, or else the day's attendance and a thought bubble. The guides begin
    /// by pointing at an owned cell, so without one they wait for a later visit.
    void PlayDueGuides(bool cellsOwned);
    void ShowTutorialGold();
    void Tutorial_Equip();
    Task TaskTutorial_EquipEnd();
    void Tutorial_Upgrade();
    Task TaskTutorial_Upgrade();
    void Tutorial_SelectStage();
    void InitGlobalEvents();
    void ClearGlobalEvents();
    void InitPageScroller();
    void InitPageCommunity();
    void InitPageNuvo();
    void ClearPops();
    void FinalizePages();
    /// Leaves for a page that comes in a later version: the player hears of it and stays.
    void LeaveFor(State state, Any openArg = {});

    void OnPagerChangePage(int index);
    void OnSelectMenu(int index, int direction);
    void FunctionRefreshBGM(const Core::EventValues& values);
    void UpdateRankingBadge(const Core::EventValues& values);
    void UpdateCommunityBadge(const Core::EventValues& values);
    void UpdateShopBadge(const Core::EventValues& values);
    void FocusingShopCurrency(const Core::EventValues& values);
    void FocusingShopFashionMall(const Core::EventValues& values);
    Task CoroutineFocusingShopFashionMall(int32_t partsType);
    void UpdateBadge(int index, const Core::EventValues& values);

    bool tutorial_Rank_Result = false;
    bool firstOpen = true;
    /// The tab that was current last, also once the lobby is leaving from it.
    State lastTab = State::Nuvo;
    TaskHandle coroutineInitialize;
    TaskHandle taskAskCells;
    TaskHandle taskTutorialEquipEnd;
    TaskHandle taskTutorialUpgrade;
    List<Ref<LobbyPage::ILobbyPage>> pages;
    bool onExit = false;
    TaskHandle coroutineFocusingShopFashionMall;
};

}
