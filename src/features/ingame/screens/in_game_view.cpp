/*
 * Shows a running play on screen and turns what its panels report into events for the page. Open
 * takes the start data and the session's data, fills the panels and takes the first mission state
 * as a baseline. From then on OnUpdate reads the current frame's inputs, hp, judged notes, skills
 * and missions from the shared data manager and passes changes to the lanes, gauges and top bar,
 * while OnUpdatePlayer01 moves the parts that need elapsed time. Both do nothing before Open has
 * finished or after Close. The screen keeps only the last shown values, so that one-off effects
 * fire on a change and not on every frame.
 */
#include "features/ingame/screens/in_game_view.h"

#include <cmath>

#include "content/domain/code/config_code.h"
#include "content/domain/code/locale_code.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/ui/graphic.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/hit_test.h"
#include "features/cells/model/cell.h"
#include "features/cells/model/cell_item.h"
#include "features/ingame/screens/popups/game_pop_continue.h"
#include "features/ingame/screens/popups/game_pop_intro.h"
#include "features/ingame/screens/popups/game_pop_outro.h"
#include "features/ingame/screens/popups/game_pop_pause.h"
#include "features/ingame/screens/top/game_top_info.h"
#include "features/ranking/model/rank_mode.h"
#include "features/stage/model/music.h"
#include "features/stage/model/play_rules.h"
#include "features/stage/model/stage.h"
#include "play/result/game_result.h"
#include "play/session/input_datas.h"
#include "play/session/time_controller.h"
#include "play/sound/sound_manager.h"
#include "runtime/format.h"
#include "runtime/system/fault_point.h"

