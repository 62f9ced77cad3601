#pragma once

#include "features/ranking/screens/popups/rank_change_pop.h"
#include "features/season/screens/concert/result/radadudir_concert_result_view.h"
#include "features/stage/screens/result/base_result.h"
#include "play/session/game_start_data.h"

namespace Program::Model::Service::Content {
class RadadudirStatistics;
}

namespace Program::Presents {

/// The end of a concert play: the outcome shown, a won score sent, the rank change popup when the player entered or
/// climbed the top ranks, and back to the concert page's briefing of the same mode.
class RadadudirConcertResult : public ContentsResult<View::Content::Radadudir::RadadudirConcertResultView> {
public:
    enum class State { Init, CallComplete, CallTopEntry, Directing, WaitNext, ToBriefing };
    using RankModeType = Model::Domain::Type::RankModeType;
    using RankerData = View::Pop::Content::Common::RankChange::RankerView::Data;

    void OnOpen(const Handle<View::BaseView>& baseView, const Any& openArg) override;
    void OnClose(const Core::PresentType& nextPresent) override;

    static RankModeType ConvertInGameModeToRankMode(Program::InGame::InGameMode mode);
    /// Fills the rank change popup's data from the rows around the player after a win that moved the player from
    /// `oldRank`; false when the player did not enter or climb the top `topCondition` places, or is not among the rows.
    static bool CreateRankChange(const List<Ref<Model::Service::Content::RadadudirStatistics>>& rows, int32_t oldRank,
                                 int32_t topCondition, const Ref<Engine::Template>& pointGo,
                                 View::Pop::Content::Common::RankChangePopViewData& data);

    State CurrentState() const { return static_cast<State>(BaseResult::State()); }

private:
    void CallComplete(int32_t score);
    void CallTopEntry();
    void PlayDirect();
    Task Direct();
    void OnTouchNext();
    void SendAnalyst(int32_t oldRank, int32_t finalRank);
    void ToBriefing();

    RankModeType modeType = RankModeType::Health;
    bool isWin = false;
    int32_t score = 0;
    TaskHandle directing;
};

}
