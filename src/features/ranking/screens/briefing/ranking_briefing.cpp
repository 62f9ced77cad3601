// The lobby first: its views name a Common namespace that the ranking views' one would hide.
#include "features/lobby/screens/lobby.h"
#include "features/ranking/screens/briefing/ranking_briefing.h"

#include "audio/builtin/bgm_manager.h"
#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/app/app.h"
#include "core/app/app_impl.h"
#include "core/events/broker.h"
#include "core/pages/present.h"
#include "engine/scene/frame_time.h"
#include "features/cells/model/cell_deck.h"
#include "features/cells/screens/inventory/cell_equip.h"
#include "features/cells/screens/popups/cell_info_pop.h"
#include "features/cells/screens/popups/cell_inventory_pop.h"
#include "features/cells/screens/reveal/cell_pack_info_pop.h"
#include "features/dressroom/model/character_nuvo_helper.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/dressroom/screens/page/dressroom.h"
#include "features/ingame/model/play_rank_data.h"
#include "features/player/model/account.h"
#include "features/player/model/tutorial_controller.h"
#include "features/player/model/user_item.h"
#include "features/ranking/model/rank.h"
#include "features/ranking/model/rank_session.h"
#include "features/ranking/screens/popups/ranking_music_list_pop.h"
#include "features/ranking/screens/popups/ranking_ticket_pop.h"
#include "features/ranking/screens/popups/weekly_ranking_reward_pop.h"
#include "features/shop/screens/pop/shop_pop.h"
#include "features/stage/model/music.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/except_handler.h"
#include "play/session/in_game.h"
#include "popup/system/system_pop.h"
#include "runtime/random.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/overlays/toast.h"
#include "view/overlays/touch_block_view.h"
#include "widgets/common/character/character_nuvo_view.h"
#include "widgets/common/content/music_info_view.h"
#include "widgets/common/drag/lerpers.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents {

using namespace Model::Service::Content;
using Core::ExceptHandler;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Domain::TextId;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::NuvoFaceType;
using Model::Domain::Type::TutorialCode;
using Model::Service::Implement::AppImpl;
using Model::Service::Implement::ClientErrorLogHandler;
using PopupController::SystemPop;
using PopupController::SystemPopBtnStyle;
using PopupController::SystemPopResult;
using View::UILocale;
using View::Common::TopView;
using View::Content::Ranking::RankingBriefingView;
using View::Content::Ranking::Briefing::MusicSlotView;
using Codes = Model::Domain::Code::LocaleCode::Codes;
using Event = RankingBriefingView::Event;

REGISTER_PRESENT(RankingBriefing);

namespace {

constexpr float FadeSeconds = 0.35f;
constexpr float MatchShownSeconds = 0.75f;
constexpr float FaceOffSeconds = 0.75f;
// A share of the face-off, not a time: 0.68 of 0.75 seconds puts the mark at about 0.51 seconds.
constexpr float VsShownAt = 0.68f;

// Gives the fallback when the locale service is not open yet, and otherwise hands it on to the
// lookup, so a pop can be worded in either case.
std::string Text(Codes code, std::string_view fallback) {
    return Locale::IsOpened() ? Locale::Get(static_cast<TextId>(code), fallback) : std::string(fallback);
}

}

// Opening and closing.

void RankingBriefing::OnOpen(const Any& openArg) {
    ContentsPresent::OnOpen(openArg);
    // Without a running season there is nothing to brief. The page turns to the lobby's ranking
    // tab before it registers a handler or creates the deck helper.
    if (!Rank::IsSeason()) {
        Present::OpenNextPresent(Core::PresentType::Of<Lobby>(), LoadRuleData::FlushGarbage,
                                 Lobby::OpenArg{.openState = LobbyPage::State::Ranking});
        return;
    }
    if (!BgmManager::IsRandomPlaying()) BgmManager::PlayRandom();
    View::UILocaleManager::Clear();
    // The song, the opponent and the opponent's outfit are read from the session once the start
    // call has answered, so the session is cleared before a new briefing begins.
    RankSession::Clear();
    InitBriefing();
    InitInventory();
    TopView::Show(true, false);
    TopView::SetChangeTicket(true);
    // These three registrations are undone in OnClose with the same category, event and method; a
    // handler added here needs its counterpart there.
    GlobalEventManager::Regist(Category::Rank, Core::GlobalEvents::RankType::Update, {this, &RankingBriefing::UpdateRank});
    GlobalEventManager::Regist(Category::Shop, Core::GlobalEvents::ShopType::FashionMall_Confrim_GoToDressroom,
                               {this, &RankingBriefing::OnGoToDressroom});
    GlobalEventManager::Regist(Category::CellMix, Core::GlobalEvents::CellMix::Hide, {this, &RankingBriefing::OnCellMixHide});

    // Read once and captured by the fade's callback. Exactly one of the two paths then shows the
    // song list and sends the broker message: the end of the tutorial, or the end of the fade.
    // Asking again inside the fade could run both, if the tutorial were cleared before the fade
    // finished.
    const bool lesson = !TutorialController::IsCleared(TutorialCode::RANK_MODE_BRIEF);
    if (lesson) {
        view->PlayTutorial({this, [this] {
                                TutorialController::SetCleared(TutorialCode::RANK_MODE_BRIEF);
                                ShowMusicListPop();
                                Core::Broker::Receive("lateShowObtains");
                            }});
    }
    View::Fade::In(View::Fade::DEFAULT_IN_TIME, {this, [this, lesson] {
                       if (lesson) return;
                       ShowMusicListPop();
                       Core::Broker::Receive("lateShowObtains");
                   }});
}

