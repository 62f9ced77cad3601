/*
 * Runs the end of a concert play as a chain of states that starts in OnOpen and moves on through
 * callbacks. The won score, or 0 after a loss, is sent first; after a win the rows around the
 * player decide whether the rank change popup is prepared; then the view's entrance plays, and the
 * next button leads to the popup or the briefing. CallComplete, CallTopEntry, PlayDirect and
 * ToBriefing each test the state before setting it, so calling one again in its own state does
 * nothing. The mode and outcome read at opening stay in fields because later steps need them.
 */
#include "features/season/screens/concert/result/radadudir_concert_result.h"

#include "content/domain/code/locale_code.h"
#include "content/domain/type/community_types.h"
#include "core/analytics/analyst.h"
#include "engine/ui/canvas_group.h"
#include "features/community/model/community_act_history.h"
#include "features/player/model/user_item.h"
#include "features/ranking/model/rank_base.h"
#include "features/season/model/radadudir.h"
#include "features/season/screens/concert/radadudir_concert.h"
#include "features/season/screens/concert/views/concert_rank_views.h"
#include "features/stage/model/map_item.h"
#include "features/stage/screens/result/play_report.h"
#include "features/stage/screens/result/result.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "play/session/in_game.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents {

using namespace Model::Service::Content;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Content::Community::CommunityActHistoryController;
using Model::Domain::TextId;
using Model::Domain::Type::AnalystClientErrorCode;
using Program::InGame::GameResult;
using Program::InGame::InGameMode;
using View::UILocale;
using View::Common::TopView;
using View::Content::Radadudir::RadadudirConcertResultView;
using View::Pop::Content::Common::RankChangePopViewData;
using Codes = Model::Domain::Code::LocaleCode::Codes;
using ResultType = Program::InGame::ResultType;
using RankChangePop = PopupController::Common::RankChangePop;

namespace {

// Seconds, shared by the fade before the entrance and the one that leads back to the briefing.
constexpr float FadeSeconds = 0.35f;

// May be null, so OnOpen and SendAnalyst test it before reading.
const Ref<GameResult>& Played() { return Program::InGame::InGame::LastGameResult(); }

/// The place the client knew before the play; -1 while unranked.
int32_t KnownRank() {
    // Outside an opened season there is no record to ask. The cast drops any fraction, so a value
    // such as 0.35 becomes 0, which CreateRankChange stores as -1, the same as unranked.
    const Ref<Radadudir> season = Radadudir::IsOpened() ? Radadudir::OnGoingSeason() : nullptr;
    return season ? static_cast<int32_t>(season->Rank()) : -1;
}

// Turns a leaderboard row into the popup's form. A row without a club name gets the localized text
// for none, while a real name is passed on as it stands.
RadadudirConcertResult::RankerData RankerOf(const RadadudirStatistics& row, const Ref<Engine::Template>& pointGo) {
    auto point = MakeRef<View::Content::Radadudir::PointView::Data>();
    point->Point = row.TotalScore();
    point->IsDark = true;
    const std::string club = row.CommunityName();
    return {.Rank = static_cast<int32_t>(row.Rank()),
            .UserName = row.Nickname(),
            .UserFamilyName = club.empty() ? UILocale::Data(static_cast<TextId>(Codes::RANKING_TXT_FAMILY_NONE)) : UILocale::Data(club),
            .PointGo = pointGo,
            .PointData = point};
}

}

// A mode outside the three cases counts as Health, the same value OnOpen takes when there is no
// start data.
RadadudirConcertResult::RankModeType RadadudirConcertResult::ConvertInGameModeToRankMode(InGameMode mode) {
    switch (mode) {
        case InGameMode::RankScore: return RankModeType::Score;
        case InGameMode::RankChange: return RankModeType::Convert;
        case InGameMode::RankLucky: return RankModeType::Lucky;
        default: return RankModeType::Health;
    }
}

