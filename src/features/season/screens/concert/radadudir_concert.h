#pragma once

#include "content/domain/type/analyst_client_error_code.h"
#include "core/events/global_event_manager.h"
#include "core/pages/contents_present.h"
#include "features/season/screens/concert/radadudir_concert_view.h"

namespace Program::Model::Service::Content {
class Radadudir;
}

namespace Program::Presents::Helper {
class CellEquip;
class RadadudirRankHelper;
}

namespace Program::Presents {

/// The concert mode: the season's leaderboard and time left on its main face; on its briefing face one of the four
/// modes, each a song that only a deck of one cell family may play.
class RadadudirConcert : public Core::ContentsPresent<View::Content::Radadudir::RadadudirConcertView> {
public:
    enum class State { Initialize = 0, Main = 1, Briefing = 2 };

    /// Opens the briefing of a mode; `complete` says that the play that led here was won.
    class OpenArg {
    public:
        OpenArg(int selectedModeIndex, bool complete) : selectedModeIndex(selectedModeIndex), complete(complete) {}
        int SelectedModeIndex() const { return selectedModeIndex; }
        bool Complete() const { return complete; }

    private:
        int selectedModeIndex = -1;
        bool complete = false;
    };

    /// The mode's way out of a failure it cannot go on from: the error dialog, whose button leads to the lobby's home
    /// and makes the concert service forget its season.
    static void SystemExcept(Model::Domain::Type::AnalystClientErrorCode code, const Any& value1 = {},
                             const Any& value2 = {}, const Any& value3 = {});

    /// What a deck needs before it may play the mode named `stage` (as its mode card names it), whose cells are of
    /// `family` (the family's name, as a cell's card names it): nothing when none of its `slots` holds a cell of another
    /// family (`unfit` of them do). `standing` is the most cells of the family that the player holds and that may
    /// share a deck (one of each skill group), `reachable` the most that the game's cells of the family could make, and
    /// `toMeet` says of the cells that she lacks, one line each, where each is met: those that would stand beside hers,
    /// in the order to name them.
    static std::string DeckNeedText(const std::string& stage, const std::string& family, int unfit, int slots,
                                    int standing, int reachable, const List<std::string>& toMeet);

    State CurrentState() const { return static_cast<State>(GetState()); }
    const Ref<Helper::RadadudirRankHelper>& RankHelper() const { return helper; }
    bool IsInitializing() const { return static_cast<bool>(initializing); }

protected:
    void OnOpen(const Any& openArg) override;
    void OnClose(const Core::PresentType& nextPresent) override;
    void OnBack() override;

private:
    using SeasonRecord = Model::Service::Content::Radadudir;

    void Initialize(const Any& openArg);
    Task CoroutineInitialize(Any openArg);
    bool InitializeMain(const Ref<SeasonRecord>& season);
    bool InitializeBriefing(const Ref<SeasonRecord>& season);
    void CheckToNext(const Any& openArg);
    void ToMain();
    void ShowMain();
    void ToBriefing(bool fade, int modeIndex, bool complete);
    void ToBriefingIn(int modeIndex, bool complete);
    void FunctionMainBack();
    void FunctionMainStart();
    void FunctionMainReward();
    void FunctionMainDetail();
    /// The value is the player's id; anything else is ignored.
    void FunctionMainTouchPlayer(const Any& value);
    void FunctionMainChangeFamily();
    void FunctionBriefingTouchBack();
    void FunctionBriefingTouchRecord();
    void ChangeMusic(int modeIndex);
    bool CheckSelectable(int64_t code);
    bool CheckUnfit(int64_t code);
    void FunctionBriefingTouchPlay();
    void ToIngame();
    void LeaveForLobby();
    void SetInteractable(bool value);
    void FunctionSeasonOff(const Core::EventValues& values);
    void FunctionRefreshBGM(const Core::EventValues& values);
    /// Tells on the briefing what the equipped deck lacks for the current mode.
    void RefreshDeckNeed();
    void FunctionDeckChanged(const Core::EventValues& values);

    Ref<Helper::RadadudirRankHelper> helper;
    TaskHandle initializing;
    Ref<Helper::CellEquip> equip;
    List<int64_t> musicCodes;
};

}