void RankingBriefing::OnUpdate() {
    ContentsPresent::OnUpdate();
    // Catches a season change that no event announced. UpdateRank sets the flag, so this check
    // does not raise the notice again on each frame.
    if (!showUpdateRankOnce && Rank::IsOpened() && Rank::HasPastSeasons()) UpdateRank();
}

void RankingBriefing::OnClose(const Core::PresentType& nextPresent) {
    View::UILocaleManager::Clear();
    // The direction goes first, so that it cannot resume on views and pops that are being taken
    // down below.
    StopDirect();
    const bool toPlay = nextPresent == Core::PresentType::Of<Program::InGame::InGame>();
    // The music is arranged only when another page follows. A match silences the background music,
    // while any other page gets the random playlist if it is not already running.
    if (nextPresent) {
        PrelisteningManager::Stop();
        if (toPlay) {
            PopupController::CellInfoPop::Close();
            BgmManager::Stop(false);
        } else if (!BgmManager::IsRandomPlaying()) {
            BgmManager::PlayRandom();
        }
    }
    // The ranking tab shows the rank tickets again as it is entered; every other page shows the tickets.
    TopView::SetChangeTicket(false);
    // The exchange empties the member before Close runs, so code reached from Close already finds
    // no helper. The member is null when OnOpen turned straight to the lobby.
    if (equip) std::exchange(equip, nullptr)->Close();
    PopupController::CellInventoryPop::Close(toPlay);
    PopupController::WeeklyRankingRewardPop::Close();
    PopupController::RankingMusicListPop::Close();
    PopupController::CellPackInfoPop::Close();
    GlobalEventManager::Unregist(Category::Rank, Core::GlobalEvents::RankType::Update, {this, &RankingBriefing::UpdateRank});
    GlobalEventManager::Unregist(Category::Shop, Core::GlobalEvents::ShopType::FashionMall_Confrim_GoToDressroom,
                                 {this, &RankingBriefing::OnGoToDressroom});
    GlobalEventManager::Unregist(Category::CellMix, Core::GlobalEvents::CellMix::Hide, {this, &RankingBriefing::OnCellMixHide});
    PrelisteningManager::Stop();
    ContentsPresent::OnClose(nextPresent);
}

// Fills the ready panel from the running season and its balance. The events are bound last, so
// after an early return none of the five handlers is attached.
void RankingBriefing::InitBriefing() {
    const Ref<Rank> rank = Rank::OnGoingData();
    if (!rank) return SystemExcept(AnalystClientErrorCode::RankBriefing_InitBriefing_Null_Season);
    const Ref<RankModeBalance> balance = rank->GetBalance();
    if (!balance) return SystemExcept(AnalystClientErrorCode::RankBriefing_InitBriefing_Null_Balance);
    const Handle<View::Content::Ranking::Briefing::ReadyView>& ready = view->ReadyView();
    ready->SetModeView(static_cast<int>(balance->RankMode()), rank->Grade(), rank->Point());
    ready->GetNode()->SetActive(true);
    view->MatchView()->GetNode()->SetActive(false);
    InitMusicView();
    view->BindEvent(Event::Touch_SelectASong, {this, &RankingBriefing::OnTouchSelectASong});
    view->BindEvent(Event::Touch_Match, {this, &RankingBriefing::OnTouchMatch});
    view->BindEvent(Event::Touch_Back, {this, &RankingBriefing::OnBack});
    view->BindEvent(Event::Touch_Grade, {this, &RankingBriefing::OnTouchGrade});
    view->BindEvent(Event::Touch_MusicInfo, {this, &RankingBriefing::OnTouchMusicInfo});
}

