// The lobby first: its views name a Common namespace that the ranking views' one would hide.
#include "features/lobby/screens/lobby.h"
#include "features/ranking/screens/result/ranking_result.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "core/analytics/analyst.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/canvas_group.h"
#include "features/community/model/community_act_history.h"
#include "features/dressroom/model/character_nuvo_helper.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/player/model/tutorial_controller.h"
#include "features/player/model/user_item.h"
#include "features/ranking/model/rank.h"
#include "features/ranking/model/rank_session.h"
#include "features/ranking/screens/briefing/ranking_briefing.h"
#include "features/ranking/model/rank_statistics.h"
#include "features/ranking/screens/popups/change_rank_grade_pop.h"
#include "features/ranking/screens/popups/rank_change_pop.h"
#include "features/ranking/screens/popups/result_cell_recounter_pop.h"
#include "features/stage/model/music.h"
#include "features/stage/screens/result/play_report.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/except_handler.h"
#include "play/session/in_game.h"
#include "popup/system/system_pop.h"
#include "runtime/random.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "view/overlays/simple_indicator_view.h"
#include "widgets/common/character/character_nuvo_view.h"
#include "widgets/common/content/additional_starlight_view.h"
#include "widgets/common/content/music_info_view.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents {

using namespace Model::Service::Content;
using Core::ExceptHandler;
using Model::Service::Content::Community::CommunityActHistoryController;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Domain::TextId;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::TutorialCode;
using Model::Service::Implement::Analyst;
using Model::Service::Implement::ClientErrorLogHandler;
using PopupController::ChangeRankGradePop;
using PopupController::ResultCellRecounterPop;
using PopupController::SystemPop;
using PopupController::SystemPopBtnStyle;
using PopupController::SystemPopResult;
using Program::InGame::GameResult;
using View::UILocale;
using View::Common::TopView;
using Codes = Model::Domain::Code::LocaleCode::Codes;
using ResultType = Program::InGame::ResultType;

namespace {

constexpr float FadeSeconds = 0.35f;
constexpr float CountUpSeconds = 0.75f;

// Before the locale tables are opened, the packaged fallback is returned at once; afterwards it
// goes along to the lookup. The season notice can therefore show its text in either case.
std::string Text(Codes code, std::string_view fallback) {
    return Locale::IsOpened() ? Locale::Get(static_cast<TextId>(code), fallback) : std::string(fallback);
}

// Hands out a reference to the shared last result, which may hold null. Callers test it before
// use: an empty one scores 0 with no gold in CallComplete and sends no log in SendAnalystLog.
const Ref<GameResult>& Played() { return Program::InGame::InGame::LastGameResult(); }

}

// Mirrors the player's result for the other side, so that one stored result drives both profiles
// and both faces. A draw stays a draw, and a value outside the three outcomes becomes None.
RankingResult::MatchResultType RankingResult::GetOpponentResult(MatchResultType result) {
    switch (result) {
        case MatchResultType::LOSE: return MatchResultType::WIN;
        case MatchResultType::WIN: return MatchResultType::LOSE;
        case MatchResultType::DRAW: return MatchResultType::DRAW;
        default: return MatchResultType::None;
    }
}

// Picks one of four faces at random for a win or a loss, while a draw is fixed to Blur and no
// result to Smile. The 4 passed to Range is the length of both tables, so it has to change along
// with them.
RankingResult::FaceType RankingResult::GetResultFaceType(MatchResultType result) {
    static constexpr FaceType Win[] = {FaceType::Smile, FaceType::Laugh, FaceType::Evilsmile, FaceType::Giveup};
    static constexpr FaceType Lose[] = {FaceType::Sad, FaceType::Angry, FaceType::Shock, FaceType::Blur};
    switch (result) {
        case MatchResultType::WIN: return Win[Random::Shared().Range(0, 4)];
        case MatchResultType::LOSE: return Lose[Random::Shared().Range(0, 4)];
        case MatchResultType::DRAW: return FaceType::Blur;
        default: return FaceType::Smile;
    }
}

