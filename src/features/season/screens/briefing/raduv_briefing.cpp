/*
 * Runs the briefing before a streaming play, from the shown song to the start of the game. Init
 * finds the page, binds its touches and opens the deck view; Show then fills the page from the
 * ongoing season and swaps the background music for the song's preview. The picked difficulty is
 * kept in the season model's cache, from which the start builds the play's settings. Every path to
 * the game or back depends on the page's interactable flag or the goingIngame flag, and Release
 * undoes what Init and Show set up.
 */
#include "features/season/screens/briefing/raduv_briefing.h"

#include "audio/builtin/bgm_manager.h"
#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/events/broker.h"
#include "features/cells/model/cell_deck.h"
#include "features/cells/screens/inventory/cell_equip.h"
#include "features/cells/screens/popups/cell_info_pop.h"
#include "features/cells/screens/popups/cell_inventory_pop.h"
#include "features/cells/screens/reveal/cell_pack_info_pop.h"
#include "features/ingame/model/play_raduv_data.h"
#include "features/ingame/model/play_stage_data.h"
#include "features/player/model/account.h"
#include "features/player/model/tutorial_controller.h"
#include "features/lobby/screens/popups/profile/player_profile_pop.h"
#include "features/season/model/raduv.h"
#include "features/season/model/raduv_balance.h"
#include "features/season/model/raduv_music_rank_item.h"
#include "features/season/screens/common/rank_reward_list_pop.h"
#include "features/season/screens/page/raduv.h"
#include "features/season/screens/popups/raduv_point_detail_pop.h"
#include "features/season/screens/popups/raduv_user_ranking_pop.h"
#include "features/shop/screens/need_more_currency_pop.h"
#include "features/stage/model/music.h"
#include "features/stage/model/play_rules.h"
#include "play/session/in_game.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "view/overlays/simple_indicator_view.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents::RaduvPage {

using namespace Model::Service::Content;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::DifficultType;
using Model::Domain::Type::TutorialCode;
using Model::Service::Implement::ClientErrorLogHandler;
using View::UILocale;
using Event = View::Content::Raduv::BriefingPage::Event;
using RaduvModel = Model::Service::Content::Raduv;

namespace {

void SystemExcept() {
    Presents::Raduv::SystemExcept(AnalystClientErrorCode::None, std::string(), std::string(), std::string());
}

}

// The base must come first, as View() is read right after it. False means that the base refused or
// that the view has no briefing page; in both cases nothing is bound and no deck view is opened.
bool Briefing::Init(const Handle<Engine::Node>& root, const Ref<Engine::Template>& viewTemplate,
                    ChangeStateFunc changeStateFunc) {
    if (!Base::Init(root, viewTemplate, std::move(changeStateFunc))) return false;
    goingIngame = false;
    page = View()->GetComponent<BriefingPage>();
    if (!page) {
        Log::Error("[RaduvPage] Briefing: the view has no briefing page");
        return false;
    }
    page->SetInteractable(true);
    BindEvents();
    equip = MakeRef<Helper::CellEquip>();
    equip->Open(page->EquippedView());
    // The cards answer only while the page is interactable, so a tap during the way into the game
    // opens no inventory over it.
    equip->BindCardEvent(0, {this, [this](int32_t) {
                                 if (page && page->Interactable()) PopupController::CellInventoryPop::Show();
                             }});
    // The popup works on the same deck view as the page, so that view has to be made and opened
    // before it is handed over.
    PopupController::CellInventoryPop::Open(equip);
    PopupController::CellInventoryPop::Init();
    return true;
}

void Briefing::BindEvents() {
    page->BindEvent(Event::Touch_Back, {this, &Briefing::OnBack});
    page->BindEvent(Event::Touch_Reward, {this, [] {
                        BuiltInAudio::Play(BuiltInAudio::NormalButton);
                        PopupController::RankRewardListPop::Show(PopupController::RankRewardListPop::ContentsType::Streaming);
                    }});
    page->BindEvent(Event::Touch_Rank, {this, [] {
                        BuiltInAudio::Play(BuiltInAudio::NormalButton);
                        PopupController::RaduvUserRankingPop::Show(false, false, false);
                    }});
    page->BindEvent(Event::Touch_Score, {this, [] {
                        BuiltInAudio::Play(BuiltInAudio::NormalButton);
                        PopupController::RaduvPointDetailPop::Show(false, false, false);
                    }});
    page->BindEvent(Event::Touch_Difficult, {this, [this](int32_t difficult) {
                        BuiltInAudio::Play(BuiltInAudio::NormalButton);
                        SelectDifficult(difficult);
                    }});
    page->BindEvent(Event::Touch_Start, {this, &Briefing::OnTouchStart});
}