void RankingBriefing::InitMusicView() {
    const auto datas = CreateMusicDatas();
    // With no songs to show, the reel is left as it is.
    if (!datas.IsEmpty()) view->ReadyView()->SetMusicView(datas);
}

// Builds one entry for each song in the balance's order. A missing balance or an empty list is
// logged and gives an empty result.
List<std::optional<MusicSlotView::ViewData>> RankingBriefing::CreateMusicDatas() const {
    List<std::optional<MusicSlotView::ViewData>> datas;
    const Ref<Rank> rank = Rank::OnGoingData();
    const Ref<RankModeBalance> balance = rank ? rank->GetBalance() : nullptr;
    if (!balance || balance->MusicList().IsEmpty()) {
        ClientErrorLogHandler::OnErrorLog(
            AnalystClientErrorCode::RankBriefing_CreateMusicDatas_Invalid_MusicList);
        return datas;
    }
    const List<Ref<Music>>& songs = balance->MusicList();
    for (int i = 0; i < songs.Count(); ++i) {
        if (!songs[i]) {
            ClientErrorLogHandler::OnErrorLog(
                AnalystClientErrorCode::RankBriefing_CreateMusicDatas_Null_Music, i);
            // The gap keeps its place, so later songs keep their index and number: with the second
            // of three songs missing, the third is still entry 2 with number 3. The reel itself is
            // filled only up to such a gap.
            datas.Add(std::nullopt);
            continue;
        }
        datas.Add(MusicSlotView::ViewData{.Number = i + 1,
                                          .Title = UILocale::Data(songs[i]->TitleLocale()),
                                          .Artist = UILocale::Data(songs[i]->ArtistLocale())});
    }
    return datas;
}

// The helper is shared with the inventory pop, so the pop and this page work on the same deck. The
// page asks it for unfit cells before the start call and again before the match.
void RankingBriefing::InitInventory() {
    equip = MakeRef<Helper::CellEquip>();
    equip->Open(view->ReadyView()->EquippedView());
    equip->BindCardEvent(0, {this, [](int32_t) { PopupController::CellInventoryPop::Show(); }});
    PopupController::CellInventoryPop::Open(equip);
    PopupController::CellInventoryPop::Init();
}

void RankingBriefing::ShowMusicListPop() {
    if (!Rank::IsOpened()) return;
    Rank::LocalCache& cache = Rank::Cache();
    if (!cache.IsFirstEnter()) return;
    // Lowered before the pop is shown, so a later call in the same or a following briefing shows
    // nothing while the flag stays down.
    cache.SetIsFirstEnter(false);
    PopupController::RankingMusicListPop::Show();
}

// The view's events.

void RankingBriefing::OnTouchSelectASong() {
    // In the Ready state the start call is already on its way, and a second touch must not spend
    // another ticket. The checks then run from cheap to final: tickets held, songs that open, and
    // the deck's theme in SetStateReady.
    if (CurrentState() == State::Ready) return;
    BuiltInAudio::Play(BuiltInAudio::Roulette_Button);
    // Spares a call that would be refused. The reply can still report too few tickets, which
    // CallStart handles.
    if (Account::RankTicket() < 1) {
        PopupController::RankingTicketPop::Show();
        return;
    }
    if (!CanPlayEverySong()) return;
    SetStateReady();
}

// Tests the mode's whole song list, because the drawn song is not known until the start call has
// answered and by then the ticket is spent. Without a season or a balance there is no song to
// object to, and the answer is true.
bool RankingBriefing::CanPlayEverySong() {
    const Ref<Rank> rank = Rank::OnGoingData();
    const Ref<RankModeBalance> balance = rank ? rank->GetBalance() : nullptr;
    const Ref<Music> unplayable = balance ? balance->UnplayableMusic() : nullptr;
    if (!unplayable) return true;
    // Nothing has been sent: the ticket stays the player's, and the briefing stays open.
    SystemPop::Show(Text(Codes::RANKING_POP_UNPLAYABLE_TITLE, "랭킹전을 시작할 수 없어요"),
                    Format(Text(Codes::RANKING_POP_UNPLAYABLE_MSG,
                                "'{0}'의 악보를 열 수 없어요.\n랭킹전 티켓은 그대로 남아 있어요."),
                           UILocale::Value(unplayable->TitleLocale()).Get()),
                    SystemPopBtnStyle::Ok, true, nullptr);
    return false;
}