void RadadudirConcertResult::OnOpen(const Handle<View::BaseView>& baseView, const Any& openArg) {
    ContentsResult::OnOpen(baseView, openArg);
    TopView::Show(false, false);
    TopView::SetLockLabel(true);
    SetState(State::Init);
    const Ref<GameResult>& played = Played();
    const Ref<Program::InGame::GameStartData>& start = Program::InGame::InGame::StartData();
    // A missing result counts as a loss, so nothing but 0 can be sent for it.
    isWin = played && played->ResultStatus() == ResultType::Success;
    modeType = start ? ConvertInGameModeToRankMode(start->inGameMode) : RankModeType::Health;
    score = played ? static_cast<int32_t>(played->GetNormalValue(GameResult::NormalValueType::Score)) : 0;
    if (view) {
        // Each link of the chain may be null; the difficulty then falls back to 0.
        const int difficulty = start && start->myPlayer && start->myPlayer->gameInfo ? start->myPlayer->gameInfo->musicDifficult : 0;
        view->SetView({.DifficultLocale = UILocale::Data(MapItem::GetLocaleByDifficult(
                           static_cast<Model::Domain::Type::DifficultType>(difficulty))),
                       .IsWin = isWin,
                       .Score = score,
                       .ModeType = modeType});
        view->BindEvent(RadadudirConcertResultView::Event::Touch_Next, {this, &RadadudirConcertResult::OnTouchNext});
    }
    // Comes last because the callback relies on the fields set above. With 1500 points a win shows
    // and sends 1500, while a loss still shows 1500 but sends 0.
    CallComplete(isWin ? score : 0);
}

// The top bar comes back and its label is unlocked only when another page follows. The waiting
// task is removed before the base closes, so Direct does not go on to set a state afterwards.
void RadadudirConcertResult::OnClose(const Core::PresentType& nextPresent) {
    RankChangePop::Close();
    if (nextPresent) {
        TopView::Show(true, false);
        TopView::SetLockLabel(false);
    }
    CoroutineTaskManager::RemoveTask(directing);
    directing = nullptr;
    ContentsResult::OnClose(nextPresent);
}

void RadadudirConcertResult::CallComplete(int32_t sent) {
    if (CurrentState() == State::CallComplete) return;
    SetState(State::CallComplete);
    Radadudir::HttpComplete(sent, {this, [this, sent](Radadudir::HttpResult result) {
                                      if (result != Radadudir::HttpResult::OK) {
                                          // A failed call ends the chain here: the error is raised
                                          // and this callback starts neither the rank lookup nor
                                          // the entrance.
                                          return Result::SystemExcept(AnalystClientErrorCode::RadadudirConcertResult_CallAPI_Invalid_Result,
                                                                      EnumName(result));
                                      }
                                      // The sent value decides the path, not isWin, so 0 leads to
                                      // the entrance without a rank lookup.
                                      if (sent > 0) {
                                          if (CommunityActHistoryController::Open()) {
                                              CommunityActHistoryController::AppendData(
                                                  Model::Domain::Type::CommunityTendencyType::Gaming,
                                                  Model::Domain::Type::CommunityActDetailType::GamingRadadudirClear);
                                          }
                                          return CallTopEntry();
                                      }
                                      // Without a won score the place has not moved, so the same
                                      // value is reported as old and final. Outside a season -100
                                      // is reported, which keeps it apart from the -1 of
                                      // KnownRank.
                                      const int32_t before = Radadudir::IsSeason() ? KnownRank() : -100;
                                      SendAnalyst(before, before);
                                      PlayDirect();
                                  }});
}

// Data is written only after the last check, so a false return leaves it untouched. For rows A,
// player, B the top is A, the sub is B and three rows are counted; for A, player there is no sub
// and IsBottom is true.
bool RadadudirConcertResult::CreateRankChange(const List<Ref<RadadudirStatistics>>& rows, int32_t oldRank,
                                              int32_t topCondition, const Ref<Engine::Template>& pointGo,
                                              RankChangePopViewData& data) {
    std::optional<RankerData> top, sub, self;
    int counted = 0;
    for (int index = 0; index < rows.Count(); ++index) {
        const Ref<RadadudirStatistics>& row = rows[index];
        // Rows without a user are skipped and not counted, yet they still take up an index: if row
        // 0 is one of them, no top ranker is set.
        if (!row || !row->User()) continue;
        ++counted;
        if (row->User()->isMine()) {
            self = RankerOf(*row, pointGo);
            // A share of the field is no place, as -1 is: a climb from it into the top is an entry.
            if (!Core::Rank::EntersTopRanks(oldRank, row->Rank(), topCondition)) return false;
        } else if (index == 0) {
            top = RankerOf(*row, pointGo);
        } else {
            // A later row replaces an earlier one, so the last row that is neither first nor the
            // player's own remains.
            sub = RankerOf(*row, pointGo);
        }
    }
    if (!self) return false;
    data.TitleLocale = UILocale::Data(static_cast<TextId>(Codes::RANKING_POP_TOP_TITLE));
    data.TopCondition = topCondition;
    // Values below 1 are no place: 0 becomes -1, while 12 stays 12.
    data.OldRanking = oldRank < 1 ? -1 : oldRank;
    data.Ranking = self->Rank;
    data.TopRanker = top;
    data.SubRanker = sub;
    data.Self = self;
    data.IsBottom = counted < 3;
    return true;
}

