// The lobby first: its views name a Common namespace that the concert views' one would hide.
#include "features/lobby/screens/lobby.h"
#include "features/season/screens/concert/radadudir_concert.h"

#include <array>

#include "audio/builtin/bgm_manager.h"
#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "content/domain/type/item_types.h"
#include "content/services/locale.h"
#include "core/events/broker.h"
#include "engine/ui/canvas_group.h"
#include "features/cells/model/cell.h"
#include "features/cells/model/cell_deck.h"
#include "features/cells/model/cell_item.h"
#include "features/cells/screens/inventory/cell_equip.h"
#include "features/cells/screens/popups/cell_inventory_pop.h"
#include "features/ingame/model/play_radadudir_data.h"
#include "features/lobby/screens/popups/profile/player_profile_pop.h"
#include "features/player/model/account.h"
#include "features/player/model/tutorial_controller.h"
#include "features/season/model/radadudir.h"
#include "features/season/screens/common/rank_reward_list_pop.h"
#include "features/season/screens/concert/radadudir_concert_popups.h"
#include "features/season/screens/concert/radadudir_rank_helper.h"
#include "features/shop/screens/need_more_currency_pop.h"
#include "features/stage/model/music.h"
#include "features/stage/screens/result/result.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "play/session/in_game.h"
#include "popup/system/system_pop.h"
#include "runtime/pending.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/overlays/toast.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents {

using namespace Model::Service::Content;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Domain::TextId;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::ItemType;
using Model::Domain::Type::TutorialCode;
using PopupController::SystemPop;
using PopupController::SystemPopBtnStyle;
using PopupController::SystemPopResult;
using View::UILocale;
using View::Common::TopView;
using View::Content::Radadudir::RadadudirConcertView;
using Codes = Model::Domain::Code::LocaleCode::Codes;
using MainEvent = RadadudirConcertView::MainEvent;
using BriefingEvent = RadadudirConcertView::BriefingEvent;

REGISTER_PRESENT(RadadudirConcert);

namespace {

// Shared by every fade on this screen, out and in.
constexpr float FadeSeconds = 0.35f;

/// The deck's cards were built anew (also on another deck) or a cell was put in.
constexpr std::array DeckChanges{Core::GlobalEvents::CellEquip::ChangeDeckData, Core::GlobalEvents::CellEquip::Equip};

// Until the locale is opened the fallback is returned, which is empty unless the caller gives one.
std::string Text(TextId id, std::string_view fallback = {}) {
    return Locale::IsOpened() ? Locale::Get(id, fallback) : std::string(fallback);
}

void ShowToast(TextId id, const Handle<Engine::Node>& target = nullptr) {
    View::Toast::Show(Text(id), target, 1.0f, true);
}

}

void RadadudirConcert::SystemExcept(AnalystClientErrorCode code, const Any& value1, const Any& value2, const Any& value3) {
    // The result screens leave a failed concert play the same way: to the lobby's home, with the season forgotten.
    Result::SystemExcept(code, value1, value2, value3);
}

// Opening and closing.

void RadadudirConcert::OnOpen(const Any& openArg) {
    ContentsPresent::OnOpen(openArg);
    // Each registration here is undone in OnClose with the same handler, so a new one belongs in
    // both places. They are active before loading starts, so a handler can run while the state is
    // still Initialize.
    GlobalEventManager::Regist(Category::Radadudir, Core::GlobalEvents::RadadudirType::SeasonOff,
                               {this, &RadadudirConcert::FunctionSeasonOff});
    GlobalEventManager::Regist(Category::CellMix, Core::GlobalEvents::CellMix::Hide, {this, &RadadudirConcert::FunctionRefreshBGM});
    for (const auto type : DeckChanges) GlobalEventManager::Regist(Category::CellEquip, type, {this, &RadadudirConcert::FunctionDeckChanged});
    Initialize(openArg);
}

void RadadudirConcert::Initialize(const Any& openArg) {
    SetState(State::Initialize);
    // A load still under way is dropped before the new one starts, so `initializing` tracks a
    // single task.
    CoroutineTaskManager::RemoveTask(initializing);
    initializing = CoroutineTaskManager::AddTask(CoroutineInitialize(openArg));
}

