#include "features/ingame/screens/in_game_view.h"

#include <cmath>

#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/cells/model/cell.h"
#include "play/result/game_result.h"
#include "play/session/input_datas.h"
#include "play/session/time_controller.h"
#include "play/sound/sound_manager.h"
#include "runtime/format.h"

namespace Program::View {

using namespace Engine;
using namespace Content::InGame;
using Program::InGame::GameResult;
using Program::InGame::Note;
using Program::InGame::SoundManager;
using FamilyType = Model::Domain::Type::FamilyType;
using CellGradeType = Model::Domain::Type::CellGradeType;

REGISTER_COMPONENT(InGameView, Optional(canvasTransform), gameTouches, background, contents, judgeLine, track,
                   comboBox, comboGauge, interactable, button, front, Optional(scoreText), Optional(hpFill),
                   Optional(banner));

namespace {

void SetShown(const Handle<Node>& node, bool shown) {
    if (node && node->IsActiveSelf() != shown) node->SetActive(shown);
}

}

void InGameView::OnCreate() {
    Base::OnCreate();
    if (!canvasTransform) canvasTransform = GetTransform();
}

void InGameView::Open(const Ref<::Program::InGame::GameStartData>& startData,
                      Ref<::Program::InGame::DataManager> data, Delegate<void()> onOpenComplete) {
    if (!gameTouches || !background || !judgeLine || !track || !comboBox || !comboGauge || !button || !front ||
        !startData || !data) {
        return;
    }
    // TODO(play panels): the top bar, the intro, pause, clear, fail, revive and HP-to-score panels open here with the
    // chapter, difficulty, song and rank-mode texts
    start = startData;
    const auto& player = *startData->myPlayer;
    std::array<CdnSpriteRef, 4> portraits{};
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
    prevHpType = HpType::Zero;
    prevHpRatio = 1;
    currentFever = FeverStatus::Normal;
    lastComboCount = 0;
    shownScore = -1;
    const bool vfx = player.vfx;
    background->Open(portraits);
    button->Open(vfx, portraits, families, grades, std::move(onOpenComplete));
    front->Open();
    dataManager = std::move(data);
    judgeLine->Open(vfx);
    track->Open(dataManager);
    comboBox->Open(vfx);
    comboGauge->Open(vfx);
    bonusMissionClear = dataManager->Result()->MissionResult().isClear;
    if (scoreText) scoreText->SetText("0");
    opened = true;
}

void InGameView::Close() {
    opened = false;
    dataManager = nullptr;
    start = nullptr;
    sound = nullptr;
    if (background) background->Close();
    if (judgeLine) judgeLine->Close();
    if (track) track->Close();
    if (comboBox) comboBox->Close();
    if (comboGauge) comboGauge->Close();
    if (button) button->Close();
    if (front) front->Close();
}

void InGameView::Init() {
    if (background) background->ViewBg(0, false);
    SetHpRatio(HpType::Full, 1);
}

void InGameView::SetHpRatio(HpType, float ratio) {
    // TODO(top info): the top bar's HP gauge and band; until then our own bar
    if (hpFill) hpFill->SetFillAmount(ratio);
}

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
    screenAspectRatio = screenResolution.y > 0 ? screenResolution.x / screenResolution.y : 0;
    const float ratio = Screen::Width() > 0 ? static_cast<float>(Screen::Height()) / Screen::Width() : 0;
    const float height = static_cast<float>(PlayAreaHeight(screenResolution, ratio));
    if (contents) contents->SetSizeAlong(1, height);
    if (interactable) interactable->SetSizeAlong(1, height);
}

std::pair<Vector2, Vector2> InGameView::LaneScreenArea() const {
    if (!track) return {};
    const Rect area = HitTest::ScreenRect(*track->GetTransform());
    return {area.Min(), area.Max()};
}

void InGameView::SetBanner(const std::string& text) {
    if (!banner) return;
    banner->SetText(text);
    SetShown(banner->GetNode(), !text.empty());
}

void InGameView::PlaySound(int type) {
    if (sound) sound->Play(static_cast<SoundManager::SoundType>(type), false);
}

void InGameView::OnUpdate() {
    if (!opened || !dataManager) return;
    const auto& inputs = dataManager->Inputs()->CurrentFrameInputs();
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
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
    if (start->inGameMode == ::Program::InGame::InGameMode::Normal) CheckBonusMission();
    background->OnUpdate();
}

void InGameView::SetChangeHpAndMode() {
    const auto& dynamic = *dataManager->Dynamic();
    const double max = dynamic.avHpMax.Value();
    const float ratio = max > 0 ? static_cast<float>(dynamic.hp / max) : 0;
    const HpType band = HpToHpType(ratio);
    if (hpFill) hpFill->SetFillAmount(ratio);
    if (band != prevHpType) {
        front->ChangeLifeFxMode(band);
        prevHpType = band;
    }
    prevHpRatio = ratio;
}