void RankingBriefing::OnTouchMatch() {
    BuiltInAudio::Play(BuiltInAudio::GameStart);
    if (!equip) return;
    // The deck passed this check before the start call, but the cards can still be changed while
    // the match button waits, so it is checked again.
    if (equip->HasUnfitCell()) return ShowThemeToast();
    // Does not start the match itself; the flag releases PlayDirect, which is waiting for it.
    AddState(Play_Match);
}

void RankingBriefing::OnTouchGrade() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    PopupController::WeeklyRankingRewardPop::Show(false, false, false);
}

void RankingBriefing::OnTouchMusicInfo() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    PopupController::RankingMusicListPop::Show();
}

void RankingBriefing::OnBack() {
    BuiltInAudio::Play(BuiltInAudio::ReturnButton);
    // Back is refused while the page is not interactable, input is off or touches are blocked.
    // This covers the fade to the lobby and the time after the match button, since both turn the
    // group's interaction off.
    if (!view || !view->Group() || !view->Group()->IsInteractable() || !AppImpl::EnableInput() ||
        View::TouchBlockView::IsBlock()) {
        return;
    }
    ContentsPresent::OnBack();
    // In the Ready state leaving counts as a defeat, so the player is asked first. The argument
    // remembers the destination: true for the lobby, false for the dressroom.
    if (CurrentState() == State::Ready) return ShowGiveUpPopView(true);
    SetStateBack();
}

void RankingBriefing::OnGoToDressroom(const Core::EventValues&) {
    if (CurrentState() == State::Ready) return ShowGiveUpPopView(false);
    GoToDressroom();
}

void RankingBriefing::OnCellMixHide(const Core::EventValues&) {
    // Restores the music that belongs to the state: the drawn song's preview during a match, the
    // random playlist otherwise.
    if (CurrentState() == State::Ready) return SetPreListeningMusic();
    if (!BgmManager::IsRandomPlaying()) BgmManager::PlayRandom();
}

// The states.

void RankingBriefing::SetStateBack() {
    // Stops a second call from starting another fade.
    if (CurrentState() == State::Back) return;
    SetState(State::Back);
    LeaveForLobby();
}

// Shared by the back button and the season notice. It leaves the state alone, so it works from
// whatever state the page is in.
void RankingBriefing::LeaveForLobby() {
    if (view && view->Group()) view->Group()->SetInteractable(false);
    View::FadeHelper::ShowTipFade(FadeSeconds, [] {
        Core::Present::OpenNextPresent(Core::PresentType::Of<Lobby>(), LoadRuleData::FlushGarbage,
                                       Lobby::OpenArg{.openState = LobbyPage::State::Ranking});
    });
}

void RankingBriefing::SetStateReady() {
    if (CurrentState() == State::Ready || !equip) return;
    // An unfit deck is turned away here, before the state changes and before anything is sent, so
    // the player can swap cards and touch again.
    if (equip->HasUnfitCell()) return ShowThemeToast();
    SetState(State::Ready);
    // Ends an earlier direction and gives its touch block back, so that no more than one runs on
    // the page.
    StopDirect();
    direct = CoroutineTaskManager::AddTask(PlayDirect());
}

// The way back when the start call is refused. The direction has to be stopped, because it is
// waiting for a Call_Start flag that this reply will not set.
void RankingBriefing::SetStateBriefing() {
    if (CurrentState() == State::Briefing) return;
    StopDirect();
    SetState(State::Briefing);
}

// Passes on changes only, so blocks and releases reach the overlay in pairs. In a full run
// PlayDirect sends one block and one release at the roulette's end; a later StopDirect asks for a
// release again, finds nothing held and sends none.
void RankingBriefing::BlockTouches(bool block) {
    if (block == holdsTouchBlock) return;
    holdsTouchBlock = block;
    View::TouchBlockView::Block(block);
}

void RankingBriefing::StopDirect() {
    CoroutineTaskManager::RemoveTask(direct);
    direct = nullptr;
    // A direction stopped between the start call and the roulette's end still holds the block of its first step.
    BlockTouches(false);
}

// The match.