// Loads the season, then the first ranking page, then sets up both faces and picks the one to
// show. The argument is taken by value because the coroutine goes on after its caller has
// returned. The view is checked again after a wait, since the screen may have closed meanwhile.
Task RadadudirConcert::CoroutineInitialize(Any openArg) {
    Pending<Radadudir::HttpResult> loaded;
    Radadudir::HttpIniaizlie(loaded.Callback());
    if (co_await loaded != Radadudir::HttpResult::OK) {
        initializing = nullptr;
        co_return SystemExcept(AnalystClientErrorCode::None);
    }
    if (!view) co_return;

    helper = MakeRef<Helper::RadadudirRankHelper>();
    Pending<> opened;
    helper->SetActionRefreshMyView({view, &RadadudirConcertView::SetTopFixedView});
    helper->SetActionRefreshRankView({view, &RadadudirConcertView::SetRankView});
    helper->Open(view->Scroller(), opened.Callback());
    co_await opened;
    // The first page's failure has shown the mode's error already; the page waits for its dialog.
    if (helper->FirstPageFailed() || !view) {
        initializing = nullptr;
        co_return;
    }
    // The helper holds its first page by now, so the ranking list and the player's own fixed row
    // are filled before either face is shown.
    helper->RefreshRankView();
    helper->RefreshMyView();

    // The season is asked for only after its data has loaded. Nothing below waits any more, so the
    // task handle is cleared before the rest runs.
    const Ref<Radadudir> season = Radadudir::OnGoingSeason();
    initializing = nullptr;
    if (!season) co_return SystemExcept(AnalystClientErrorCode::RadadudirConcert_CoroutineInitialize_Null_OnGoingSeason);
    // A false from either step means that it has reported its own error already, so nothing is
    // added here. The briefing is not set up when the main face fails.
    if (!InitializeMain(season) || !InitializeBriefing(season)) co_return;
    CheckToNext(openArg);
    PopupController::RadadudirLastWeekRewardPop::HasShow();
}

bool RadadudirConcert::InitializeMain(const Ref<Radadudir>& season) {
    if (!season) {
        SystemExcept(AnalystClientErrorCode::RadadudirConcert_InitializeMain_Null_OnGoingSeason);
        return false;
    }
    view->BindEvent(MainEvent::Touch_Back, {this, &RadadudirConcert::FunctionMainBack});
    view->BindEvent(MainEvent::Touch_Start, {this, &RadadudirConcert::FunctionMainStart});
    view->BindEvent(MainEvent::Touch_Reward, {this, &RadadudirConcert::FunctionMainReward});
    view->BindEvent(MainEvent::Touch_Detail, {this, &RadadudirConcert::FunctionMainDetail});
    view->BindEvent(MainEvent::Touch_Player, {this, &RadadudirConcert::FunctionMainTouchPlayer});
    view->BindEvent(MainEvent::Change_Family, {this, &RadadudirConcert::FunctionMainChangeFamily});
    view->SetTimerView(season->EndAt());
    return true;
}