// Sets the screen up in a fixed order: listeners first, then the state, the popups and the button,
// and last the request that settles the match. From CallComplete on, the flow runs through
// callbacks: server answer, optional top-rank query, direction, then the player's taps.
void RankingResult::OnOpen(const Handle<View::BaseView>& baseView, const Any& openArg) {
    ContentsResult::OnOpen(baseView, openArg);
    TopView::Show(false, false);
    TopView::SetLockLabel(true);
    GlobalEventManager::Regist(Category::System, Core::GlobalEvents::SystemType::NeedUpdate, {this, &RankingResult::SetNeedUpdate});
    GlobalEventManager::Regist(Category::Rank, Core::GlobalEvents::RankType::Update, {this, &RankingResult::FunctionUpdateSeason});
    SetState(State::Init);
    // Must come before the popups are set up, because InitResultCellRecounterPop reads this flag.
    // It also turns the score sent by CallComplete into 0.
    if (Played() && Played()->ResultStatus() == ResultType::Fail_Hp) RankSession::SetExhausted();
    InitResultCellRecounterPop();
    InitChangeRankGradePop();
    InitMusicData();
    InitEvents();
    // The init steps call SetStateNext when there is no ongoing rank, and the later steps still
    // run after that. Without this check the match would be reported to the server while the
    // screen is already leaving.
    if (IsCurrentState(State::Next)) return;
    CallComplete();
}

// Undoes what OnOpen set up. The session is cleared here, so whatever needs the match result, such
// as the log and the tutorial check in SetStateNext, has to read it before the screen closes.
void RankingResult::OnClose(const Core::PresentType& nextPresent) {
    RankSession::Clear();
    GlobalEventManager::Unregist(Category::System, Core::GlobalEvents::SystemType::NeedUpdate, {this, &RankingResult::SetNeedUpdate});
    GlobalEventManager::Unregist(Category::Rank, Core::GlobalEvents::RankType::Update, {this, &RankingResult::FunctionUpdateSeason});
    // The direction is a coroutine working on this object's members, so it is stopped here rather
    // than left to run on after the close.
    CoroutineTaskManager::RemoveTask(direction);
    direction = nullptr;
    ResultCellRecounterPop::Close();
    ChangeRankGradePop::Close();
    PopupController::Common::RankChangePop::Close();
    // The top bar is brought back and unlocked only when another screen follows; without one it
    // stays as OnOpen left it.
    if (nextPresent) {
        TopView::Show(true, false);
        TopView::SetLockLabel(false);
    }
    ContentsResult::OnClose(nextPresent);
}

void RankingResult::InitResultCellRecounterPop() {
    // An exhausted match goes without this popup: OnTouchNext takes its own branch for it and does
    // not ask for the recounter. With nobody watching, LeaveUnseen does the work of the popups
    // instead.
    if (RankSession::IsExhausted() || IsUnseen()) return;
    ResultCellRecounterPop::Open();
    ResultCellRecounterPop::RegistOnNext({this, &RankingResult::OnRecounterNext});
}

// Prepares the grade popup ahead of time and registers its continuation; it is shown later from
// OnTouchNext or OnRecounterNext. Without an ongoing rank there is nothing to change, so the
// screen moves on at once.
void RankingResult::InitChangeRankGradePop() {
    if (!Rank::OnGoingData()) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::RankResult_InitChangeRankGRadePop_Null_Rank);
        return SetStateNext();
    }
    if (IsUnseen()) return;
    ChangeRankGradePop::Open();
    ChangeRankGradePop::RegistOnNext({this, &RankingResult::OnGradeNext});
}

void RankingResult::InitMusicData() {
    const Ref<Music>& music = RankSession::Music();
    // Missing music is only logged. The title stays unset, but the match is still settled, unlike
    // a missing rank, which ends the screen.
    if (!music) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::RankResult_InitMusicData_Null_Music);
    if (!view) return;
    view->MusicView()->SetView(UILocale::Data::Formatted(std::string("{0} - {1}"), UILocale::Value(music->TitleLocale()),
                                                         UILocale::Value(music->ArtistLocale())));
}

