#pragma once

#include "core/events/global_event_manager.h"
#include "features/season/screens/helpers/raduv_rank_helpers.h"
#include "features/season/screens/page/raduv_page_base.h"
#include "features/season/screens/selecting/selecting_view.h"

namespace Program::Presents::RaduvPage {

/// The song selection: the artists with a search, the chosen artist's songs, and once a song is picked, the day's
/// chart with the player's own song, from which the player goes on to the briefing, looks at another song's top fans
/// or changes the pick.
class Selecting : public Base {
public:
    enum class State { None, SelectArtist, SelectMusic, Ranking, Out };
    using SelectingView = View::Content::Raduv::Selecting::SelectingView;

    static constexpr float WhileShowArtistView = 0.5f;
    static constexpr float WhileHideArtistView = 0.5f;
    static constexpr float UntilEndSelectArtistAnim = 0.5f;
    static constexpr float UntilEndMusicSelectAnim = 1.0f;

    Selecting() : Base("Selecting") {}

    using Base::Init;
    bool Init(const Handle<Engine::Node>& root, const Ref<Engine::Template>& viewTemplate,
              ChangeStateFunc changeStateFunc) override;
    void Release() override;
    void Show() override;
    void Hide() override;
    void OnBack() override;

    State CurrentState() const { return state; }
    const Handle<SelectingView>& GetView() const { return view; }
    const Ref<View::Content::Raduv::Selecting::ArtistViewDatas>& ArtistRows() const { return artistViewDatas; }
    const List<int64_t>& ArtistCodes() const { return artistCodes; }
    const Ref<Helper::MusicRankHelper>& RankHelper() const { return helper; }

    /// Lists the artists whose name, without its blanks and in any case, holds the keyword without its blanks. A
    /// keyword repeated after the visit's first search changes nothing.
    void Search(const std::string& keyword);
    /// Whether an artist's localised name holds the keyword, both without blanks and in lower case; the empty keyword
    /// is in every name.
    static bool NameMatches(const std::string& name, const std::string& keyword);

private:
    void SetState(State newState);
    void ReleaseBindings(State left);
    void SetStateSelectArtist(bool fromLeft, bool tutorial);
    Task SearchTask(std::string keyword, bool first);
    void SelectArtist(int64_t artistCode, bool tutorial);
    Task SelectArtistTask(int64_t artistCode, bool tutorial);
    void SetStateSelectMusic(int64_t artistCode, bool tutorial);
    void SelectMusic(int64_t artistCode, int64_t musicCode);
    Task SelectMusicTask(int64_t artistCode, int64_t musicCode);
    void SetStateRanking(bool tutorial);
    void RefreshView(Delegate<void()> callback);
    void SetRankingTutorial(Delegate<void()> callback);
    void ShowMusicRankInfoPop(int index);
    void ShowChangeWarningPop();
    void ResetPick();
    void FunctionPick(const Core::EventValues& values);

    Ref<Helper::MusicRankHelper> helper;
    Handle<SelectingView> view;
    State state = State::None;
    Ref<View::Content::Raduv::Selecting::ArtistViewDatas> artistViewDatas;
    List<int64_t> artistCodes;
    TaskHandle searchCoroutine;
    bool isFirstSearch = true;
    std::string lastSearchKeyword;
    TaskHandle selectArtistCoroutine;
    Ref<View::Content::Raduv::Selecting::MusicViewDatas> musicViewDatas;
    List<int64_t> musicCodes;
    TaskHandle selectMusicCoroutine;
};

}