// Sets up the touches, the deck with its inventory popup, and then the songs. The songs come last,
// so a failure there leaves the deck parts open, and OnClose takes them down.
bool RadadudirConcert::InitializeBriefing(const Ref<Radadudir>& season) {
    if (!season) {
        SystemExcept(AnalystClientErrorCode::RadadudirConcert_InitializeBriefing_Null_OnGoingSeason);
        return false;
    }
    view->BindEvent(BriefingEvent::Touch_Back, {this, &RadadudirConcert::FunctionBriefingTouchBack});
    view->BindEvent(BriefingEvent::Touch_Record, {this, &RadadudirConcert::FunctionBriefingTouchRecord});
    view->BindEvent(BriefingEvent::Touch_Play, {this, &RadadudirConcert::FunctionBriefingTouchPlay});

    equip = MakeRef<Helper::CellEquip>();
    equip->Open(view->EquippedView());
    equip->BindCardEvent(0, {this, [](int32_t) { PopupController::CellInventoryPop::Show(); }});
    // The deck view and the inventory popup get the same unfit rule, so a card is judged alike in
    // both. These three registrations are taken back in OnClose.
    equip->RegistCheckUnfit({this, &RadadudirConcert::CheckUnfit});
    PopupController::CellInventoryPop::Open(equip);
    PopupController::CellInventoryPop::RegistCheckSelectable({this, &RadadudirConcert::CheckSelectable});
    PopupController::CellInventoryPop::RegistCheckUnfit({this, &RadadudirConcert::CheckUnfit});
    PopupController::CellInventoryPop::Init();

    const List<Ref<Music>> songs = season->MusicList();
    if (songs.IsEmpty()) {
        SystemExcept(AnalystClientErrorCode::RadadudirConcert_InitializeBriefing_Invalid_Music_List);
        return false;
    }
    // The scores are copied into a local list because that list is moved into the view, and the
    // season must keep its own. No scores yet gives an empty list.
    List<int32_t> scores;
    if (const Ref<List<int32_t>> best = season->Score()) scores.AddRange(*best);
    musicCodes.Clear();
    List<UILocale::Data> titles, artists;
    // A song's position is its mode index, which ChangeMusic uses to read musicCodes. A missing
    // song therefore ends the setup instead of being skipped, as a gap would shift the later songs
    // onto the wrong modes.
    for (int index = 0; index < songs.Count(); ++index) {
        if (!songs[index]) {
            SystemExcept(AnalystClientErrorCode::RadadudirConcert_InitializeBriefing_Null_Music, Format("Index : {0}", index),
                         std::string(), std::string());
            return false;
        }
        musicCodes.Add(songs[index]->Code());
        titles.Add(UILocale::Data(songs[index]->TitleLocale()));
        artists.Add(UILocale::Data(songs[index]->ArtistLocale()));
    }
    view->SetBriefingView(0, std::move(scores), std::move(titles), std::move(artists));
    return true;
}

void RadadudirConcert::CheckToNext(const Any& openArg) {
    TopView::Show(true, false);
    // Until the ranking tutorial is cleared the main face is shown, whatever the argument says.
    // Afterwards an OpenArg, the kind that ToIngame leaves for the return, leads straight to the
    // briefing: OpenArg(2, false) opens mode 2 without the completion tutorial.
    if (TutorialController::IsCleared(TutorialCode::RADADUDIR_RANKING)) {
        Core::Broker::Receive("lateShowObtains");
        if (openArg.Is<OpenArg>()) {
            const OpenArg& arg = openArg.As<OpenArg>();
            return ToBriefing(false, arg.SelectedModeIndex(), arg.Complete());
        }
        return ToMain();
    }
    // The face has to be up before the tutorial that plays on it. The tutorial counts as cleared
    // only when its callback runs.
    ToMain();
    view->PlayTutorial_Ranking({this, [] { TutorialController::SetCleared(TutorialCode::RADADUDIR_RANKING); }});
}

void RadadudirConcert::OnClose(const Core::PresentType& nextPresent) {
    GlobalEventManager::Unregist(Category::Radadudir, Core::GlobalEvents::RadadudirType::SeasonOff,
                                 {this, &RadadudirConcert::FunctionSeasonOff});
    GlobalEventManager::Unregist(Category::CellMix, Core::GlobalEvents::CellMix::Hide, {this, &RadadudirConcert::FunctionRefreshBGM});
    for (const auto type : DeckChanges) {
        GlobalEventManager::Unregist(Category::CellEquip, type, {this, &RadadudirConcert::FunctionDeckChanged});
    }
    // A song preview may still be playing if the screen closes from the briefing.
    PrelisteningManager::Stop();
    // The two checks are taken off the popup while this presenter still exists, and only then is
    // the popup closed.
    PopupController::CellInventoryPop::UnregistCheckSelectable({this, &RadadudirConcert::CheckSelectable});
    PopupController::CellInventoryPop::UnregistCheckUnfit({this, &RadadudirConcert::CheckUnfit});
    PopupController::CellInventoryPop::Close(false);
    PopupController::RadadudirDetailPop::Close();
    PopupController::RadadudirScorePop::Close();
    PopupController::RankRewardListPop::Close();
    // The member is emptied before Close runs, so code reached from Close finds no helper rather
    // than one half closed. The same is done with `equip` below.
    if (helper) std::exchange(helper, nullptr)->Close();
    // Closing can come in the middle of loading; removing the task keeps the coroutine from
    // resuming on a closed screen.
    CoroutineTaskManager::RemoveTask(initializing);
    initializing = nullptr;
    if (equip) {
        equip->UnregistCheckUnfit({this, &RadadudirConcert::CheckUnfit});
        std::exchange(equip, nullptr)->Close();
    }
    musicCodes.Clear();
    ContentsPresent::OnClose(nextPresent);
}