void RankingResult::InitEvents() {
    if (!Rank::OnGoingData()) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::RankResult_InitEvents_Null_Rank);
        return SetStateNext();
    }
    if (view) view->BindEvent(View::Content::Ranking::RankingResultView::Event::Touch_Next, {this, &RankingResult::OnTouchNext});
}

// Sends the match to the server and continues in the callback. Any answer but OK ends in the
// exception handler, so neither the direction nor the later steps start from here.
void RankingResult::CallComplete() {
    SetState(State::CallComplete);
    const Ref<GameResult>& played = Played();
    // An exhausted run counts as 0 whatever was scored, and so does a missing result. The gold
    // below does not depend on exhaustion: it is sent as obtained whenever a result exists.
    const int32_t score = RankSession::IsExhausted() || !played
                              ? 0
                              : static_cast<int32_t>(played->GetNormalValue(GameResult::NormalValueType::Score));
    const Ref<Rank> rank = Rank::OnGoingData();
    // Grade and place are kept before the request goes out, since the rank is read again
    // afterwards as the new state. OnTopEntry compares against the old place and SendAnalystLog
    // reports both. Without a rank they are 0 and -1.
    oldGrade = rank ? rank->Grade() : 0;
    oldRank = rank ? rank->FinalRank() : -1;
    View::SimpleIndicatorView::Show(1.5f);
    Rank::HttpComplete(score, played ? played->ObtainedGold() : 0, {this, [this](Rank::HttpResult result) {
                           View::SimpleIndicatorView::Hide();
                           if (result != Rank::HttpResult::OK) {
                               return ExceptHandler::SystemExcept(AnalystClientErrorCode::RankResult_CallComplete_Invalid_Result,
                                                                  true, EnumName(result));
                           }
                           // Both flags are taken once from the settled session and steer the
                           // later steps: the top-rank query, the popups, the point update and the
                           // choice of the next screen.
                           isAvoid = RankSession::IsAvoid();
                           isWin = RankSession::Result() == MatchResultType::WIN;
                           // The order of the conditions matters: the history is opened only for a
                           // win that was not avoided, and the entry is added only if opening
                           // succeeds.
                           if (isWin && !isAvoid && CommunityActHistoryController::Open()) {
                               CommunityActHistoryController::AppendData(Model::Domain::Type::CommunityTendencyType::Gaming,
                                                                         Model::Domain::Type::CommunityActDetailType::GamingRankingWin);
                           }
                           // An avoided match or a pending update goes straight to the direction,
                           // without asking for the neighbouring ranks.
                           if (isAvoid || needUpdate) return PlayDirection();
                           CallTopEntry();
                       }});
}

// The top ranks.

void RankingResult::CallTopEntry() {
    if (!isWin || !Rank::OnGoingData()) return PlayDirection();
    SetState(State::CallTopEntry);
    // Asked also without a screen: the answer brings the player's new place, which the ranking tab shows.
    RankStatistics::GetMyNearList({this, [this](int result, Ref<List<Ref<RankStatistics>>> rows) {
                                       // A non-zero result is passed on as a null list, which
                                       // opens no popup, and the direction plays all the same.
                                       // OnTopEntry runs first so that the popup is already open
                                       // when OnGradeNext looks for it.
                                       if (!IsUnseen()) OnTopEntry(result == 0 ? rows : nullptr);
                                       PlayDirection();
                                   }});
}