Task RankingBriefing::PlayDirect() {
    // The whole match runs as one coroutine that waits on flags set elsewhere: Call_Start by the
    // start reply, Play_Match by the match button, Profile_Mine by SetMyProfile, and the Match
    // bits by the replies. Touches are blocked from here until the roulette has stopped.
    BlockTouches(true);
    // Held as a handle of its own rather than a reference, because the view may go away while the
    // coroutine is suspended; it is tested again after the roulette.
    const Handle<View::Content::Ranking::Briefing::ReadyView> ready = view ? view->ReadyView() : nullptr;
    if (!ready) {
        SystemExcept(AnalystClientErrorCode::RankBriefing_PlayDirect_Null_ReadyView);
        co_return;
    }
    // Returns before the answer is in. A refusal over the deck's theme removes this task through
    // SetStateBriefing while it waits below.
    CallStart();
    while (!HasState(Call_Start)) co_await NextFrame();
    // The pick must be set before the roulette plays, since the reel finds its stopping point by
    // comparing each wrapped slot with it.
    SetReadyMusic();
    SetMyProfile();
    // The first of three steps: this one leads from SelectWait to ConsumeTicket, the one at the
    // roulette's start to SelectASong, and the one after it to MatchWait with the match button.
    ready->SetNextState();
    co_await Seconds(0.35f);

    AddState(Play_Roulette);
    ready->PlayRouletee();
    ready->SetNextState();
    while (ready && ready->IsPlayingRoulette()) co_await NextFrame();
    // Released once the reel has come to rest, so the player can look over the deck and touch the
    // match button.
    BlockTouches(false);
    SetPreListeningMusic();
    AddState(Last_Check);
    if (ready) ready->SetNextState();

    while (!HasState(Play_Match)) co_await NextFrame();
    // From here on OnBack finds the group not interactable and does nothing, so the match can no
    // longer be given up with the back button.
    if (view && view->Group()) view->Group()->SetInteractable(false);
    TopView::Show(false, false);
    // Covers the wait for the player's own figure; it is hidden as soon as Profile_Mine is set.
    View::SimpleIndicatorView::Show(1.5f);

    while (!HasState(Profile_Mine)) co_await NextFrame();
    View::SimpleIndicatorView::Hide();
    SetMatchMusic();
    if (!view) co_return;
    view->ReadyView()->GetNode()->SetActive(false);
    view->MatchView()->GetNode()->SetActive(true);
    BuiltInAudio::Play(BuiltInAudio::Matching_Now);
    float elapsed = 0;

    // Two conditions hold the loading mark: each bit of the Match mask must be set, and the panel
    // must have shown for 0.75 seconds. A quick reply therefore does not make the panel flash by.
    // The comparison with the full mask matters, as a plain non-zero test would pass on a single
    // bit.
    while ((currentState & Match) != Match || elapsed < MatchShownSeconds) {
        co_await NextFrame();
        elapsed += Engine::FrameTime::Delta();
    }
    // Fetched again after the wait, because the view may have gone in the meantime.
    const Handle<View::Content::Ranking::Briefing::MatchView> match = view ? view->MatchView() : nullptr;
    if (!match) co_return;
    match->SetStopLoading();
    while (match && !match->IsStopLoading()) co_await NextFrame();
    if (!match) co_return;

    // MatchView hides this figure on creation; it appears now that its outfit and face have been
    // prepared.
    match->OpponentNuvoView()->GetNode()->SetActive(true);
    SetRandomFace(match->MyNuvoView());
    BuiltInAudio::Play(BuiltInAudio::Matching_Success);
    float time = 0;
    bool vsShown = false;
    while (time < FaceOffSeconds) {
        co_await NextFrame();
        // Tested after each frame, before the handle is used again.
        if (!match) co_return;
        time += Engine::FrameTime::Delta();
        const float rate = time / FaceOffSeconds;
        // The last frame usually overshoots, and the cap keeps the cards from sliding past their
        // ends: 0.76 seconds gives a rate of 1.013, passed on as 1.
        match->LerperCombiner()->Lerp(std::min(rate, 1.0f));
        // The flag switches the mark on once. The final pass has a rate of at least 1, so the mark
        // appears even if one long frame covers the whole face-off.
        if (!vsShown && rate > VsShownAt) {
            vsShown = true;
            match->Vs()->SetActive(true);
        }
    }
    match->LerperCombiner()->Lerp(1);
    co_await Seconds(1.5f);
    // The coroutine is about to end by itself, so the handle is dropped before the page change;
    // StopDirect in OnClose then has no task to remove.
    direct = nullptr;
    StartInGame2();
}