// The faces.

void RadadudirConcert::ToMain() {
    if (CurrentState() == State::Main) return;
    // Only the briefing plays previews, so only on the way out of it is one stopped before the
    // mode's own music starts.
    if (CurrentState() == State::Briefing) PrelisteningManager::Stop();
    BgmManager::Stop(false);
    BgmManager::Play(Model::Domain::Type::AudioPathType::Builtin, "NUVO_Radadudir.a", true);
    // On the first opening there is no face to fade out, so the main one is shown at once. From
    // the briefing the state changes only in ShowMain, after the fade, and until then the blocked
    // touches keep a second request out.
    if (CurrentState() == State::Initialize) return ShowMain();
    SetInteractable(false);
    View::FadeHelper::ShowTipFade(FadeSeconds, [self = Ref(this)] { self->ShowMain(); });
}

// May run from a fade's callback. The captured reference keeps the presenter alive, but the view
// can be gone, hence the check. Touches come back when the fade in has ended.
void RadadudirConcert::ShowMain() {
    if (!view) return;
    SetState(State::Main);
    view->ChangeView(true);
    View::Fade::In(FadeSeconds, [self = Ref(this)] { self->SetInteractable(true); });
}

// `fade` is false when the screen opens directly on the briefing, where no earlier face needs
// covering. Touches are blocked in both cases until ToBriefingIn has faded in.
void RadadudirConcert::ToBriefing(bool fade, int modeIndex, bool complete) {
    if (CurrentState() == State::Briefing) return;
    SetInteractable(false);
    if (!fade) return ToBriefingIn(modeIndex, complete);
    View::FadeHelper::ShowTipFade(FadeSeconds, [self = Ref(this), modeIndex, complete] { self->ToBriefingIn(modeIndex, complete); });
}

void RadadudirConcert::ToBriefingIn(int modeIndex, bool complete) {
    if (!view) return;
    SetState(State::Briefing);
    view->ChangeView(false);
    // The mode has to be set before the next call, which reads it back from the view to judge the
    // cards, word the deck's need and choose the song.
    view->ChangeMode(modeIndex);
    FunctionMainChangeFamily();
    View::Fade::In(FadeSeconds, [self = Ref(this), complete] {
        self->SetInteractable(true);
        if (!self->view) return;
        // At most one tutorial plays per entry, the briefing's first. The completion one needs
        // `complete` and a briefing tutorial cleared earlier, so it waits for a later entry if
        // both are due.
        if (!TutorialController::IsCleared(TutorialCode::RADADUDIR_BRIEFING)) {
            self->view->PlayTutorial_Briefing({self, [] { TutorialController::SetCleared(TutorialCode::RADADUDIR_BRIEFING); }});
        } else if (complete && !TutorialController::IsCleared(TutorialCode::RADADUDIR_COMPLETE)) {
            self->view->PlayTutorial_Complete({self, [] { TutorialController::SetCleared(TutorialCode::RADADUDIR_COMPLETE); }});
        }
    });
}

void RadadudirConcert::FunctionMainBack() { LeaveForLobby(); }

// The briefing always opens on the first mode from the main face.
void RadadudirConcert::FunctionMainStart() { ToBriefing(true, 0, false); }

void RadadudirConcert::FunctionMainReward() {
    PopupController::RankRewardListPop::Show(PopupController::RankRewardListPop::ContentsType::Radadudir);
}

void RadadudirConcert::FunctionMainDetail() { PopupController::RadadudirDetailPop::Show(false, false, false); }

// A touch that carries anything but an int64_t is ignored.
void RadadudirConcert::FunctionMainTouchPlayer(const Any& value) {
    if (value.Is<int64_t>()) PopupController::PlayerProfilePop::Show(value.As<int64_t>());
}

void RadadudirConcert::FunctionBriefingTouchBack() { ToMain(); }

void RadadudirConcert::FunctionBriefingTouchRecord() { PopupController::RadadudirScorePop::Show(false, false, false); }