// Sorts the returned rows into the player, the one on top and the other neighbour, then fills the
// rank change popup without showing it. With rows A, player, B, A becomes top, B becomes sub and
// three rows are usable. With A and player alone, sub stays empty and IsBottom is true.
void RankingResult::OnTopEntry(const Ref<List<Ref<RankStatistics>>>& rows) {
    if (!rows || rows->IsEmpty()) return;
    std::optional<RankerData> top, sub, self;
    int usable = 0;
    for (int i = 0; i < rows->Count(); ++i) {
        const Ref<RankStatistics>& row = (*rows)[i];
        if (!row || !row->User()) continue;
        ++usable;
        if (row->User()->isMine()) {
            self = CreateViewData(*row->User());
            const double newRank = row->User()->Ranking().Rank();
            // The popup is meant only for a move into the top ranks, judged from the place before
            // the match and the new one. Leaving here means it is not opened, and OnGradeNext then
            // goes straight on.
            if (!Core::Rank::EntersTopRanks(oldRank, newRank, Rank::TopRankCondition())) return;
        } else if (i == 0) {
            top = CreateViewData(*row->User());
        } else {
            // Every other player after the first row lands here and the last one stays. With rows
            // player, B, C, top remains empty and sub ends as C.
            sub = CreateViewData(*row->User());
        }
    }
    // Without the player's own row there is no new place to announce, whatever neighbours were
    // found.
    if (!self) return;
    PopupController::Common::RankChangePop::Open();
    const auto data = PopupController::Common::RankChangePop::GetData();
    if (!data) return;
    data->TitleLocale = UILocale::Data(static_cast<TextId>(Codes::RANKING_POP_TOP_TITLE));
    data->TopCondition = Rank::TopRankCondition();
    data->OldRanking = static_cast<int32_t>(oldRank);
    data->Ranking = self->Rank;
    data->TopRanker = top;
    data->SubRanker = sub;
    data->Self = self;
    // Counts only rows that carry a user, the player's own included, so two usable rows give true
    // and three give false.
    data->IsBottom = usable < 3;
    data->NextFunction = {this, &RankingResult::SetStateNext};
}

// Copies a user into the popup's form. Someone without a club gets the localized "none" text
// instead of a name, and without a view the point object is null.
RankingResult::RankerData RankingResult::CreateViewData(const UserItem& user) const {
    auto point = MakeRef<View::Content::Ranking::GradePointView::Data>();
    point->Grade = user.Ranking().Grade();
    point->Point = user.Ranking().Point();
    return {.Rank = static_cast<int32_t>(user.Ranking().Rank()),
            .UserName = user.NickName(),
            .UserFamilyName = user.Community().IsJoined()
                                  ? UILocale::Data(user.Community().Name())
                                  : UILocale::Data(static_cast<TextId>(Codes::RANKING_TXT_FAMILY_NONE)),
            .PointGo = view ? view->PointGo() : nullptr,
            .PointData = point};
}

// The direction.

void RankingResult::PlayDirection() {
    // The fork between a watched and an unwatched result: unwatched, the points are settled and
    // the screen left without any animation. Otherwise a direction still held is removed first, so
    // that two do not run on the same view.
    if (IsUnseen()) return LeaveUnseen();
    CoroutineTaskManager::RemoveTask(direction);
    direction = CoroutineTaskManager::AddTask(Direction());
}