void InGameView::ShowJudgedAndCombo() {
    const auto& dynamic = *dataManager->Dynamic();
    const GameResult& result = *dataManager->Result();
    const auto total = static_cast<int64_t>(result.GetNormalValue(GameResult::NormalValueType::Score));
    const Note* last = nullptr;
    Note::JudgeType lastJudge = Note::JudgeType::NotYet;
    bool critical = false, hit = false, miss = false, changed = false;
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        const FamilyType family = start->myPlayer->cells[lane].Family();
        for (const Ref<Note>& note : dynamic.currentFrameJudgedStaticNotes[lane]) {
            const Note::JudgedData& judged = note->JudgedRecent();
            if (judged.judge == Note::JudgeType::NotYet) continue;
            if (judged.judgeOriginal == Note::JudgeType::Miss && judged.JudgeChanged()) {
                // TODO(top info): the shield's burst
                if (!judged.isStart) {
                    judgeLine->StopBreakEffect(lane);
                    judgeLine->StopLongPressEffect(lane);
                }
            }
            if (judged.judge == Note::JudgeType::Ignored) continue;
            changed = changed || judged.JudgeChanged();
            if (judged.judge != Note::JudgeType::Miss) {
                critical = critical || judged.isCritical;
                track->PlayBreakFxOneShot(*note);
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
    if (dynamic.currentFrameTotalAddScore > 0) {
        SetScoringPlayer01(total, critical, static_cast<int64_t>(dynamic.currentFrameTotalAddScore));
        // TODO(top info): the burst when the score passes the stage's objective
    }
    if (last) {
        if (hit) {
            if (dynamic.currentComboCount != lastComboCount) comboBox->ShowComboCount(dynamic.currentComboCount);
            lastComboCount = dynamic.currentComboCount;
            comboGauge->PlayFeverChargeFx(currentFever);
        }
        comboBox->ShowJudge(lastJudge, currentFever);
        comboBox->PlayNoteFx(last->Type());
        if (changed) comboBox->PlayEffectJudgeChanged();
        if (miss && sound) {
            sound->PlayMusicStutter();
            sound->Stop(SoundManager::SoundType::PlayMiss_01);
            sound->Play(SoundManager::SoundType::PlayMiss_01, false);
        }
    }
    SetFeverGaugeUpdate();
}

void InGameView::ShowSkillActivate() {
    for (const auto& started : dataManager->Dynamic()->currentFrameStartedSkills) {
        if (!started.skill) continue;
        background->PutCellSceneIntoQueue(started.channelIndex);
        button->ShowSkillFx(started.channelIndex);
        // TODO(top info): the skill's name and its cell's in the message line
    }
}

void InGameView::CheckBonusMission() {
    const auto& cleared = dataManager->Result()->MissionResult().isClear;
    bool changed = false;
    for (int mission = 0; mission < 3; ++mission) {
        if (cleared[mission] == bonusMissionClear[mission]) continue;
        bonusMissionClear[mission] = cleared[mission];
        changed = true;
        // TODO(top info): show or hide the mission's clear mark, and queue its message when it clears
    }
    if (changed && cleared[0] && cleared[1] && cleared[2]) {
        // TODO(top info): the all-missions message and burst
    }
}

void InGameView::SetScoringPlayer02(int64_t) {
    // TODO(top info): the opponent's score
}

void InGameView::SetScoringPlayer01(int64_t totalScore, bool, int64_t) {
    // TODO(top info): the score's count-up and the points of the frame; until then our own score
    if (scoreText && totalScore != shownScore) {
        shownScore = totalScore;
        scoreText->SetText(Format("{0:N0}", totalScore));
    }
}

void InGameView::SetFeverGaugeUpdate() {
    const auto& dynamic = *dataManager->Dynamic();
    const FeverStatus previous = currentFever;
    currentFever = dynamic.feverStatus();
    if (previous != currentFever) {
        judgeLine->ChangeFever(currentFever);
        comboGauge->UpdateFeverMode(currentFever, previous);
        // TODO(top info): the fever level on the top bar, and the fever messages
        if (static_cast<int>(currentFever) > static_cast<int>(previous)) {
            background->ViewBg(static_cast<int>(currentFever), true);
            if (currentFever == FeverStatus::SuperFever) background->PutSuperFeverSceneIntoQueue();
            PlaySound(static_cast<int>(SoundManager::SoundType::Fevermode));
        } else {
            background->ViewBg(static_cast<int>(currentFever), false);
        }
    }
    const int level = static_cast<int>(currentFever);
    const double length = dataManager->Static()->feverGaugeLength[level];
    const float fill = length > std::numeric_limits<double>::denorm_min()
                           ? static_cast<float>(dynamic.feverGauges[level] / length)
                           : 0.0f;
    comboGauge->UpdateFeverGauge(fill, currentFever);
}

void InGameView::OnUpdatePlayer01(float elapsedTime) {
    if (!opened) return;
    judgeLine->OnUpdate(elapsedTime);
    track->OnUpdate(elapsedTime);
    comboGauge->OnUpdate(elapsedTime);
}

}