// Runs when the mode is changed and also when the briefing is entered. Everything that depends on
// the mode follows here: the unfit marks in the popup and on the deck, the need text and the
// preview.
void RadadudirConcert::FunctionMainChangeFamily() {
    PopupController::CellInventoryPop::SetDirtyUnfit();
    if (equip) equip->RefreshUnfit();
    RefreshDeckNeed();
    if (view) ChangeMusic(view->CurrentModeIndex());
}

void RadadudirConcert::ChangeMusic(int modeIndex) {
    // An index with no song leaves the current sound alone: with four songs, -1 and 4 both return
    // here.
    if (modeIndex < 0 || modeIndex >= musicCodes.Count()) return;
    PrelisteningManager::Play(musicCodes[modeIndex]);
}

// The deck.

namespace {

/// The family of a cell that the player holds; none for one not held.
std::optional<int> HeldFamily(int64_t code) {
    // None stands for three cases alike: the item list is not opened, it has no such cell, or the
    // cell is not owned.
    const Ref<CellItem> item = CellItem::IsOpened() ? CellItem::GetData(code) : nullptr;
    if (!item || !item->IsOwned()) return std::nullopt;
    return static_cast<int>(item->FamilyType());
}

}

// Ownership is judged before family, so a cell that is not held gets the toast about that even if
// its family is wrong too. Families and modes share their numbering, which is why the two are
// compared directly.
bool RadadudirConcert::CheckSelectable(int64_t code) {
    const std::optional<int> family = HeldFamily(code);
    if (!family) {
        ShowToast(static_cast<TextId>(Codes::CELL_EQUIP_TOASTMSG_NOT_EXIST));
        return false;
    }
    if (view && *family == view->CurrentModeIndex()) return true;
    ShowToast(static_cast<TextId>(Codes::CELL_EQUIP_TOASTMSG_UNFIT_FAMILY));
    return false;
}

// A cell that is not held is not called unfit; CheckSelectable is what refuses it.
bool RadadudirConcert::CheckUnfit(int64_t code) {
    const std::optional<int> family = HeldFamily(code);
    return family && view && *family != view->CurrentModeIndex();
}

// Empty when no card is unfit; otherwise the rule followed by one of three endings. With 5 slots
// and 2 unfit cards, a standing of 5 asks for 2 swaps. A standing of 3 with 4 reachable says that
// the mode can't be started yet, and with 6 reachable it asks for 2 more cells and names up to
// two.
std::string RadadudirConcert::DeckNeedText(const std::string& stage, const std::string& family, int unfit, int slots,
                                          int standing, int reachable, const List<std::string>& toMeet) {
    if (unfit <= 0) return {};
    // The start refuses a card of another family, and no slot of a deck stands empty (a new deck takes the default
    // cells, and a card is only ever replaced), so every card must be of the family.
    const std::string rule = Format("{0}에는 덱의 셀 {2}장이 모두 {1} 무리여야 해요.", stage, family, slots);
    if (standing >= slots) {
        return rule + "\n" + Format("덱의 카드를 눌러 {0}장을 {1} 무리 셀로 바꿔 주세요.", unfit, family) + "\n" +
               "다른 덱 탭에 꾸미면 지금 덱은 그대로 남아요.";
    }
    // Checked before counting what to meet, because even meeting every missing cell would not fill
    // the deck.
    if (reachable < slots) {
        return rule + "\n" + Format("스킬이 겹치지 않는 {0} 셀은 {1}장뿐이라 아직 시작할 수 없어요.", family, reachable);
    }
    std::string text = rule + "\n" + Format("함께할 수 있는 {0} 셀은 지금 {1}장이라 {2}장을 더 만나야 해요.", family, standing,
                                            slots - standing);
    // Only as many cells are named as are still needed. RefreshDeckNeed passes at least that many
    // at this point; the minimum covers a shorter list from another caller.
    for (int line = 0; line < std::min(toMeet.Count(), slots - standing); ++line) text += "\n" + toMeet[line];
    return text;
}

namespace {

/// The cells of the family that may go into a deck, in sheet order.
List<Ref<Cell>> DeckCellsOf(int family) {
    List<Ref<Cell>> cells;
    for (const Ref<Cell>& cell : Cell::Datas()) {
        // The skill is tested first because the family is read from it on the next line. Bonus
        // cells are left out and so count neither as held nor as reachable.
        if (!cell || !cell->Skill() || cell->SpecialType() == Model::Domain::Type::CellSpecialType::Bonus) continue;
        if (static_cast<int>(cell->Skill()->FamilyType()) == family) cells.Add(cell);
    }
    return cells;
}

bool Holds(const Ref<Cell>& cell) {
    // Needs a non-null cell and an opened item list; RefreshDeckNeed makes sure of both before
    // calling.
    const Ref<CellItem> item = CellItem::GetData(cell->Code());
    return item && item->IsOwned();
}

}