// Plays the result as one coroutine: dress the figures, fade in, sound and result images, count up
// the scores, change the faces, and finally bring in the button. The view can go away during a
// wait, so it is tested again after waiting and before it is used.
Task RankingResult::Direction() {
    // Counts the figures still to be dressed. SetMyData and SetOpponentData each take one off on
    // success, so the counter has to be set before SetData; the other way round would throw their
    // work away.
    wait = 2;
    SetData();
    const bool exhausted = RankSession::IsExhausted();
    if (exhausted && view) {
        view->MyProfileView()->ClearScore();
        view->OpponentProfileView()->ClearScore();
    }
    // A figure that cannot be dressed wears the packaged outfit, and the direction goes on after a second.
    float waited = 0;
    // With both figures dressed the counter is already 0 and no frame is spent here. If one slot
    // is missing it stays at 1, and the loop ends once the summed frame times reach one second.
    while (wait > 0 && waited < 1) {
        co_await NextFrame();
        waited += Engine::FrameTime::Delta();
    }
    // The counter is used again for the fade, whose callback takes it to 0. Setting it to 1 also
    // drops whatever an undressed figure left behind.
    wait = 1;
    View::Fade::In(FadeSeconds, {this, [this] { --wait; }});
    while (wait > 0) co_await NextFrame();
    if (!view) co_return;

    const MatchResultType mine = RankSession::Result();
    // Only a win gets the success sound and the confetti; a draw or an empty result takes the
    // other branch along with a loss.
    if (mine == MatchResultType::WIN) {
        BuiltInAudio::Play(BuiltInAudio::ResultSuccess);
        view->Fx_Confetti()->SetActive(true);
    } else {
        BuiltInAudio::Play(BuiltInAudio::ResultFailed);
    }
    view->MyProfileView()->SetActiveResultImage();
    view->OpponentProfileView()->SetActiveResultImage();
    if (!exhausted) {
        // Negative scores are raised to 0 before the cast, since a negative number turned into
        // uint32_t would wrap to a huge one.
        const auto own = static_cast<uint32_t>(std::max(RankSession::Score(), 0));
        const auto theirs = static_cast<uint32_t>(std::max<int64_t>(RankSession::OpponentScore(), 0));
        co_await Seconds(0.25f);
        BuiltInAudio::Play(BuiltInAudio::ScoreBeep);
        float time = 0;
        while (time < CountUpSeconds) {
            co_await NextFrame();
            if (!view) co_return;
            time += Engine::FrameTime::Delta();
            // The last frame usually overshoots the duration; the clamp keeps the shown number
            // from passing the real score. At 0.375 of 0.75 seconds the rate is 0.5, so a score of
            // 1200 shows 600.
            const float rate = std::clamp(time / CountUpSeconds, 0.0f, 1.0f);
            // Multiplied as double, because a float cannot hold every whole number above
            // 16,777,216 and large scores would lose digits.
            view->MyProfileView()->SetScore(static_cast<uint32_t>(own * static_cast<double>(rate)));
            view->OpponentProfileView()->SetScore(static_cast<uint32_t>(theirs * static_cast<double>(rate)));
        }
        view->MyProfileView()->SetScore(own);
        view->OpponentProfileView()->SetScore(theirs);
    }

    const MatchResultType opponent = GetOpponentResult(mine);
    view->MyProfileView()->SetScoreColorByResult();
    view->MyNuvoView()->SetVisibleBlinkFace(false);
    // Each figure draws its own face, so the two picks are independent; the opponent's comes from
    // the mirrored result.
    view->MyNuvoView()->ChangeFace(GetResultFaceType(mine));
    view->OpponentProfileView()->SetScoreColorByResult();
    view->OpponentNuvoView()->SetVisibleBlinkFace(false);
    view->OpponentNuvoView()->ChangeFace(GetResultFaceType(opponent));
    if (mine == MatchResultType::WIN) BuiltInAudio::Play(BuiltInAudio::ScoreBoom);
    co_await Seconds(0.25f);
    if (!view) co_return;
    view->ButtonAinm()->Rewind();
    view->ButtonAinm()->Play();
    // The task has run to its end, so the handle is dropped and OnClose has no finished direction
    // left to remove.
    direction = nullptr;
}

void RankingResult::SetData() {
    SetState(State::SetData);
    if (view) view->BackgroundView()->SetView(RankSession::Result());
    SetMyData();
    SetOpponentData();
}

// Takes one off the direction's counter only when the outfit was applied. A missing rank or user
// goes to the exception handler and leaves the counter as it is.
void RankingResult::SetMyData() {
    const Ref<Rank> rank = Rank::OnGoingData();
    if (!rank) return ExceptHandler::SystemExcept(AnalystClientErrorCode::RankResult_SetMyData_Rank_Null);
    const Ref<UserItem> mine = UserItem::MyDataIfOpen();
    if (!mine) return ExceptHandler::SystemExcept(AnalystClientErrorCode::RankResult_SetMyData_Me_Null);
    if (!view) return;
    view->MyProfileView()->SetView(rank->Grade(), mine->NickName(), RankSession::Result());
    if (SetClothesWearing(ClothesSlot::IsOpened() ? ClothesSlot::GetSelectedSlot(true) : nullptr, view->MyNuvoView())) --wait;
}