namespace Program::View {

using namespace Engine;
using namespace Content::InGame;
using Program::InGame::GameResult;
using Program::InGame::Note;
using Program::InGame::SoundManager;
using FamilyType = Model::Domain::Type::FamilyType;
using CellGradeType = Model::Domain::Type::CellGradeType;

// Parts wrapped in Optional may be absent from a scene; the code below tests for them and goes on
// without them. Open refuses to start when one of the parts that it uses unconditionally is
// missing.
REGISTER_COMPONENT(InGameView, Optional(canvasTransform), gameTouches, background, contents, judgeLine, track,
                   comboBox, comboGauge, interactable, button, front, Optional(topInfo), Optional(popIntro),
                   Optional(popPause), Optional(popClear), Optional(popFail), Optional(popContinue),
                   Optional(popRankHp), Optional(canvas_frontPop), Optional(viewQA_Template), Optional(viewQA));

namespace {

using namespace Program::Model::Service::Content;
namespace LocaleCode = Program::Model::Domain::Code::LocaleCode;
namespace ConfigCode = Program::Model::Domain::Code::ConfigCode;
namespace Play = ::Program::InGame;
using Program::Model::Domain::Type::GameModeType;
using InGameUI::GameTopInfo;

std::string Text(Program::Model::Domain::TextId id) { return Locale::Get(id, ""); }

/// The texts that the intro and the pause panel show of the play.
struct PlayTexts {
    // A field stays empty when it does not apply to the play, such as rankMode in a Normal play.
    std::string chapter, difficult, title, musician, rankMode, rankDesc;
};

// Needs startData.myPlayer to be set. Each content table is asked whether it is open before it is
// read, so a table that is not loaded leaves its texts empty and does not stop the screen from
// opening.
PlayTexts TextsOf(const Play::GameStartData& startData) {
    PlayTexts texts;
    const Play::GameStartData::PlayerInfo& player = *startData.myPlayer;
    const Ref<Play::PlayGameInfo>& info = player.gameInfo;
    if (startData.gameMode == GameModeType::Normal && info && Stage::IsOpened()) {
        if (const Ref<Stage> stage = Stage::GetData(info->code)) {
            // The fallback of -1 keeps the ordinary stage title when no lesson stage is
            // configured, as long as no stage has that code.
            const int64_t lesson = Config::GetLong(ConfigCode::TUTORIAL_BASIC_TRIGGER_STAGE, -1, true);
            const auto format = info->code == lesson ? LocaleCode::TUTORIAL_INGAME_TITLE : LocaleCode::STAGE_READY_TITLE;
            texts.chapter = Format(Text(format), stage->ChapterId());
        }
    }
    // Only these four modes may reach the conversion below, which is plain arithmetic and would
    // turn another mode into a meaningless number.
    const bool ranked = startData.inGameMode == Play::InGameMode::RankHp ||
                        startData.inGameMode == Play::InGameMode::RankScore ||
                        startData.inGameMode == Play::InGameMode::RankChange ||
                        startData.inGameMode == Play::InGameMode::RankLucky;
    if ((startData.gameMode == GameModeType::Rank || startData.gameMode == GameModeType::Radadudir) && ranked) {
        // The distance from RankHp becomes the value of the other enum: RankHp itself gives 0 and
        // a mode two places after it gives 2. Both enums must therefore keep their ranked modes in
        // the same order.
        const auto mode = static_cast<Program::Model::Domain::Type::RankModeType>(
            static_cast<int>(startData.inGameMode) - static_cast<int>(Play::InGameMode::RankHp));
        texts.rankMode = Text(RankModeBalance::GetModeNameLocale(mode));
        texts.rankDesc = Text(RankModeBalance::GetModeDescLocale(mode));
    }
    static constexpr std::array<Program::Model::Domain::TextId, 3> difficulties{
        LocaleCode::STAGE_BTN_EASY, LocaleCode::STAGE_BTN_NORMAL, LocaleCode::STAGE_BTN_HARD};
    // Without game info the index is -1, which the range test rejects, so the difficulty text
    // stays empty. An index of 1 picks the normal label.
    const int difficult = info ? info->musicDifficult : -1;
    if (difficult >= 0 && difficult < 3) texts.difficult = Text(difficulties[difficult]);
    if (const Ref<Music> music = Music::IsOpened() ? Music::GetData(player.musicCode) : nullptr) {
        texts.title = Text(music->TitleLocale());
        texts.musician = Text(music->ArtistLocale());
    }
    return texts;
}

// Gives an empty name when the items are not loaded, the code is unknown or the item has no cell.
std::string CellName(const Play::PlayCell& cell) {
    const Ref<CellItem> item = CellItem::IsOpened() ? CellItem::GetData(cell.code) : nullptr;
    return item && item->Cell() ? Text(item->Cell()->NameCode()) : std::string();
}

}

// The canvas is optional, and the fallback to the screen's own transform gives OnResolutionUpdate
// something to measure.
void InGameView::OnCreate() {
    Base::OnCreate();
    if (!canvasTransform) canvasTransform = GetTransform();
}

// The order matters: the data manager is stored before the panels and the track are opened with
// it, and opened is set last, so that no frame update runs on a half-filled screen.
void InGameView::Open(const Ref<::Program::InGame::GameStartData>& startData,
                      Ref<::Program::InGame::DataManager> data, Delegate<void()> onOpenComplete) {
    if (!gameTouches || !background || !judgeLine || !track || !comboBox || !comboGauge || !button || !front ||
        !startData || !data) {
        return;
    }
    // Kept beyond Open because the frame updates still read the lanes' families, the objective
    // score and the mode from it.
    start = startData;
    const auto& player = *startData->myPlayer;
    std::array<CdnSpriteRef, 4> portraits{};
    // These are the values of a lane without a card: no portrait and the Lock grade. The family is
    // taken from the cell in either case.
    std::array<FamilyType, 4> families{FamilyType::Normal, FamilyType::Normal, FamilyType::Normal, FamilyType::Normal};
    std::array<CellGradeType, 4> grades{CellGradeType::Lock, CellGradeType::Lock, CellGradeType::Lock,
                                        CellGradeType::Lock};
    const bool cells = Model::Service::Content::Cell::IsOpened();
    for (int lane = 0; lane < 4; ++lane) {
        const auto& cell = player.cells[lane];
        families[lane] = cell.Family();
        // An empty lane, or a cell the sheets do not know, has no card.
        const Ref<Model::Service::Content::Cell> row = cells && cell.code >= 0
                                                           ? Model::Service::Content::Cell::GetData(cell.code)
                                                           : nullptr;
        if (!row) continue;
        portraits[lane] = row->CdnSpriteLarge();
        grades[lane] = row->GradeType();
    }
    gameStart = false;
    // Starting from Zero makes the first update send the real hp band to the top bar and the life
    // effect, unless that band is Zero itself. The ratio starts at 1, so a play that begins with
    // full hp shows no gain effect.
    prevHpType = HpType::Zero;
    prevHpRatio = 1;
    currentFever = FeverStatus::Normal;
    lastComboCount = 0;
    const bool vfx = player.vfx;
    // From here on the parameter is empty, and dataManager must be used in its place.
    dataManager = std::move(data);
    background->Open(portraits);
    // The completion callback goes to the buttons, so the end of this method is not the signal
    // that opening is complete.
    button->Open(vfx, portraits, families, grades, std::move(onOpenComplete));
    front->Open();
    OpenPanels(*startData);
    judgeLine->Open(vfx);
    track->Open(dataManager);
    comboBox->Open(vfx);
    comboGauge->Open(vfx);
    // This copy is the baseline for CheckBonusMission, so missions that are clear from the start
    // raise no message later. If all three are, the top bar gets its all-clear state here, without
    // the extra effect.
    bonusMissionClear = dataManager->Result()->MissionResult().isClear;
    if (topInfo && bonusMissionClear[0] && bonusMissionClear[1] && bonusMissionClear[2]) {
        topInfo->PlayBonusMissionClearAll(true);
    }
    opened = true;
}

// Expects dataManager to be set already. The panels do not act on the session themselves: their
// callbacks raise an event on this screen, and whoever listens decides what happens.
void InGameView::OpenPanels(const Play::GameStartData& startData) {
    const PlayTexts texts = TextsOf(startData);
    const GameResult& result = *dataManager->Result();
    const Handle<InGameView> self(this);
    const auto raise = [self](Event event) {
        return Delegate<void()>(self, [self, event] { self->DoEvent(event); });
    };
    if (topInfo) {
        GameTopInfo::BonusMissionData missions;
        const auto& stageMissions = startData.myPlayer->bonusMissions;
        for (int i = 0; i < 3; ++i) {
            const Ref<BonusMission> mission = BonusMission::IsOpened() ? BonusMission::GetContent(stageMissions[i].code)
                                                                        : nullptr;
            // A mission without an asset model counts as absent, because its icon could not be
            // read.
            missions.exists[i] = mission && mission->AssetModel();
            if (missions.exists[i]) missions.icon[i] = mission->AssetModel()->iconType;
            // This comes from alreadyClear, while CheckBonusMission follows isClear during the
            // play.
            missions.isClear[i] = result.MissionResult().alreadyClear[i];
        }
        topInfo->Open(startData.myPlayer->vfx, startData.gameMode, missions, startData.myNickName,
                      startData.matchNickName, {self, [self] {
                          // Before the intro is done the click opens no pause panel, but the event
                          // is still raised.
                          if (self->popPause && self->gameStart) self->popPause->ViewPopup(true);
                          self->DoEvent(Event::OnPauseClick);
                      }},
                      raise(Event::OnHpToScoreDone));
        PrepareMessages(startData);
    }
    if (popIntro) {
        popIntro->Open(startData.inGameMode, texts.chapter, texts.difficult, texts.title, texts.musician,
                       texts.rankMode, texts.rankDesc, {self, [self] {
                           // The flag is set before the event, so the pause button can already
                           // open its panel while the event is being handled.
                           self->gameStart = true;
                           self->DoEvent(Event::OnIntroDone);
                       }});
    }
    if (popPause) {
        popPause->Open(texts.chapter, texts.difficult, texts.title, texts.musician, raise(Event::OnResumeClick),
                       raise(Event::OnStopClick), raise(Event::OnRetryClick));
    }
    // Both end panels raise the same event. PlayOutro starts at most one of them, so the listener
    // need not know which one was shown.
    if (popClear) popClear->Open(raise(Event::OnOutroDone));
    if (popFail) popFail->Open(raise(Event::OnOutroDone));
    if (popContinue) popContinue->Open(dataManager, raise(Event::OnReviveClick), raise(Event::OnReviveCancelClick));
    if (popRankHp) popRankHp->Open("", "");
}

// Called only when topInfo exists. The texts are formatted once here, and the frame updates queue
// them by the numbers that PrepareMessage returned.
void InGameView::PrepareMessages(const Play::GameStartData& startData) {
    feverMessage = topInfo->PrepareMessage(Text(LocaleCode::SYSTEM_INGAME_MSG_FEVER));
    superFeverMessage = topInfo->PrepareMessage(Text(LocaleCode::SYSTEM_INGAME_MSG_SUPERFEVER));
    for (int lane = 0; lane < 4; ++lane) {
        const Play::PlayCell& cell = startData.myPlayer->Cell(lane);
        // -1 stands for no message and is written first, so that a lane skipped below does not
        // keep the numbers of an earlier play.
        skillMessages[lane] = {-1, -1};
        // An empty lane has no cell to name.
        if (!cell.skill || cell.code < 0) continue;
        skillMessages[lane][0] = topInfo->PrepareMessage(Format(Text(LocaleCode::SYSTEM_INGAME_MSG_SKILL), CellName(cell)));
        skillMessages[lane][1] = topInfo->PrepareMessage(
            Format(Text(LocaleCode::SYSTEM_INGAME_MSG_SKILL_DESC), Text(cell.skill->NameCode())));
    }
    for (int i = 0; i < 3; ++i) {
        const Ref<BonusMission> mission = BonusMission::IsOpened()
                                              ? BonusMission::GetContent(startData.myPlayer->bonusMissions[i].code)
                                              : nullptr;
        missionMessages[i] =
            mission ? topInfo->PrepareMessage(Format(Text(LocaleCode::SYSTEM_INGAME_MSG_MISSION), mission->Name())) : -1;
    }
    allMissionsMessage = topInfo->PrepareMessage(Text(LocaleCode::SYSTEM_INGAME_MSG_ALLMISSION));
}

void InGameView::OnDestroy() {
    // A lesson calls back into the screen when it ends, so one that was still running when the screen went, as at a
    // quit in the middle of the first song, would keep the two alive together.
    if (tutorial) std::exchange(tutorial, nullptr)->Close();
    Base::OnDestroy();
}

// Clearing opened first stops the frame updates, which would otherwise use the data released
// below. Each part is tested because this may run on a screen whose Open returned early for want
// of a part.
void InGameView::Close() {
    opened = false;
    gameStart = false;
    if (tutorial) tutorial->Close();
    tutorial = nullptr;
    dataManager = nullptr;
    start = nullptr;
    sound = nullptr;
    if (background) background->Close();
    if (judgeLine) judgeLine->Close();
    if (track) track->Close();
    if (comboBox) comboBox->Close();
    if (comboGauge) comboGauge->Close();
    if (button) button->Close();
    if (topInfo) topInfo->Close();
    if (front) front->Close();
    if (popIntro) popIntro->Close();
    if (popPause) popPause->Close();
    if (popClear) popClear->Close();
    if (popFail) popFail->Close();
    if (popContinue) popContinue->Close();
}

// Holds each distinct texture once, however many graphics use it: 40 graphics on 3 textures make 3
// calls to Hold. It returns false at the first texture that cannot be held, or when memory runs
// out.
bool InGameView::HoldPictures() {
    if (FaultPoint::Strikes("play pictures")) return false;
    try {
        // Most share a few pages of the atlas.
        std::vector<const Engine::Texture*> held;
        for (const Handle<Engine::Graphic>& graphic : GetNode()->GetComponentsInChildren<Engine::Graphic>(true)) {
            const Ref<Engine::Texture>& texture = graphic->MainTexture();
            if (!texture || std::ranges::find(held, texture.Get()) != held.end()) continue;
            if (!Engine::Window::Hold(texture)) return false;
            held.push_back(texture.Get());
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Gives the top bar a full state before the first frame of data. It leaves prevHpType alone, so
// the first update still compares the band with the value set in Open.
void InGameView::Init() {
    if (background) background->ViewBg(0, false);
    SetHpRatio(HpType::Full, 1);
}

void InGameView::SetHpRatio(HpType hpType, float ratio) {
    if (!topInfo) return;
    topInfo->ChangeHpRatio(ratio);
    topInfo->ChangeHpMode(hpType);
}

// The ratio is height over width, so taller screens have larger values. Above the upper bound 160
// units come off: a canvas of 2400 gives 2240. Between the bounds the cut grows with the ratio:
// about 0.1944 above the lower bound is half of 0.388889, so 80 come off and 2400 gives 2320. At
// or below the lower bound the height is fixed, whatever the canvas measures.
int InGameView::PlayAreaHeight(Vector2 canvas, float screenRatio) {
    if (screenRatio > RES_RATIO_09_195) return static_cast<int>(canvas.y) - 160;
    if (screenRatio > RES_RATIO_09_16) {
        return static_cast<int>(canvas.y + (screenRatio - RES_RATIO_09_16) / -0.388889f * 160);
    }
    return static_cast<int>(RES_FULLHD.y);
}

void InGameView::OnResolutionUpdate() {
    if (!canvasTransform) return;
    screenResolution = canvasTransform->Size();
    // This is width over height of the canvas, the inverse of the ratio below, which is height
    // over width of the screen. The two must not be swapped.
    screenAspectRatio = screenResolution.y > 0 ? screenResolution.x / screenResolution.y : 0;
    // A screen without width gives 0, which avoids the division and leads to the fixed height.
    const float ratio = Screen::Width() > 0 ? static_cast<float>(Screen::Height()) / Screen::Width() : 0;
    const float height = static_cast<float>(PlayAreaHeight(screenResolution, ratio));
    // The lesson, the contents and the interactable area get the same height, so that they keep
    // matching each other after a resize.
    if (tutorial) tutorial->SetPlayAreaHeight(height);
    if (contents) contents->SetSizeAlong(1, height);
    if (interactable) interactable->SetSizeAlong(1, height);
}

// Returns the lower and upper corners of the track's rectangle on the screen, or two default
// vectors when there is no track.
std::pair<Vector2, Vector2> InGameView::LaneScreenArea() const {
    if (!track) return {};
    const Rect area = HitTest::ScreenRect(*track->GetTransform());
    return {area.Min(), area.Max()};
}

// The intro follows in either case: from the lesson's end callback when Open succeeds, or directly
// when it returns false. It needs the data manager, so it belongs after Open.
void InGameView::PlayTutorial(Play::TutorialCode code) {
    tutorial = MakeRef<InGameTutorial>();
    const Handle<InGameView> self(this);
    if (tutorial->Open(code, self, dataManager, {self, [self] {
                           self->tutorial = nullptr;
                           self->PlayIntro();
                       }})) {
        return;
    }
    tutorial = nullptr;
    PlayIntro();
}

// With an intro panel, the callback given in OpenPanels sets gameStart and raises the event once
// the panel reports its end.
void InGameView::PlayIntro() {
    if (popIntro) {
        popIntro->PlayIntro();
        return;
    }
    // A screen without an intro starts at once.
    gameStart = true;
    DoEvent(Event::OnIntroDone);
}

// Unlike the pause button, this shows the panel even when the intro is not done.
void InGameView::ActivePopPause() {
    if (popPause) popPause->ViewPopup(true);
}

void InGameView::ActivePopRevive() {
    if (popContinue) popContinue->Activate();
}

// Without a top bar or data nothing could report the end, so the event is raised at once.
// Otherwise the top bar raises it through the callback it received in OpenPanels.
void InGameView::PlayHpToScore() {
    if (popRankHp) popRankHp->SetShown(true);
    if (!topInfo || !dataManager) {
        DoEvent(Event::OnHpToScoreDone);
        return;
    }
    const GameResult& result = *dataManager->Result();
    topInfo->PlayScoring_Player01(static_cast<int32_t>(result.GetNormalValue(GameResult::NormalValueType::Score)));
    topInfo->PlayScoring_Player02(static_cast<int32_t>(result.GetNormalValue(GameResult::NormalValueType::ScoreAI)));
    topInfo->PlayHpBonusFx();
}

// Every result other than Success uses the fail panel. If the panel needed is absent, the event is
// raised directly, so that the page is not left waiting for it.
void InGameView::PlayOutro(Play::ResultType resultStatus) {
    if (popRankHp) popRankHp->SetShown(false);
    if (resultStatus == Play::ResultType::Success && popClear) return popClear->PlayOutro();
    if (resultStatus != Play::ResultType::Success && popFail) return popFail->PlayOutro();
    DoEvent(Event::OnOutroDone);
}

void InGameView::PlaySound(int type) {
    if (sound) sound->Play(static_cast<SoundManager::SoundType>(type), false);
}

// The steps read the results of the current frame, so the session should be stepped before this
// runs. Hp comes before the notes, and the fever level changes only at the end of the note step.
void InGameView::OnUpdate() {
    if (!opened || !dataManager) return;
    const auto& inputs = dataManager->Inputs()->CurrentFrameInputs();
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        // A lane can hold several touches in one frame, and they are handled in list order.
        // Touches in other states than Start and End change nothing here.
        for (const Ref<::Program::InGame::TouchHandle>& touch : inputs[lane]) {
            if (touch->state == ::Program::InGame::TouchHandle::State::Start) {
                judgeLine->PressDown(lane);
                button->PressDown(lane);
            } else if (touch->state == ::Program::InGame::TouchHandle::State::End) {
                judgeLine->PressUp(lane);
                button->PressUp(lane);
            }
        }
    }
    SetChangeHpAndMode();
    ShowJudgedAndCombo();
    ShowSkillActivate();
    // Only the Normal mode follows bonus missions during the play.
    if (start->inGameMode == ::Program::InGame::InGameMode::Normal) CheckBonusMission();
    background->OnUpdate();
    if (topInfo) topInfo->OnUpdate();
}

// The ratio is sent every frame, but the band only when it changes. Hp of 30 out of a maximum of
// 120 gives 0.25, and a maximum of 0 gives 0 instead of a division by zero.
void InGameView::SetChangeHpAndMode() {
    const auto& dynamic = *dataManager->Dynamic();
    const double max = dynamic.avHpMax.Value();
    const float ratio = max > 0 ? static_cast<float>(dynamic.hp / max) : 0;
    const HpType band = HpToHpType(ratio);
    if (topInfo) {
        topInfo->ChangeHpRatio(ratio);
        // Only a gain is detected here; the loss effect is played for a miss in
        // ShowJudgedAndCombo.
        if (ratio > prevHpRatio) topInfo->PlayHpChangeFx(true);
    }
    if (band != prevHpType) {
        if (topInfo) topInfo->ChangeHpMode(band);
        front->ChangeLifeFxMode(band);
        prevHpType = band;
    }
    prevHpRatio = ratio;
}

// Lane effects are played for each judged note, but the judgement label, combo and miss sound at
// most once per frame. With a hit in lane 0 and a miss in lane 2, both lanes react, the label
// shows the miss because that lane comes later, and both the combo step and the miss sound run.
void InGameView::ShowJudgedAndCombo() {
    const auto& dynamic = *dataManager->Dynamic();
    const GameResult& result = *dataManager->Result();
    const auto total = static_cast<int64_t>(result.GetNormalValue(GameResult::NormalValueType::Score));
    // Adding 0.5 rounds to the nearest whole number, so 99.6 is shown as 100. This runs every
    // frame, even when no note was judged.
    SetScoringPlayer02(static_cast<int64_t>(result.GetNormalValue(GameResult::NormalValueType::ScoreAI) + 0.5));
    const Note* last = nullptr;
    Note::JudgeType lastJudge = Note::JudgeType::NotYet;
    bool critical = false, hit = false, miss = false, changed = false;
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        const FamilyType family = start->myPlayer->cells[lane].Family();
        for (const Ref<Note>& note : dynamic.currentFrameJudgedStaticNotes[lane]) {
            const Note::JudgedData& judged = note->JudgedRecent();
            if (judged.judge == Note::JudgeType::NotYet) continue;
            // A miss turned into another judgement shows the shield. The test stands before the
            // Ignored check, so a miss turned into Ignored shows it too. When the judgement is not
            // a start, the lane's running effects stop first.
            if (judged.judgeOriginal == Note::JudgeType::Miss && judged.JudgeChanged()) {
                if (topInfo) topInfo->PlayShieldFx();
                if (!judged.isStart) {
                    judgeLine->StopBreakEffect(lane);
                    judgeLine->StopLongPressEffect(lane);
                }
            }
            // Ignored notes leave the label, the combo and the critical flag untouched.
            if (judged.judge == Note::JudgeType::Ignored) continue;
            changed = changed || judged.JudgeChanged();
            if (judged.judge != Note::JudgeType::Miss) {
                critical = critical || judged.isCritical;
                track->PlayBreakFxOneShot(*note);
                // A long note is judged at its start and again later: the start begins the lasting
                // effect and the later judgement stops it. Other notes get a single break effect.
                if (note->Type() != Note::NoteType::LongNote) {
                    judgeLine->PlayBreakEffect(lane, family, currentFever);
                } else if (judged.isStart) {
                    judgeLine->PlayLongPressEffect(lane, currentFever);
                } else {
                    judgeLine->StopLongPressEffect(lane);
                }
                hit = true;
            } else {
                judgeLine->StopBreakEffect(lane);
                judgeLine->StopLongPressEffect(lane);
                miss = true;
            }
            last = note.Get();
            lastJudge = judged.judge;
        }
    }
    // Tied to the score added this frame and not to the notes, so points that come without a
    // judged note are shown as well.
    if (dynamic.currentFrameTotalAddScore > 0) {
        SetScoringPlayer01(total, critical, static_cast<int64_t>(dynamic.currentFrameTotalAddScore));
        // Runs on each scoring frame from the objective on: with an objective of 1000, totals of
        // 1020 and then 1040 both call it.
        if (topInfo && total >= start->myPlayer->objectiveScore) topInfo->PlayClearScoreFx(static_cast<int32_t>(total));
    }
    if (last) {
        if (hit) {
            // The number is refreshed only when it differs from the last one shown, and only in a
            // frame with a hit.
            if (dynamic.currentComboCount != lastComboCount) comboBox->ShowComboCount(dynamic.currentComboCount);
            lastComboCount = dynamic.currentComboCount;
            comboGauge->PlayFeverChargeFx(currentFever);
        }
        comboBox->ShowJudge(lastJudge, currentFever);
        comboBox->PlayNoteFx(last->Type());
        if (changed) comboBox->PlayEffectJudgeChanged();
        if (miss && sound) {
            sound->PlayMusicStutter();
            // Stopping the sound first lets misses in quick succession restart it from the
            // beginning.
            sound->Stop(SoundManager::SoundType::PlayMiss_01);
            sound->Play(SoundManager::SoundType::PlayMiss_01, false);
        }
        if (miss && topInfo) topInfo->PlayHpChangeFx(false);
    }
    // Called last, so the note that lifts the fever level is still shown with the effects of the
    // previous level.
    SetFeverGaugeUpdate();
}

void InGameView::ShowSkillActivate() {
    for (const auto& started : dataManager->Dynamic()->currentFrameStartedSkills) {
        if (!started.skill) continue;
        background->PutCellSceneIntoQueue(started.channelIndex);
        button->ShowSkillFx(started.channelIndex);
        if (!topInfo || started.channelIndex < 0 || started.channelIndex >= Note::ChannelCount) continue;
        // The cell's line is queued before the skill's description, and slots holding -1 are
        // skipped.
        for (const int message : skillMessages[started.channelIndex]) {
            if (message >= 0) topInfo->PutMessageIntoQueue(message);
        }
    }
}

// Acts only on differences from the last known state. A mission can also go back to not clear, and
// its mark is then hidden again.
void InGameView::CheckBonusMission() {
    const auto& cleared = dataManager->Result()->MissionResult().isClear;
    bool changed = false;
    for (int mission = 0; mission < 3; ++mission) {
        if (cleared[mission] == bonusMissionClear[mission]) continue;
        // Stored even without a top bar, so the same change is not found again in the next frame.
        bonusMissionClear[mission] = cleared[mission];
        changed = true;
        if (!topInfo) continue;
        if (cleared[mission]) {
            topInfo->ShowBonusMissionClear(mission);
            if (missionMessages[mission] >= 0) topInfo->PutMessageIntoQueue(missionMessages[mission]);
        } else {
            topInfo->HideBonusMissionClear(mission);
        }
    }
    // The test of changed keeps the all-clear message from being queued every frame while all
    // three stay clear.
    if (changed && topInfo && cleared[0] && cleared[1] && cleared[2]) {
        topInfo->PutMessageIntoQueue(allMissionsMessage);
        topInfo->PlayBonusMissionClearAll(true);
        topInfo->PlayBonusMissionClearAllFx(true);
    }
}

void InGameView::SetScoringPlayer02(int64_t score) {
    if (topInfo) topInfo->PlayScoring_Player02(static_cast<int32_t>(score));
}

// The note score is the sum of the frame, and one critical hit marks all of it: a critical 500 and
// a normal 300 appear as a single critical 800.
void InGameView::SetScoringPlayer01(int64_t totalScore, bool isCritical, int64_t noteScore) {
    if (!topInfo) return;
    topInfo->PlayScoring_Player01(static_cast<int32_t>(totalScore));
    if (isCritical) {
        topInfo->PlayCriticalFx();
        topInfo->PlayPointsCritical_Player01(static_cast<int32_t>(noteScore));
    } else {
        topInfo->PlayPointsNormal_Player01(static_cast<int32_t>(noteScore));
    }
}

// The level's number is used for comparison, as the background's index and as the index into the
// gauges, so the enum must stay in ascending order from 0.
void InGameView::SetFeverGaugeUpdate() {
    const auto& dynamic = *dataManager->Dynamic();
    const FeverStatus previous = currentFever;
    currentFever = dynamic.feverStatus();
    if (previous != currentFever) {
        judgeLine->ChangeFever(currentFever);
        comboGauge->UpdateFeverMode(currentFever, previous);
        if (topInfo) topInfo->ChangeFeverLevel(currentFever);
        // Only a rise brings the sound and a message. A jump from Normal straight to SuperFever
        // counts as one rise and queues only the super fever message.
        if (static_cast<int>(currentFever) > static_cast<int>(previous)) {
            background->ViewBg(static_cast<int>(currentFever), true);
            if (currentFever == FeverStatus::SuperFever) background->PutSuperFeverSceneIntoQueue();
            PlaySound(static_cast<int>(SoundManager::SoundType::Fevermode));
            if (topInfo) {
                topInfo->PutMessageIntoQueue(currentFever == FeverStatus::SuperFever ? superFeverMessage : feverMessage);
            }
        } else {
            background->ViewBg(static_cast<int>(currentFever), false);
        }
    }
    const int level = static_cast<int>(currentFever);
    // Length and gauge are read at the new level, so after a rise the bar shows progress within
    // that level: 30 out of 120 fills it to 0.25. A level of zero length shows an empty bar.
    const double length = dataManager->Static()->feverGaugeLength[level];
    const float fill = length > std::numeric_limits<double>::denorm_min()
                           ? static_cast<float>(dynamic.feverGauges[level] / length)
                           : 0.0f;
    comboGauge->UpdateFeverGauge(fill, currentFever);
}

// Needs no tests of the parts, because opened is set only after Open has found them all present.
void InGameView::OnUpdatePlayer01(float elapsedTime) {
    if (!opened) return;
    judgeLine->OnUpdate(elapsedTime);
    track->OnUpdate(elapsedTime);
    comboGauge->OnUpdate(elapsedTime);
}

}