void RadadudirConcert::RefreshDeckNeed() {
    if (!view) return;
    const Ref<CellDeck> deck = CellDeck::EquippedDeck();
    // Without a deck or the sheets the need can't be worked out, so an earlier text is cleared
    // rather than left standing.
    if (!deck || !CellItem::IsOpened() || !Cell::IsOpened()) return view->SetDeckNeed({});
    const int mode = view->CurrentModeIndex();
    int unfit = 0;
    // An empty slot adds nothing; only a held cell of another family counts.
    for (const Ref<CellItem>& cell : deck->Slots()) unfit += cell && CheckUnfit(cell->Code()) ? 1 : 0;
    // Two cells of one skill group never share a deck, so the cells that count are one of each group held; of those
    // not held, the ones of a group still missing are the ones worth meeting, nearest chapter first.
    const List<Ref<Cell>> cells = DeckCellsOf(mode);
    // Used twice: first it gathers the groups held, then the loop below adds the missing ones, so
    // that each group counts once. With held cells of groups 1, 1 and 2 and others of 2, 3, 3 and
    // 4, standing is 2, reachable is 4, and `missing` gets one cell each for 3 and 4.
    List<int32_t> groups;
    for (const Ref<Cell>& cell : cells) {
        if (Holds(cell) && !groups.Contains(cell->Skill()->Group())) groups.Add(cell->Skill()->Group());
    }
    // Must be read before the second loop, which goes on adding to the same list.
    const int standing = groups.Count();
    int reachable = standing;
    List<Ref<Cell>> missing;
    for (const Ref<Cell>& cell : cells) {
        // The first cell in sheet order stands for its group; later ones of that group are
        // skipped.
        if (Holds(cell) || groups.Contains(cell->Skill()->Group())) continue;
        groups.Add(cell->Skill()->Group());
        ++reachable;
        missing.Add(cell);
    }
    // DeckNeedText cuts the list from the end, so the cells of the earliest chapters have to come
    // first.
    missing.Sort([](const Ref<Cell>& a, const Ref<Cell>& b) {
        return a->UnlockChapter() < b->UnlockChapter();
    });
    List<std::string> toMeet;
    for (const Ref<Cell>& cell : missing) toMeet.Add(Text(cell->NameCode()) + ": " + Text(cell->UnlockLocaleCode()));
    // The stage is named as its mode card names it (변환 무대), the family as the cells' cards name it (변환 셀).
    const std::string stage = Text(static_cast<TextId>(static_cast<int>(Codes::RADADUDIR_POP_SCORE_MODE1) + mode));
    // Both names are found by adding the mode to the first code of a run, so mode 2 reads the code
    // two after CELL_INFO_TYPE1. The codes must stay consecutive and in mode order.
    const std::string family = Text(static_cast<TextId>(static_cast<int>(Codes::CELL_INFO_TYPE1) + mode));
    view->SetDeckNeed(DeckNeedText(stage, family, unfit, deck->SlotCount(), standing, reachable, toMeet));
}

// Ignored while loading. Entering the briefing works the text out again, so a change missed then
// is not lost.
void RadadudirConcert::FunctionDeckChanged(const Core::EventValues&) {
    if (CurrentState() != State::Initialize) RefreshDeckNeed();
}

void RadadudirConcert::FunctionBriefingTouchPlay() {
    if (!equip || !view) return;
    // The family rule is checked before the ticket, so a deck that does not fit gets its toast
    // even when no ticket is left.
    if (equip->HasUnfitCell()) {
        const Handle<Engine::RectTransform>& target = view->ToastTarget();
        return ShowToast(static_cast<TextId>(Codes::RANKING_TOAST_MISS_MATCH_THEME), target ? target->GetNode() : nullptr);
    }
    // One ticket is enough to go on, and none is taken here.
    if (Account::Ticket() < 1) return PopupController::NeedMoreCurrencyPop::Show(ItemType::Ticket);
    ToIngame();
}