void RankingResult::SetOpponentData() {
    if (!view) return;
    view->OpponentProfileView()->SetView(RankSession::CurrentGrade(), RankSession::Nickname(),
                                         GetOpponentResult(RankSession::Result()));
    if (SetClothesWearing(RankSession::ClothesSlot(), view->OpponentNuvoView())) --wait;
}

// Returns whether the outfit was handed to the figure, which the callers use to lower the counter.
// A null slot is logged and reported as false, so the direction waits out its second instead of
// hanging.
bool RankingResult::SetClothesWearing(const Ref<ClothesSlot>& slot,
                                      const Handle<View::Content::Character::CharacterNuvoView>& nuvo) {
    if (!slot) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::RankResult_SetClothesWearing_Null_Slot);
        return false;
    }
    CharacterNuvoHelper::ChangeClothes(true, true, true, nuvo, slot->PartsItem());
    return true;
}

// The steps after the direction.

void RankingResult::OnTouchNext() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // Only the first tap counts, though each one still plays the sound. The flag is not reset
    // here, so a second tap cannot show a popup again or update the points twice.
    if (isFunctioned) return;
    isFunctioned = true;
    const Ref<Rank> rank = Rank::OnGoingData();
    if (RankSession::IsExhausted()) {
        // With points to move, the grade popup follows directly, as an exhausted match has no
        // recounter. With none, the rank is updated quietly and the screen moves on.
        if (rank && rank->HasAlterPoint()) {
            if (view) view->AreaView()->SetView(false);
            ChangeRankGradePop::Show({this, &RankingResult::SetStateNext});
            return;
        }
        if (rank) rank->UpdatePoint();
        return SetStateNext();
    }
    ResultCellRecounterPop::Show({this, [this] {
                                      if (view) view->MainPanel()->SetActive(false);
                                  }});
}

// Decides what follows the recounter. The cases are tested in order: no rank, an avoided match, a
// changed season, no points to move, and only then the grade popup. In the middle three no grade
// change is shown, so the points are either updated here or left alone.
void RankingResult::OnRecounterNext() {
    const Ref<Rank> rank = Rank::OnGoingData();
    if (!rank) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::RankResult_InitResultCellRecounterPop_Null_Rank);
        return SetStateNext();
    }
    // An avoided match leaves without UpdatePoint, and LeaveUnseen keeps the same rule. The two
    // places have to agree, or the points would depend on whether anyone was watching.
    if (isAvoid) return NoticeUpdateSeason();
    if (updatedSeason) {
        rank->UpdatePoint();
        return NoticeUpdateSeason();
    }
    if (!rank->HasAlterPoint()) {
        rank->UpdatePoint();
        return SetStateNext();
    }
    ResultCellRecounterPop::Hide();
    if (view) {
        view->AreaView()->SetView(isWin);
        if (isWin) {
            view->AreaView()->AdditionalView()->PlayStarlight();
            // The tutorial plays only on a win and only until its reward step is cleared.
            // SetStateNext tests the same step to choose the lobby as the next screen.
            if (!TutorialController::IsCleared(TutorialCode::RANK_MODE_REWARD)) view->PlayTutorial();
        }
    }
    ChangeRankGradePop::Show({this, &RankingResult::SetStateNext});
}

void RankingResult::OnGradeNext() {
    // The season is checked again because it can change while the grade popup is up, after
    // OnRecounterNext has already looked. A match that was not won skips the notice, and
    // GotoNextScene still sends it to the lobby.
    if (isWin && updatedSeason) return NoticeUpdateSeason();
    // The popup is open here only if OnTopEntry found a move into the top ranks. Its own next step
    // is SetStateNext, so the flow joins up again afterwards.
    if (isWin && PopupController::Common::RankChangePop::IsOpened()) {
        PopupController::Common::RankChangePop::Show();
        return;
    }
    SetStateNext();
}

void RankingResult::LeaveUnseen() {
    // The points that the grade change would have shown move as it would have moved them; an avoided match leaves
    // them, as its season notice does.
    if (const Ref<Rank> rank = Rank::OnGoingData(); rank && !isAvoid) rank->UpdatePoint();
    SetStateNext();
}