// A place is shown only together with points: a rank of -1 or fewer than 1 point gives a dash.
// Rank 12 with 0 points shows "-", rank 12 with 300 points shows the text formatted with 12.
UILocale::Data Briefing::RankLocale(double rank, int32_t point) {
    if (rank == -1 || point < 1) return UILocale::Data(std::string("-"));
    return UILocale::Data::Formatted(Model::Domain::Code::LocaleCode::Codes::RADUV_SONG_SUPPORT_RANK, rank);
}

void Briefing::Show() {
    const Ref<RaduvSeason> season = RaduvModel::OnGoingSeason();
    // Without an ongoing season the error path is taken before the view, the music or the events
    // are touched.
    if (!season) return SystemExcept();
    // Points are raised to at least 0 before the cast, since a negative number would wrap around:
    // -1 would turn into 4294967295.
    page->SetView({.MusicLocale = UILocale::Data(season->TitleCode()),
                   .ArtistLocale = UILocale::Data(season->ArtistCode()),
                   .RankLocale = RankLocale(season->Rank(), season->Point()),
                   .ContributionScore = static_cast<uint32_t>(std::max(season->Point(), 0)),
                   .SelectedDifficult = RaduvModel::Cache().SelectedDifficult()});
    BgmManager::Stop(false);
    PlayPreview();
    // Registered for as long as the page is shown; Hide and Release take it off with the same
    // category, event and handler.
    GlobalEventManager::Regist(Category::CellMix, Core::GlobalEvents::CellMix::Hide, {this, &Briefing::FunctionRefreshBGM});
    // Clears the mark of an earlier start, without which GotoIngame would return at once.
    goingIngame = false;
    page->SetInteractable(true);
    // The lesson lives in the view, which must be on screen to run it.
    Base::Show();
    if (!TutorialController::IsCleared(TutorialCode::RADUV_BRIEFING)) {
        // Marked as cleared before it plays, so a lesson that is broken off does not come back on
        // the next visit.
        TutorialController::SetCleared(TutorialCode::RADUV_BRIEFING);
        page->SetTutorial([] { Core::Broker::Receive("lateShowObtains"); });
    }
    View::Common::TopView::UpdateAllCurrency(nullptr);
    Core::Broker::Receive("lateShowObtains");
}

// Stops the running preview first; without an ongoing season it stays silent.
void Briefing::PlayPreview() {
    PrelisteningManager::Stop();
    if (const Ref<RaduvSeason> season = RaduvModel::OnGoingSeason()) PrelisteningManager::Play(season->MusicCode());
}

// The value comes from the button event as a plain number. One outside Easy to Hard is logged and
// the earlier pick stays.
void Briefing::SelectDifficult(int32_t difficult) {
    if (difficult < static_cast<int32_t>(DifficultType::Easy) || difficult > static_cast<int32_t>(DifficultType::Hard)) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Raduv_Briefing_SelectDifficult_Null_Obj);
    }
    RaduvModel::Cache().SetSelectedDifficult(static_cast<DifficultType>(difficult));
}

void Briefing::OnTouchStart() {
    BuiltInAudio::Play(BuiltInAudio::GameStart);
    // With no ticket left the player gets the currency popup instead. The goingIngame flag is not
    // set yet, so the start button works again afterwards.
    if (Account::Ticket() < 1) return PopupController::NeedMoreCurrencyPop::Show(Model::Domain::Type::ItemType::Ticket);
    GotoIngame();
}

// Gathers the settings of one play from the balance sheets, or null when something it needs is not
// there: the season, the row of the picked difficulty, a note type row or a named gimmick group.
// Each sheet is asked whether it is opened before it is read. The note type row is a random pick,
// so two starts on the same difficulty can get different shares.
Ref<InGame::PlayGameInfo> Briefing::CreateGameInfoData() {
    if (!RaduvModel::IsOpened() || !RaduvModel::OnGoingSeason()) return nullptr;
    const DifficultType difficult = RaduvModel::Cache().SelectedDifficult();
    const Ref<RaduvModeBalance> balance = RaduvModeBalance::IsOpened() ? RaduvModeBalance::GetDataWithDiff(difficult) : nullptr;
    const Ref<RaduvNoteTypeBalance> notes = RaduvNoteTypeBalance::IsOpened() ? RaduvNoteTypeBalance::GetRandomData() : nullptr;
    if (!balance || !notes) return nullptr;
    // A balance row names its gimmick group by code, 0 or less for none; a group the sheet lacks stops the start.
    const Ref<GimmickGroup> gimmicks = balance->UseGimmick() > 0 && GimmickGroup::IsOpened()
                                           ? GimmickGroup::Get(balance->UseGimmick())
                                           : nullptr;
    if (balance->UseGimmick() > 0 && !gimmicks) return nullptr;
    const auto info = MakeRef<InGame::PlayGameInfo>();
    info->code = balance->Code();
    info->gameMode = Model::Domain::Type::GameModeType::Streaming;
    info->musicDifficult = static_cast<int32_t>(difficult);
    info->noteDrop = balance->NoteDrop();
    info->missPenalty = balance->MissPenalty();
    info->minLife = balance->MinLife();
    // The sheet holds percentages.
    for (double share : {notes->NoteTypeProb1(), notes->NoteTypeProb2(), notes->NoteTypeProb3(), notes->NoteTypeProb4()}) {
        // A share of 25 becomes 0.25. The list keeps the order of the four columns, and their sum
        // is not checked here.
        info->familyProbs.Add(share / 100);
    }
    info->gimmickGroup = InGame::PlayGimmicksOf(gimmicks);
    return info;
}