// Sends the start call and turns its result into flags for PlayDirect, or into a way back to the
// briefing.
void RankingBriefing::CallStart() {
    Rank::HttpStart({this, [this](Rank::HttpResult result) {
                         switch (result) {
                             case Rank::HttpResult::OK:
                                 // The ticket count in the top bar is refreshed on success, before
                                 // the direction goes on to its ticket step.
                                 TopView::UpdateCurrency(View::Common::TopView::CurrencyType::RankTicket, nullptr);
                                 AddState(Call_Start);
                                 // An id of -1 means that there is no opponent account to ask
                                 // about. The detail flag is set at once and the card is filled
                                 // from the session; otherwise the flag waits for the user's
                                 // detail to arrive.
                                 if (RankSession::OpponentUserObjectId() == -1) {
                                     AddState(Call_Detail);
                                     SetGhostMatchData();
                                 } else {
                                     CallGetUserDetail(RankSession::OpponentUserObjectId());
                                 }
                                 return;
                             case Rank::HttpResult::MISS_MATCH_RANK_CELL_THEME:
                                 // The same toast as for the page's own deck check, for a mismatch
                                 // reported by the reply instead.
                                 ShowThemeToast();
                                 return SetStateBriefing();
                             case Rank::HttpResult::NOT_ENOUGH_RANK_TICKET:
                                 // Unlike the theme mismatch this goes through the error handler,
                                 // with a callback that resets the app.
                                 ExceptHandler::SystemExcept(
                                     AnalystClientErrorCode::RankBriefing_CallStart_Invalid_Result, true,
                                     EnumName(result), {}, {}, [] { Model::Service::App::Reset(); },
                                     Text(Codes::SYSTEM_POP_FAILURE_SYSTEM_RANK_OK, ""),
                                     Text(Codes::SYSTEM_POP_EXPIRED_OK, ""));
                                 return SetStateBriefing();
                             default:
                                 return SystemExcept(AnalystClientErrorCode::RankBriefing_CallStart_Invalid_Result,
                                                     EnumName(result));
                         }
                     }});
}

void RankingBriefing::CallGetUserDetail(int64_t userId) {
    UserItem::GetData(userId, UserItem::State::ReceiveUserDetail, {this, [this](Ref<UserItem> user) {
                          if (!user) return SystemExcept(AnalystClientErrorCode::RankBriefing_CallGetUserDetail_Null_UserItem);
                          // Stored before the card is filled, because SetOpponentMatchData takes
                          // the outfit from the session, not from the user passed to it.
                          RankSession::SetDetail(user);
                          AddState(Call_Detail);
                          SetOpponentMatchData(user);
                      }});
}

void RankingBriefing::SetOpponentMatchData(const Ref<UserItem>& user) {
    if (!user) return SystemExcept(AnalystClientErrorCode::RankBriefing_SetOpponentMatchData_Null_UserItem);
    // The reply can arrive after the view has gone.
    if (!view) return;
    const Handle<View::Content::Ranking::Briefing::MatchView>& match = view->MatchView();
    match->OpponentProfileView()->SetView(user->Ranking().Grade(), user->NickName(), user->Comment());
    // The flag is added only when an outfit was put on, since the direction reads it as a sign
    // that the figure is ready to be shown.
    if (SetClothesWearing(RankSession::ClothesSlot(), match->OpponentNuvoView())) {
        AddState(Profile_Opponent);
        SetRandomFace(match->OpponentNuvoView());
    }
}

void RankingBriefing::SetGhostMatchData() {
    if (!view) return;
    const Handle<View::Content::Ranking::Briefing::MatchView>& match = view->MatchView();
    // A ghost has no user item: grade and nickname come from the session, and the message stays
    // empty.
    match->OpponentProfileView()->SetView(RankSession::CurrentGrade(), RankSession::Nickname(), std::string());
    if (SetClothesWearing(RankSession::ClothesSlot(), match->OpponentNuvoView())) {
        AddState(Profile_Opponent);
        SetRandomFace(match->OpponentNuvoView());
    }
}

// Runs while the match panel is still hidden, so the player's card and figure are complete by the
// time it opens.
void RankingBriefing::SetMyProfile() {
    const Ref<Rank> rank = Rank::OnGoingData();
    if (!rank) return SystemExcept(AnalystClientErrorCode::RankBriefing_SetMyProfile_Null_Season);
    const Ref<UserItem> mine = UserItem::MyDataIfOpen();
    if (!mine) return SystemExcept(AnalystClientErrorCode::RankBriefing_SetMyProfile_Null_MyUserItem);
    if (!view) return;
    const Handle<View::Content::Ranking::Briefing::MatchView>& match = view->MatchView();
    // An unopened slot service is treated like a missing slot: SetClothesWearing reports it and
    // the flag is not set.
    if (SetClothesWearing(ClothesSlot::IsOpened() ? ClothesSlot::GetSelectedSlot(true) : nullptr, match->MyNuvoView())) {
        AddState(Profile_Mine);
    }
    // Puts the cards at the start of their slide, from where the face-off moves them to 1.
    match->LerperCombiner()->Lerp(0);
    match->MyProfileView()->SetView(rank->Grade(), mine->NickName(), mine->Comment());
}