void RadadudirConcert::ToIngame() {
    const int modeIndex = view->CurrentModeIndex();
    const Ref<Program::InGame::GameStartData>& startData = Program::InGame::InGame::StartData();
    // The mode index is cast straight to the balance's mode type, so the two orders have to match.
    const Ref<RadadudirBalance> balance = Radadudir::GetBalanceData(static_cast<Radadudir::RankModeType>(modeIndex));
    // This is the argument that CheckToNext reads when the screen opens again, which brings the
    // player back to the same mode's briefing.
    startData->SetReturnScene("RadadudirConcert", Any(OpenArg(modeIndex, false)));
    const Ref<CellDeck> deck = CellDeck::EquippedDeck();
    // A refusal leaves the player in the briefing with the preview still playing and touches still
    // on, because all of that is changed only below. Without an equipped deck an empty list is
    // passed.
    if (!Program::InGame::SetPlayRadadudirData(*startData, balance, deck ? deck->Slots() : List<Ref<CellItem>>())) return;
    PrelisteningManager::Stop();
    SetInteractable(false);
    // The callback captures nothing, so it does not depend on this presenter still being there
    // when the fade is done.
    View::FadeHelper::ShowTipFade(FadeSeconds, [] {
        Core::Present::OpenNextPresent(Core::PresentType::Of<Program::InGame::InGame>(), LoadRuleData::FlushGarbage);
    });
}

// Leaving.

void RadadudirConcert::OnBack() {
    ContentsPresent::OnBack();
    // The same switch that blocks touches during a fade blocks the back key, so a second press
    // can't start another change of face or screen.
    if (!view || !view->Group() || !view->Group()->IsInteractable()) return;
    switch (CurrentState()) {
        // No face is chosen yet, so there is nothing to go back from.
        case State::Initialize: return;
        case State::Main:
            BuiltInAudio::Play(BuiltInAudio::ReturnButton);
            return LeaveForLobby();
        case State::Briefing:
            BuiltInAudio::Play(BuiltInAudio::ReturnButton);
            return ToMain();
    }
}

void RadadudirConcert::LeaveForLobby() {
    // Blocked before the fade starts, so neither another touch nor the back key can open a second
    // screen meanwhile. It is not switched on again, as the lobby takes over.
    SetInteractable(false);
    View::FadeHelper::ShowTipFade(FadeSeconds, [] {
        Core::Present::OpenNextPresent(Core::PresentType::Of<Lobby>(), LoadRuleData::FlushGarbage,
                                       Lobby::OpenArg{.openState = LobbyPage::State::Nuvo});
    });
}

void RadadudirConcert::SetInteractable(bool value) {
    // Late fade callbacks also end up here, when the view may no longer exist.
    if (view && view->Group()) view->Group()->SetInteractable(value);
}

void RadadudirConcert::FunctionSeasonOff(const Core::EventValues&) {
    // The indicator is hidden first so that it does not stay over the dialog. The texts carry
    // fallbacks, so the message can be read even if the locale is not opened.
    View::SimpleIndicatorView::Hide(true);
    SystemPop::Show(Text(190090001, "시즌이 종료되었습니다."), Text(190090002, "확인을 눌러주세요!"), SystemPopBtnStyle::Ok, true,
                    PopupController::SystemPopIconType::Default, Text(190090003, "확인"), std::string(), nullptr, nullptr,
                    [](SystemPopResult) {
                        // Any answer reopens this same screen, which loads the season's data from
                        // the start instead of going on with the ended one.
                        View::FadeHelper::ShowTipFade(FadeSeconds, [] {
                            Core::Present::OpenNextPresent(Core::PresentType::Of<RadadudirConcert>(), LoadRuleData::FlushGarbage);
                        });
                    });
}

void RadadudirConcert::FunctionRefreshBGM(const Core::EventValues&) {
    if (CurrentState() == State::Briefing) {
        // Both the background music and the running preview are stopped before the current mode's
        // song starts over, so that two sounds don't overlap.
        BgmManager::Stop(false);
        PrelisteningManager::Stop();
        if (view) ChangeMusic(view->CurrentModeIndex());
        // A mix may have brought a cell of the mode's family.
        RefreshDeckNeed();
        return;
    }
    if (!BgmManager::IsRandomPlaying()) BgmManager::PlayRandom();
}

}