// Tells the player about the season and, once answered, opens the lobby on its ranking page. This
// way out does not pass through SetStateNext, so the state does not become Next.
void RankingResult::NoticeUpdateSeason() {
    SystemPop::Show(Text(Codes::RANKING_POP_RESET_TITLE, "랭킹 초기화"),
                    Text(Codes::RANKING_POP_RESET_MSG, "랭킹 시즌에 변동사항이 있습니다."), SystemPopBtnStyle::Ok, true,
                    {this, [this](SystemPopResult) {
                        if (view && view->Group()) view->Group()->SetInteractable(false);
                        View::FadeHelper::ShowTipFade(FadeSeconds, [] {
                            Core::Present::OpenNextPresent(Core::PresentType::Of<Lobby>(), Core::Present::LoadRuleData::FlushGarbage,
                                                           Lobby::OpenArg{.openState = LobbyPage::State::Ranking});
                        });
                    }});
}

void RankingResult::SetStateNext() {
    // Several popups and error paths end here, so the state works as a latch: it is set before
    // anything else, and later calls return without a second log or a second screen change.
    if (IsCurrentState(State::Next)) return;
    SetState(State::Next);
    if (!isAvoid) SendAnalystLog();
    const bool nextTutorial =
        RankSession::Result() == MatchResultType::WIN && !TutorialController::IsCleared(TutorialCode::RANK_MODE_REWARD);
    if (view && view->Group()) view->Group()->SetInteractable(false);
    // A pending update replaces the normal change of screen. It is handled only at this point,
    // after the result has been shown and logged.
    if (needUpdate) return ExceptHandler::AssetUpdatedExcept();
    GotoNextScene(nextTutorial);
}

void RankingResult::GotoNextScene(bool nextTutorial) {
    // The ranking page of the lobby is the target when the tutorial is due, the match was avoided
    // or the season changed; in other cases the player returns to the briefing for another match.
    const bool toLobby = nextTutorial || isAvoid || updatedSeason;
    // The lambda runs later, from the fade, so it carries copies and does not touch this object.
    // TellUnseen is evaluated now, when the fade starts, and not when the next screen opens.
    View::FadeHelper::ShowTipFade(FadeSeconds, [toLobby, nextTutorial, told = TellUnseen()] {
        if (toLobby) {
            return Core::Present::OpenNextPresent(
                Core::PresentType::Of<Lobby>(), Core::Present::LoadRuleData::FlushGarbage,
                Lobby::OpenArg{.openState = LobbyPage::State::Ranking, .tutorial_Rank_Result = nextTutorial}, told);
        }
        Core::Present::OpenNextPresent(Core::PresentType::Of<RankingBriefing>(), Core::Present::LoadRuleData::FlushGarbage,
                                       {}, told);
    });
}

// Reports the match with grade and place before and after. Without a played result nothing is
// sent. If the rank is gone, the old values stand in for the new ones, so the record shows no
// change.
void RankingResult::SendAnalystLog() {
    const Ref<GameResult>& played = Played();
    const Ref<Program::InGame::GameStartData>& start = Program::InGame::InGame::StartData();
    if (!played) return;
    const Ref<Rank> rank = Rank::OnGoingData();
    const bool clear = played->ResultStatus() == ResultType::Success;
    Analyst::RankPlay ranked;
    ranked.vsUserId = RankSession::OpponentUserObjectId();
    ranked.eventId = 0;
    // The start data is tested link by link, as any part may be null: no player gives song -1, and
    // no game info gives difficulty 0.
    ranked.songId = start && start->myPlayer ? start->myPlayer->musicCode : -1;
    ranked.difficulty = start && start->myPlayer && start->myPlayer->gameInfo ? start->myPlayer->gameInfo->musicDifficult : 0;
    ranked.tierBefore = oldGrade;
    ranked.tierAfter = rank ? rank->Grade() : oldGrade;
    ranked.rankBefore = oldRank;
    ranked.rankAfter = rank ? rank->FinalRank() : oldRank;
    ranked.winLose = clear ? 1 : 0;
    Analyst::IngameRank(PlayReportOf(*played, start, clear), ranked);
}

}