// The result tells whether an outfit was applied. Each caller sets its profile flag on true alone.
bool RankingBriefing::SetClothesWearing(const Ref<ClothesSlot>& slot, const Handle<CharacterNuvoView>& nuvo) {
    if (!slot) {
        // A figure without an outfit wears the packaged one, so that the match never waits for it.
        SystemExcept(AnalystClientErrorCode::RankBriefing_SetClothesWearing_Null_Slot);
        return false;
    }
    CharacterNuvoHelper::ChangeClothes(true, true, true, nuvo, slot->PartsItem());
    return true;
}

void RankingBriefing::SetRandomFace(const Handle<CharacterNuvoView>& nuvo) {
    if (!nuvo) return;
    static constexpr NuvoFaceType Faces[] = {NuvoFaceType::Evilsmile, NuvoFaceType::Angry, NuvoFaceType::Confuse,
                                             NuvoFaceType::Speechless};
    nuvo->SetVisibleBlinkFace(false);
    // The 4 is the length of Faces. Change the two together, as an index above 3 would read past
    // the table.
    nuvo->ChangeFace(Faces[Random::Shared().Range(0, 4)]);
}

// The song.

void RankingBriefing::SetReadyMusic() {
    const Ref<Rank> rank = Rank::OnGoingData();
    if (!rank) return SystemExcept(AnalystClientErrorCode::RankBriefing_SetReadyMusic_Null_Season);
    const Ref<Music>& music = RankSession::Music();
    if (!music) return SystemExcept(AnalystClientErrorCode::RankBriefing_SetReadyMusic_Null_PickMusic);
    const int index = rank->GetMusicIndex(music->Code());
    if (index == -1) return SystemExcept(AnalystClientErrorCode::RankBriefing_SetReadyMusic_Invalid_MusicIndex);
    if (!view || !view->ReadyView()) return SystemExcept(AnalystClientErrorCode::RankBriefing_SetReadyMusic_Null_ReadyView);
    view->ReadyView()->SetPickMusic(index);
}

void RankingBriefing::SetPreListeningMusic() {
    // Both players are silenced before the song is looked up, so the preview does not sound over
    // the background music, and a missing song leaves silence.
    BgmManager::Stop(false);
    PrelisteningManager::Stop();
    const Ref<Music>& music = RankSession::Music();
    if (!music) return SystemExcept(AnalystClientErrorCode::RankBriefing_SetPreListeningMusic_Null_PickMusic);
    PrelisteningManager::Play(music->Code());
}

void RankingBriefing::SetMatchMusic() {
    // Ends the preview that has been playing since the roulette stopped.
    PrelisteningManager::Stop();
    const Ref<Music>& music = RankSession::Music();
    if (!music) return SystemExcept(AnalystClientErrorCode::RankBriefing_SetMatchMusic_Null_PickMusic);
    if (!view || !view->MatchView()) return SystemExcept(AnalystClientErrorCode::RankBriefing_SetMatchMusic_Null_MatchView);
    // Title and artist go in as locale values rather than finished strings, and the pattern joins
    // them as title, dash, artist.
    view->MatchView()->MusicView()->SetView(
        UILocale::Data::Formatted(std::string("{0} - {1}"), UILocale::Value(music->TitleLocale()),
                                  UILocale::Value(music->ArtistLocale())));
}

void RankingBriefing::StartInGame2() {
    const Ref<Rank> rank = Rank::OnGoingData();
    const Ref<RankModeBalance> balance = rank ? rank->GetBalance() : nullptr;
    // The state test keeps a second call from preparing and opening the match again.
    if (!balance || CurrentState() == State::GameStart) {
        // The season or its balance went away during the face-off: the match is lost on the next login.
        return SystemExcept(AnalystClientErrorCode::RankBriefing_SetGameData_Null_Balance);
    }
    SetState(State::GameStart);
    const Ref<Program::InGame::GameStartData>& startData = Program::InGame::InGame::StartData();
    // Names this page as the one to return to after the match, in the Briefing state. The name has
    // to match the page registered at the top.
    startData->SetReturnScene("RankingBriefing", Any(OpenArg{.openState = State::Briefing}));
    const Ref<CellDeck> deck = CellDeck::EquippedDeck();
    // A missing deck is passed as an empty list of slots. If the data cannot be filled in, the
    // page reports it and does not open the game.
    if (!Program::InGame::SetPlayRankData(*startData, balance, deck ? deck->Slots() : List<Ref<CellItem>>())) {
        return SystemExcept(AnalystClientErrorCode::RankBriefing_SetGameData_Null_MyUserItem);
    }
    // The callback captures nothing, so it does not depend on this page still being there when the
    // fade calls it.
    View::FadeHelper::ShowTipFade(FadeSeconds, [] {
        Core::Present::OpenNextPresent(Core::PresentType::Of<Program::InGame::InGame>(), LoadRuleData::FlushGarbage);
    });
}

