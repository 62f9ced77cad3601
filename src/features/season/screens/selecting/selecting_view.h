#pragma once

#include "features/season/screens/selecting/pickers.h"
#include "features/season/screens/selecting/rank_view.h"

namespace Program::View::Content::Common {
class SimpleTimerView;
}

namespace Program::View::Extensions {
class DynamicTextSizer;
}

namespace Program::View::Tutorial {
class TutorialSequencer;
}

namespace Program::View::Content::Raduv::Selecting {

/// The line that runs across the top with yesterday's winning song, from the right edge until it has left on the
/// left, and again.
class RaduvMusicInfoView : public BaseView {
    COMPONENT(RaduvMusicInfoView, BaseView);

public:
    void OnDestroy() override;
    void SetView(const UILocale::Data& data);
    /// Starts the run again from the right edge.
    void Play();

private:
    Task Scroll();

    Handle<Extensions::DynamicTextSizer> sizer1;
    Handle<UILocale> locale1;
    Handle<Engine::RectTransform> trans1;
    float speed = 1;
    bool toLeft = true;
    TaskHandle direct;
};

/// The song selection: the way back, the time left in the day, yesterday's winner, the artist and song pickers, the
/// chart, and three lessons. All their events come out as this view's.
class SelectingView : public BaseView {
    COMPONENT(SelectingView, BaseView);

public:
    enum class Event {
        onClick_Back,
        onClick_Item,
        onValueChanged_Text,
        onClick_Search,
        onEnd_Search,
        onClick_Refresh,
        appear_MyItem,
        disappear_MyItem,
    };
    static constexpr const char* MusicInfoFormat = "<color=#F8FF3F>{0}</color> - {1}";

    void OnCreate() override;

    const Handle<Content::Common::SimpleTimerView>& Timer() const { return timerView; }
    const Handle<ArtistView>& GetArtistView() const { return artistView; }
    const Handle<MusicView>& GetMusicView() const { return musicView; }
    const Handle<RankView>& GetRankView() const { return rankView; }
    bool MusicInfoVisible() const;
    void SetMusicInfoVisible(bool visible);
    void SetMusicInfoView(Model::Domain::TextId artistName, Model::Domain::TextId musicName);
    void SetSelectArtistTutorial(Delegate<void()> callback);
    void SetSelectMusicTutorial(Delegate<void()> callback);
    /// Leaves the given row uncovered, or the pinned own row, or else the whole list.
    void SetRankingTutorial(const Handle<Engine::RectTransform>& myRankRectTransform, Delegate<void()> callback);

private:
    void RunTutorial(const Handle<Tutorial::TutorialSequencer>& sequencer, Delegate<void()> callback);

    Handle<Content::Common::SimpleTimerView> timerView;
    Handle<Engine::Button> backButton;
    Handle<RaduvMusicInfoView> musicInfoView;
    Handle<Engine::Node> musicInfoViewObj;
    Handle<ArtistView> artistView;
    Handle<MusicView> musicView;
    Handle<RankView> rankView;
    Handle<Tutorial::TutorialSequencer> tutorial_SelectArtist;
    Handle<Tutorial::TutorialSequencer> tutorial_SelectMusic;
    Handle<Tutorial::TutorialSequencer> tutorial_Ranking;
    Handle<Engine::RectTransform> tutorial_Ranking_NotBlindRect;
};

/// A song's title over its artist.
class SimpleMusicView : public BaseView {
    COMPONENT(SimpleMusicView, BaseView);

public:
    void SetView(const UILocale::Data& title, const UILocale::Data& artist);

private:
    Handle<UILocale> titleLocale;
    Handle<UILocale> artistLocale;
};

}