// The flag lets one start through and drops repeated touches; Init and Show clear it. The settings
// are built before the start data is written, so a missing sheet row leaves that data untouched.
void Briefing::GotoIngame() {
    if (goingIngame) return;
    goingIngame = true;
    page->SetInteractable(false);
    const Ref<InGame::PlayGameInfo> info = CreateGameInfoData();
    if (!info) return SystemExcept();
    const Ref<InGame::GameStartData>& startData = InGame::InGame::StartData();
    // The argument makes the return from the game lead to the briefing page and not just to the
    // scene.
    startData->SetReturnScene("Raduv", Any(Presents::Raduv::OpenArg{.ToBrefingPage = true}));
    const Ref<CellDeck> deck = CellDeck::EquippedDeck();
    // Without an equipped deck an empty slot list is handed over. A refusal ends in the error
    // path, before any fade begins.
    if (!InGame::SetPlayRaduvData(*startData, info, deck ? deck->Slots() : List<Ref<CellItem>>())) return SystemExcept();
    // The game is opened from the fade's callback, not directly from here.
    View::FadeHelper::ShowTipFade(View::Fade::DEFAULT_OUT_TIME, [] {
        Core::Present::OpenNextPresent(Core::PresentType::Of<InGame::InGame>(), Core::Present::LoadRuleData::FlushGarbage);
    });
}

// Leaves for the song selection. When the player's song rank needs no refresh the state changes at
// once; otherwise it changes only after the rank has arrived, and a failed call goes to the error
// path with its own code. Either result clears the refresh flag.
void Briefing::OnBack() {
    if (!page || !page->Interactable()) return;
    BuiltInAudio::Play(BuiltInAudio::ReturnButton);
    PrelisteningManager::Stop();
    // Music from the random list that is already playing goes on without a restart.
    if (!BgmManager::IsRandomPlaying()) BgmManager::PlayRandom();
    if (!needRefreshMyMusicRank) return ChangeState(State::Selecting);
    View::SimpleIndicatorView::Show(1.5f);
    RaduvMusicRankItem::HttpGetMyMusicRank({this, [this](RaduvMusicRankItem::HttpResult result) {
                                                View::SimpleIndicatorView::Hide();
                                                if (page) page->SetInteractable(false);
                                                needRefreshMyMusicRank = false;
                                                if (result != RaduvMusicRankItem::HttpResult::OK) {
                                                    return Presents::Raduv::SystemExcept(
                                                        AnalystClientErrorCode::Raduv_Briefing_RefreshMyMusicRank_Invalid_Result,
                                                        std::string(), std::string(), std::string());
                                                }
                                                ChangeState(State::Selecting);
                                            }});
}

// Runs when the CellMix hide event arrives while the briefing is shown: it stops the background
// music and starts the song's preview from the current season. If the season has ended meanwhile,
// the error path follows.
void Briefing::FunctionRefreshBGM(const Core::EventValues&) {
    BgmManager::Stop(false);
    if (!RaduvModel::OnGoingSeason()) return SystemExcept();
    PlayPreview();
}

void Briefing::Hide() {
    GlobalEventManager::Unregist(Category::CellMix, Core::GlobalEvents::CellMix::Hide, {this, &Briefing::FunctionRefreshBGM});
    Base::Hide();
}

// Takes the handler off again as Hide does, because a release need not follow a hide; a handler
// left behind would be called on a page that is gone.
void Briefing::Release() {
    GlobalEventManager::Unregist(Category::CellMix, Core::GlobalEvents::CellMix::Hide, {this, &Briefing::FunctionRefreshBGM});
    // The member is emptied before Close runs, so a second Release finds nothing to close.
    if (equip) std::exchange(equip, nullptr)->Close();
    // The reply handler in OnBack checks this pointer, as its answer can come after the release.
    page = nullptr;
    PopupController::CellInventoryPop::Close(false);
    PopupController::RaduvPointDetailPop::Close();
    PopupController::RaduvUserRankingPop::Close();
    PopupController::RankRewardListPop::Close();
    PopupController::PlayerProfilePop::Close();
    PopupController::CellInfoPop::Close();
    PopupController::CellPackInfoPop::Close();
    PrelisteningManager::Stop();
    Base::Release();
}

}
