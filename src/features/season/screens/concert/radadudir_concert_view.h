/*
 * Declares the concert page and the two strips of its main face. The strips raise small events of
 * their own, which the page passes on under its MainEvent numbers, while the briefing's events
 * form a second enum. The presenter drives the page through the setters and reads the chosen mode
 * back from CurrentModeIndex. SetBriefingView supplies the songs that later mode changes look up,
 * so it belongs before them.
 */
#pragma once

#include "features/season/screens/concert/views/concert_mode_view.h"
#include "features/season/screens/concert/views/concert_rank_views.h"
#include "runtime/time/date_time.h"
#include "view/base/present_view.h"

namespace Program::View::Content::CellInventory {
class CellEquippedInfoView;
}

namespace Program::View::Content::Common {
class SimpleTimerView;
}

namespace Program::View::Content::Radadudir {

/// The main face's top strip: back, and the time left in the season.
class TopUIView : public BaseView {
    COMPONENT(TopUIView, BaseView);

public:
    enum class Event { Touch_Back };

    void OnCreate() override;
    void SetTimerView(DateTime expiredAt);

private:
    Handle<Engine::Button> backButton;
    Handle<Common::SimpleTimerView> timerView;
};

/// The main face's bottom strip: start, the season's rewards and how the mode works.
class BottomUIView : public BaseView {
    COMPONENT(BottomUIView, BaseView);

public:
    // Starts at 1 to match the same names in MainEvent, because the page casts these values
    // across. Change both enums together.
    enum class Event { Touch_Start = 1, Touch_Reward = 2, Touch_Detail = 3 };

    void OnCreate() override;

private:
    Handle<Engine::Button> startButton;
    Handle<Engine::Button> rewardButton;
    Handle<Engine::Button> detailButton;
};

/// The concert page: the main face with the season's leaderboard, and the briefing face where a mode, its song and a
/// deck of the mode's family are chosen.
class RadadudirConcertView : public PresentView {
    COMPONENT(RadadudirConcertView, PresentView);

public:
    enum class MainEvent { Touch_Back = 0, Touch_Start = 1, Touch_Reward = 2, Touch_Detail = 3, Touch_Player = 4, Change_Family = 5 };
    // Starts at 10, clear of MainEvent's 0 to 5, so the two Touch_Back values stay apart as 0 and
    // 10.
    enum class BriefingEvent { Touch_Back = 10, Touch_Record = 11, Touch_Play = 12 };

    // The order is fixed by the PlayTutorial_ methods below, which pass 0, 1 and 2 as the index.
    static constexpr const char* TutorialPath[3] = {"prefab/Content/RadadudirConcert/Tutorial_Ranking",
                                                    "prefab/Content/RadadudirConcert/Tutorial_Briefing",
                                                    "prefab/Content/RadadudirConcert/Tutorial_Complete"};

    void OnCreate() override;
    void OnDestroy() override;

    const Handle<CellInventory::CellEquippedInfoView>& EquippedView() const { return equippedView; }
    const Handle<Engine::RectTransform>& ToastTarget() const { return toastTarget; }
    Handle<Engine::RecyclingList> Scroller() const { return rankView ? rankView->Scroller() : nullptr; }
    const Handle<RankView>& GetRankView() const { return rankView; }
    // Falls back to 0 without a mode view. That is also the first mode's index, so 0 does not
    // prove that a view is there.
    int CurrentModeIndex() const { return modeView ? modeView->CurrentIndex() : 0; }
    bool IsMainShown() const;

    void ChangeView(bool isMain);
    void ChangeMode(int index);
    // Steps to the next or previous mode. The argument's type picks the overload: ChangeMode(true)
    // steps forward, while ChangeMode(1) jumps to mode 1.
    void ChangeMode(bool isNext);
    void SetMusicView(int index);
    UILocale::Data GetTitleLocale(int index) const;
    UILocale::Data GetArtistLocale(int index) const;
    void SetTimerView(DateTime endAt);
    void SetTopFixedView(Ref<ItemView::ViewData> viewData);
    void SetRankView(Ref<ItemView::RankData> rankData);
    // Titles and artists are looked up by mode index, so their order has to follow that of the
    // modes.
    void SetBriefingView(int firstIndex, List<int32_t> scoreList, List<UILocale::Data> titles, List<UILocale::Data> artists);
    /// The briefing's line of what the deck still lacks for the mode; none when it lacks nothing.
    void SetDeckNeed(const std::string& text);
    void PlayTutorial_Ranking(Delegate<void()> callback) { PlayTutorial(0, std::move(callback)); }
    void PlayTutorial_Briefing(Delegate<void()> callback) { PlayTutorial(1, std::move(callback)); }
    void PlayTutorial_Complete(Delegate<void()> callback) { PlayTutorial(2, std::move(callback)); }
    void StopTutorial();
    bool IsTutorialPlaying() const { return static_cast<bool>(tutorial); }

private:
    void PlayTutorial(int pathIndex, Delegate<void()> callback);

    // Its node is handed to the tutorial template that PlayTutorial starts.
    Handle<Engine::RectTransform> safeArea;
    Handle<Engine::Node> mainPanel;
    Handle<TopUIView> topUIView;
    Handle<BottomUIView> bottomUIView;
    Handle<RankView> rankView;
    Handle<Engine::Node> briefingPanel;
    Handle<ModeView> modeView;
    Handle<UILocale> musicTitle;
    Handle<UILocale> musicArtist;
    Handle<CellInventory::CellEquippedInfoView> equippedView;
    Handle<Engine::RectTransform> toastTarget;
    Handle<Engine::Button> playBtn;
    // May be null, being registered as optional.
    Handle<Engine::Text> deckNeed;
    // Has no value until SetBriefingView, and again after OnDestroy. A list that is absent and one
    // that is too short are logged under different codes.
    std::optional<List<UILocale::Data>> titleList;
    std::optional<List<UILocale::Data>> artistList;
    // Set while a tutorial plays; IsTutorialPlaying goes by this handle alone.
    TaskHandle tutorial;
};

}