void RadadudirConcertResult::CallTopEntry() {
    if (CurrentState() == State::CallTopEntry) return;
    SetState(State::CallTopEntry);
    if (!Radadudir::IsSeason()) return PlayDirect();
    // Read before the request and captured, so a change to the season's record during the wait
    // cannot replace the old place.
    const int32_t oldRank = KnownRank();
    Radadudir::GetMyNearList({this, [this, oldRank](int result, Ref<List<Ref<RadadudirStatistics>>> rows) {
                                  // The popup is an extra: a failed or empty answer just goes on
                                  // to the entrance.
                                  if (result != 0 || !rows || rows->IsEmpty()) return PlayDirect();
                                  const Ref<Engine::Template> pointGo = view ? view->PointGo() : nullptr;
                                  const int32_t top = Radadudir::TopRankCondition();
                                  // Filled apart from the popup's own data, so the popup opens
                                  // only for a real change and the report below has its ranks even
                                  // when no popup is opened.
                                  const auto staged = MakeRef<RankChangePopViewData>();
                                  if (!CreateRankChange(*rows, oldRank, top, pointGo, *staged)) return PlayDirect();
                                  if (!IsUnseen()) {
                                      RankChangePop::Open(false, false);
                                      if (const Ref<RankChangePopViewData> data = RankChangePop::GetData()) {
                                          // The same inputs already succeeded for the staged copy,
                                          // so the result needs no test here.
                                          CreateRankChange(*rows, oldRank, top, pointGo, *data);
                                          data->NextFunction = {this, &RadadudirConcertResult::ToBriefing};
                                      }
                                  }
                                  // After a win the report is sent only from here, with the ranks
                                  // the popup data holds.
                                  SendAnalyst(staged->OldRanking, staged->Ranking);
                                  PlayDirect();
                              }});
}

void RadadudirConcertResult::PlayDirect() {
    // Without a screen the player goes on as its next button would take her.
    if (IsUnseen()) return ToBriefing();
    if (CurrentState() == State::Directing) return;
    SetState(State::Directing);
    CoroutineTaskManager::RemoveTask(directing);
    // The captured reference keeps this object alive until the callback has run, and the entrance
    // task is created only there.
    View::Fade::In(FadeSeconds, [self = Ref(this)] {
        CoroutineTaskManager::RemoveTask(self->directing);
        self->directing = CoroutineTaskManager::AddTask(self->Direct());
    });
}

Task RadadudirConcertResult::Direct() {
    if (!view) co_return;
    // The view runs its own coroutine; this one polls it every frame and tests the view again each
    // time, since it may go away while waiting.
    view->PlayDirect();
    while (view && view->IsPlaying()) co_await NextFrame();
    SetState(State::WaitNext);
}

void RadadudirConcertResult::OnTouchNext() {
    // The popup is open only after a rank change. The first press then shows it instead of
    // leaving, and its NextFunction calls ToBriefing.
    if (RankChangePop::IsOpened()) {
        if (view) view->PlayStarlight();
        RankChangePop::Show();
        return;
    }
    ToBriefing();
}

// Without a result nothing is sent; without a player in the start data the song is reported as -1.
void RadadudirConcertResult::SendAnalyst(int32_t oldRank, int32_t finalRank) {
    const Ref<GameResult>& played = Played();
    if (!played) return;
    const Ref<Program::InGame::GameStartData>& start = Program::InGame::InGame::StartData();
    const bool clear = played->ResultStatus() == ResultType::Success;
    const int64_t songId = start && start->myPlayer ? start->myPlayer->musicCode : -1;
    Model::Service::Implement::Analyst::IngameRadadudir(PlayReportOf(*played, start, clear), songId, oldRank, finalRank, modeType);
}

void RadadudirConcertResult::ToBriefing() {
    if (CurrentState() == State::ToBriefing) return;
    SetState(State::ToBriefing);
    // Blocks further presses on the screen while the fade runs.
    if (view && view->Group()) view->Group()->SetInteractable(false);
    const RadadudirConcert::OpenArg arg(static_cast<int>(modeType), isWin);
    // The callback holds only copies, not this object, and TellUnseen is evaluated now rather than
    // when the fade calls back.
    View::FadeHelper::ShowTipFade(FadeSeconds, [arg, told = TellUnseen()] {
        Core::Present::OpenNextPresent(Core::PresentType::Of<RadadudirConcert>(), Core::Present::LoadRuleData::FlushGarbage,
                                       arg, told);
    });
}

}