// Leaving in the middle.

void RankingBriefing::UpdateRank(const Core::EventValues&) {
    // Set first, whether the call came from the event or from OnUpdate, so that the frame check
    // stays quiet while the notice is open.
    showUpdateRankOnce = true;
    // A tutorial still running would go on beneath the notice, so it is stopped; its cleared flag
    // is not set here.
    if (!TutorialController::IsCleared(TutorialCode::RANK_MODE_BRIEF) && view) view->StopTutorial();
    // The notice leaves the page whatever the match was doing, so a direction stopped here gives its block back.
    StopDirect();
    // Any answer leads to the lobby, as the result is ignored. LeaveForLobby is called directly
    // because SetStateBack would do nothing if the state were already Back.
    SystemPop::Show(Text(Codes::RANKING_POP_RESET_TITLE, "랭킹 초기화"),
                    Text(Codes::RANKING_POP_RESET_MSG, "랭킹 시즌에 변동사항이 있습니다."), SystemPopBtnStyle::Ok, true,
                    {this, [this](SystemPopResult) { LeaveForLobby(); }});
}

void RankingBriefing::ShowGiveUpPopView(bool isBack) {
    SystemPop::Show(Text(Codes::RANKING_POP_BACK_TITLE, "포기하실 경우 패배처리 됩니다."),
                    Text(Codes::RANKING_POP_BACK_TEXT, "포기하시겠습니까?"), SystemPopBtnStyle::YesNo, true,
                    PopupController::SystemPopIconType::Default, Text(Codes::RANKING_POP_BACK_BTN1, "포기"),
                    Text(Codes::RANKING_POP_BACK_BTN2, "취소"), nullptr, nullptr, {this, [this, isBack](SystemPopResult result) {
                        // A refusal needs no undoing: the direction was not stopped for the
                        // question and carries on as before.
                        if (result != SystemPopResult::Yes) return;
                        if (view && view->Group()) view->Group()->SetInteractable(false);
                        CallForceLose(isBack);
                    }});
}

// Reports the defeat first and leaves only when the reply is OK, so the page is not left on a
// failed call.
void RankingBriefing::CallForceLose(bool isBack) {
    View::SimpleIndicatorView::Show(1.5f);
    Rank::HttpForceLose({this, [this, isBack](Rank::HttpResult result) {
                             View::SimpleIndicatorView::Hide();
                             if (result != Rank::HttpResult::OK) {
                                 return SystemExcept(AnalystClientErrorCode::RankBriefing_CallForceLose_Invalid_Result,
                                                     EnumName(result));
                             }
                             // Stopped before the fade begins; otherwise the direction could run
                             // on during it and reach StartInGame2.
                             StopDirect();
                             if (isBack) return SetStateBack();
                             GoToDressroom();
                         }});
}

void RankingBriefing::GoToDressroom() {
    View::FadeHelper::ShowTipFade(0.35f, [] {
        // Hidden inside the fade's callback, together with the page change, rather than when the
        // fade is asked for.
        PopupController::ShopPop::Hide();
        Core::Present::OpenNextPresent(Core::PresentType::Of<Dressroom>(), Core::Present::LoadRuleData::FlushGarbage,
                                       Dressroom::OpenArg{.openState = Dressroom::State::NormalMode});
    });
}

// The toast is placed at the view's target. Without a view or a target it is given a null node.
void RankingBriefing::ShowThemeToast() {
    View::Toast::Show(UILocale::Data(static_cast<TextId>(Codes::RANKING_TOAST_MISS_MATCH_THEME)),
                      view ? Handle<Engine::Node>(view->ToastTarget() ? view->ToastTarget()->GetNode() : nullptr) : nullptr,
                      1.0f, true);
}

// Hides the indicator before reporting, because errors can arrive while a wait is still showing
// it. It returns nothing, which lets the handlers above report and leave in one return statement.
void RankingBriefing::SystemExcept(AnalystClientErrorCode code, const Any& value) {
    View::SimpleIndicatorView::Hide();
    ExceptHandler::SystemExcept(code, true, value);
}

}
