#include "features/ingame/screens/in_game_view.h"

#include <cmath>

#include "content/domain/code/config_code.h"
#include "content/domain/code/locale_code.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/cells/model/cell.h"
#include "features/cells/model/cell_item.h"
#include "features/ingame/screens/in_game.h"
#include "features/ingame/screens/popups/game_pop_continue.h"
#include "features/ingame/screens/popups/game_pop_intro.h"
#include "features/ingame/screens/popups/game_pop_outro.h"
#include "features/ingame/screens/popups/game_pop_pause.h"
#include "features/ingame/screens/top/game_top_info.h"
#include "features/ranking/model/rank_mode.h"
#include "features/stage/model/music.h"
#include "features/stage/model/play_rules.h"
#include "features/stage/model/stage.h"
#include "play/chart/note_datas.h"
#include "play/result/game_result.h"
#include "play/session/input_datas.h"
#include "play/session/time_controller.h"
#include "play/sound/sound_manager.h"
#include "runtime/format.h"

namespace Program::View {

using namespace Engine;
using InGame::Note;
using InGame::GameResult;

REGISTER_COMPONENT(InGameView, gameTouches, track, notes, noteTemplate, longNoteTemplate, laneFlashes, judgeText, comboText,
                   comboCaption, feverFill, feverGauge, feverText, Optional(topInfo), Optional(popIntro),
                   Optional(popPause), Optional(popClear), Optional(popFail), Optional(popContinue),
                   Optional(popRankHp), Optional(canvas_frontPop));

namespace {

constexpr float LaneWidth = 220;
constexpr float FlashSeconds = 0.12f;
constexpr float PressedGlow = 0.45f;
constexpr float JudgeSeconds = 0.5f;
/// Best first, so that the best judgement of a frame is the one shown.
constexpr std::array<Note::JudgeType, 4> Judgements{Note::JudgeType::Perfect, Note::JudgeType::Great,
                                                    Note::JudgeType::Good, Note::JudgeType::Miss};
constexpr std::array<const char*, 4> JudgeTexts{"PERFECT", "GREAT", "GOOD", "MISS"};
const std::array<Color, 4> JudgeColors{*Color::Parse("#FFC23C"), *Color::Parse("#2EC4B6"),
                                       *Color::Parse("#7B5CFF"), *Color::Parse("#9A93B8")};
/// The fever gauge's colour in each fever state.
const std::array<Color, 3> FeverColors{*Color::Parse("#FF5C8A"), *Color::Parse("#FFC23C"),
                                       *Color::Parse("#2EC4B6")};

void SetShown(const Handle<Node>& node, bool shown) {
    if (node && node->IsActiveSelf() != shown) node->SetActive(shown);
}

}

void InGameView::OnCreate() {
    Base::OnCreate();
    SetShown(noteTemplate, false);
    SetShown(longNoteTemplate, false);
    for (int lane = 0; lane < 4 && laneFlashes && lane < laneFlashes->ChildCount(); ++lane) {
        flashes[lane] = laneFlashes->Child(lane)->GetComponent<Image>();
    }
}

void InGameView::Open() {
    if (opened) return;
    opened = true;
    // Every note that a frame can show exists before the first frame, so that the play allocates no node.
    Fill(notePool, notes, noteTemplate, NotePoolSize, false);
    Fill(longNotePool, notes, longNoteTemplate, LongNotePoolSize, true);
    for (const Handle<Image>& flash : flashes) {
        if (flash) flash->SetAlpha(0);
    }
    if (judgeText) judgeText->SetText("");
    if (comboText) comboText->SetText("");
    SetShown(comboCaption ? comboCaption->GetNode() : nullptr, false);
    if (feverFill) feverFill->SetFillAmount(0);
    SetShown(feverText ? feverText->GetNode() : nullptr, false);
}

void InGameView::Close() {
    opened = false;
    gameStart = false;
    if (tutorial) tutorial->Close();
    tutorial = nullptr;
    dataManager = nullptr;
    notePool.Close();
    longNotePool.Close();
}

void InGameView::Fill(Pool& pool, const Handle<Node>& parent, const Handle<Node>& itemTemplate, int count, bool under) {
    List<Ref<PoolItem>> items;
    items.Reserve(count);
    for (int i = 0; i < count; ++i) {
        Handle<Node> node = itemTemplate->Clone(parent);
        if (under) node->SetAsFirstSibling(); // long-note bodies lie under the heads
        items.Add(MakeRef<PoolItem>(std::move(node)));
    }
    pool.Open(std::move(items), false, false);
    for (const Ref<PoolItem>& item : pool.Items()) item->Apply();
}

void InGameView::PoolItem::SetActive(bool active) { SetShown(node, active); }

void InGameView::PoolItem::Place(float x, float y, float height) {
    if (!node) return;
    const Handle<RectTransform> rect = node->GetTransform();
    rect->SetAnchoredPosition({x, y});
    if (height > 0) rect->SetSizeAlong(1, height);
}

std::pair<Vector2, Vector2> InGameView::LaneScreenArea() const {
    if (!track) return {};
    const Rect area = HitTest::ScreenRect(*track->GetTransform());
    return {area.Min(), area.Max()};
}

void InGameView::ShowFrame(const InGame::DataManager& data) {
    if (!opened) return;
    const double elapsed = data.Time()->Elapsed();
    ShowNotes(data, elapsed);
    ShowJudgement(data);
    ShowGauges(data);
    ShowTopInfo(data);
}

void InGameView::ShowNotes(const InGame::DataManager& data, double elapsed) {
    const double drop = data.Notes()->NoteDropTime();
    if (drop <= 0) return;
    const auto pixelsAt = [&](double second) { return static_cast<float>((second - elapsed) / drop * TrackHeight); };
    const auto place = [](Pool& pool, float x, float y, float height) {
        if (const Ref<PoolItem> item = pool.UseItem()) item->Place(x, y, height);
    };
    // The frame lays its notes out anew on the same objects.
    notePool.UnuseAll();
    longNotePool.UnuseAll();
    const auto& lanes = data.Notes()->CurrentFrameNotes();
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        const float x = (lane + 0.5f) * LaneWidth;
        for (const Ref<Note>& note : lanes[lane]) {
            const bool startDone = note->JudgedStart().judge != Note::JudgeType::NotYet;
            if (note->Type() == Note::NoteType::LongNote) {
                if (note->IsJudgeDone()) continue;
                // A held long note keeps its head on the line until its end arrives.
                const float bottom = startDone ? 0 : pixelsAt(note->TimeStart());
                const float top = std::min(pixelsAt(note->TimeEnd()), TrackHeight);
                if (top > bottom) place(longNotePool, x, (bottom + top) / 2, top - bottom);
                place(notePool, x, bottom, 0);
                if (top < TrackHeight) place(notePool, x, top, 0);
            } else if (!startDone) {
                place(notePool, x, pixelsAt(note->TimeStart()), 0);
            }
        }
    }
    for (const Ref<PoolItem>& item : notePool.Items()) item->Apply();
    for (const Ref<PoolItem>& item : longNotePool.Items()) item->Apply();

    // A lane glows while it is pressed and flashes when it judges a note, so that every hit is answered at once.
    const float delta = FrameTime::Delta();
    const auto& judged = data.Dynamic()->currentFrameJudgedStaticNotes;
    const auto& pressed = data.Inputs()->CurrentFrameInputResult();
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        if (!judged[lane].IsEmpty()) flashLeft[lane] = FlashSeconds;
        else flashLeft[lane] = std::max(0.0f, flashLeft[lane] - delta);
        const float glow = pressed[lane].exist ? PressedGlow : 0;
        if (flashes[lane]) flashes[lane]->SetAlpha(std::max(glow, flashLeft[lane] / FlashSeconds));
    }
}

void InGameView::ShowJudgement(const InGame::DataManager& data) {
    const GameResult& result = *data.Result();
    int shown = -1;
    for (int i = 0; i < 4; ++i) {
        const double count = result.GetJudgeValue(GameResult::JudgeValueType::JudgeCount, Judgements[i]);
        if (count > shownJudgeCounts[i] && shown < 0) shown = i;
        shownJudgeCounts[i] = count;
    }
    if (shown >= 0 && judgeText) {
        judgeText->SetText(JudgeTexts[shown]);
        judgeText->SetColor(JudgeColors[shown]);
        judgeShownFor = 0;
    }
    judgeShownFor += FrameTime::Delta();
    if (judgeText) {
        // It pops in large and settles, then fades.
        const float pop = 1 + 0.25f * std::max(0.0f, 1 - judgeShownFor / 0.08f);
        judgeText->GetNode()->GetTransform()->SetLocalScale({pop, pop, 1});
        judgeText->SetAlpha(std::clamp(1 - (judgeShownFor - JudgeSeconds) / 0.2f, 0.0f, 1.0f));
    }

    const int32_t combo = data.Dynamic()->currentComboCount;
    if (combo != shownCombo) {
        shownCombo = combo;
        if (comboText) comboText->SetText(combo >= 2 ? std::to_string(combo) : std::string());
        SetShown(comboCaption ? comboCaption->GetNode() : nullptr, combo >= 2);
    }
}

void InGameView::ShowGauges(const InGame::DataManager& data) {
    const InGame::DynamicData& dynamic = *data.Dynamic();
    const int level = std::clamp(static_cast<int>(data.Dynamic()->feverStatus()), 0, 2);
    const double length = data.Static()->feverGaugeLength[level];
    if (feverFill) {
        feverFill->SetFillAmount(length > 0 ? static_cast<float>(dynamic.feverGauges[level] / length) : 0);
        feverFill->SetColor(FeverColors[level]);
    }
    if (feverText) {
        SetShown(feverText->GetNode(), level > 0);
        if (level > 0) feverText->SetText(level == 2 ? "SUPER FEVER" : "FEVER");
    }
}

// The top bar, the panels and the lessons.

namespace {

using namespace Program::Model::Service::Content;
namespace LocaleCode = Program::Model::Domain::Code::LocaleCode;
namespace ConfigCode = Program::Model::Domain::Code::ConfigCode;
using Program::Model::Domain::Type::GameModeType;
using InGameUI::GameTopInfo;
using InGameUI::HpType;

std::string Text(Program::Model::Domain::TextId id) { return Locale::Get(id, ""); }

/// The texts that the intro and the pause panel show of the play.
struct PlayTexts {
    std::string chapter, difficult, title, musician, rankMode, rankDesc;
};

PlayTexts TextsOf(const InGame::GameStartData& startData) {
    PlayTexts texts;
    const InGame::GameStartData::PlayerInfo& player = *startData.myPlayer;
    const Ref<InGame::PlayGameInfo>& info = player.gameInfo;
    if (startData.gameMode == GameModeType::Normal && info && Stage::IsOpened()) {
        if (const Ref<Stage> stage = Stage::GetData(info->code)) {
            const int64_t lesson = Config::GetLong(ConfigCode::TUTORIAL_BASIC_TRIGGER_STAGE, -1, true);
            const auto format = info->code == lesson ? LocaleCode::TUTORIAL_INGAME_TITLE : LocaleCode::STAGE_READY_TITLE;
            texts.chapter = Format(Text(format), stage->ChapterId());
        }
    }
    const bool ranked = startData.inGameMode == InGame::InGameMode::RankHp ||
                        startData.inGameMode == InGame::InGameMode::RankScore ||
                        startData.inGameMode == InGame::InGameMode::RankChange ||
                        startData.inGameMode == InGame::InGameMode::RankLucky;
    if ((startData.gameMode == GameModeType::Rank || startData.gameMode == GameModeType::Radadudir) && ranked) {
        const auto mode = static_cast<Program::Model::Domain::Type::RankModeType>(
            static_cast<int>(startData.inGameMode) - static_cast<int>(InGame::InGameMode::RankHp));
        texts.rankMode = Text(RankModeBalance::GetModeNameLocale(mode));
        texts.rankDesc = Text(RankModeBalance::GetModeDescLocale(mode));
    }
    static constexpr std::array<Program::Model::Domain::TextId, 3> difficulties{
        LocaleCode::STAGE_BTN_EASY, LocaleCode::STAGE_BTN_NORMAL, LocaleCode::STAGE_BTN_HARD};
    const int difficult = info ? info->musicDifficult : -1;
    if (difficult >= 0 && difficult < 3) texts.difficult = Text(difficulties[difficult]);
    if (const Ref<Music> music = Music::IsOpened() ? Music::GetData(player.musicCode) : nullptr) {
        texts.title = Text(music->TitleLocale());
        texts.musician = Text(music->ArtistLocale());
    }
    return texts;
}

std::string CellName(const InGame::PlayCell& cell) {
    const Ref<CellItem> item = CellItem::IsOpened() ? CellItem::GetData(cell.code) : nullptr;
    return item && item->Cell() ? Text(item->Cell()->NameCode()) : std::string();
}

}

float InGameView::PlayAreaHeight() const { return GetTransform()->Size().y; }

void InGameView::OpenPanels(const InGame::GameStartData& startData, Ref<InGame::DataManager> data) {
    dataManager = std::move(data);
    gameStart = false;
    prevHpType = static_cast<int>(HpType::Zero);
    prevHpRatio = 1;
    currentFever = InGame::FeverStatus::Normal;
    const PlayTexts texts = TextsOf(startData);
    const InGame::GameResult& result = *dataManager->Result();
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
            missions.exists[i] = mission && mission->AssetModel();
            if (missions.exists[i]) missions.icon[i] = mission->AssetModel()->iconType;
            missions.isClear[i] = result.MissionResult().alreadyClear[i];
        }
        topInfo->Open(startData.myPlayer->vfx, startData.gameMode, missions, startData.myNickName,
                      startData.matchNickName, {self, [self] {
                          if (self->popPause && self->gameStart) self->popPause->ViewPopup(true);
                          self->DoEvent(Event::OnPauseClick);
                      }},
                      raise(Event::OnHpToScoreDone));
        topInfo->ChangeHpRatio(1);
        topInfo->ChangeHpMode(HpType::Full);
        PrepareMessages(startData);
    }
    if (popIntro) {
        popIntro->Open(startData.inGameMode, texts.chapter, texts.difficult, texts.title, texts.musician,
                       texts.rankMode, texts.rankDesc, {self, [self] {
                           self->gameStart = true;
                           self->DoEvent(Event::OnIntroDone);
                       }});
    }
    if (popPause) {
        popPause->Open(texts.chapter, texts.difficult, texts.title, texts.musician, raise(Event::OnResumeClick),
                       raise(Event::OnStopClick), raise(Event::OnRetryClick));
    }
    if (popClear) popClear->Open(raise(Event::OnOutroDone));
    if (popFail) popFail->Open(raise(Event::OnOutroDone));
    if (popContinue) popContinue->Open(dataManager, raise(Event::OnReviveClick), raise(Event::OnReviveCancelClick));
    if (popRankHp) popRankHp->Open("", "");
    bonusMissionClear = result.MissionResult().isClear;
    if (topInfo && bonusMissionClear[0] && bonusMissionClear[1] && bonusMissionClear[2]) {
        topInfo->PlayBonusMissionClearAll(true);
    }
}

void InGameView::PrepareMessages(const InGame::GameStartData& startData) {
    // Every message the play can show is made now, glyphs and all, so that no frame of the play makes one.
    feverMessage = topInfo->PrepareMessage(Text(LocaleCode::SYSTEM_INGAME_MSG_FEVER));
    superFeverMessage = topInfo->PrepareMessage(Text(LocaleCode::SYSTEM_INGAME_MSG_SUPERFEVER));
    for (int lane = 0; lane < 4; ++lane) {
        const InGame::PlayCell& cell = startData.myPlayer->Cell(lane);
        skillMessages[lane] = {-1, -1};
        if (!cell.skill) continue;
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

void InGameView::PlayTutorial(InGame::TutorialCode code) {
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

void InGameView::PlayIntro() {
    if (popIntro) {
        popIntro->PlayIntro();
        return;
    }
    // A screen without an intro starts at once.
    gameStart = true;
    DoEvent(Event::OnIntroDone);
}

void InGameView::ActivePopPause() {
    if (popPause) popPause->ViewPopup(true);
}

void InGameView::ActivePopRevive() {
    if (popContinue) popContinue->Activate();
}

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

void InGameView::PlayOutro(InGame::ResultType resultStatus) {
    if (popRankHp) popRankHp->SetShown(false);
    if (resultStatus == InGame::ResultType::Success && popClear) return popClear->PlayOutro();
    if (resultStatus != InGame::ResultType::Success && popFail) return popFail->PlayOutro();
    DoEvent(Event::OnOutroDone);
}

void InGameView::ShowTopInfo(const InGame::DataManager& data) {
    if (!topInfo) return;
    const InGame::DynamicData& dynamic = *data.Dynamic();
    const GameResult& result = *data.Result();

    const double hpMax = dynamic.avHpMax.Value();
    const float ratio = hpMax > 0 ? static_cast<float>(dynamic.hp / hpMax) : 0;
    const HpType band = GameTopInfo::HpToHpType(ratio);
    topInfo->ChangeHpRatio(ratio);
    if (ratio > prevHpRatio) topInfo->PlayHpChangeFx(true);
    if (static_cast<int>(band) != prevHpType) {
        topInfo->ChangeHpMode(band);
        prevHpType = static_cast<int>(band);
    }
    prevHpRatio = ratio;

    const auto total = static_cast<int32_t>(result.GetNormalValue(GameResult::NormalValueType::Score));
    topInfo->PlayScoring_Player02(static_cast<int32_t>(result.GetNormalValue(GameResult::NormalValueType::ScoreAI) + 0.5));
    bool critical = false, missed = false;
    for (const auto& lane : dynamic.currentFrameJudgedStaticNotes) {
        for (const Ref<Note>& note : lane) {
            const InGame::NoteJudgedData& judged = note->JudgedRecent();
            if (judged.judge == Note::JudgeType::NotYet) continue;
            if (judged.judgeOriginal == Note::JudgeType::Miss && judged.JudgeChanged()) topInfo->PlayShieldFx();
            if (judged.judge == Note::JudgeType::Ignored) continue;
            if (judged.judge == Note::JudgeType::Miss) missed = true;
            else critical = critical || judged.isCritical;
        }
    }
    if (dynamic.currentFrameTotalAddScore > 0) {
        topInfo->PlayScoring_Player01(total);
        const auto points = static_cast<int32_t>(dynamic.currentFrameTotalAddScore);
        if (critical) {
            topInfo->PlayCriticalFx();
            topInfo->PlayPointsCritical_Player01(points);
        } else {
            topInfo->PlayPointsNormal_Player01(points);
        }
        if (total >= data.StartData()->myPlayer->objectiveScore) topInfo->PlayClearScoreFx(total);
    }
    if (missed) topInfo->PlayHpChangeFx(false);

    const InGame::FeverStatus previous = currentFever;
    currentFever = dynamic.feverStatus();
    if (currentFever != previous) {
        topInfo->ChangeFeverLevel(currentFever);
        if (currentFever > previous) {
            if (const Ref<InGame::SoundManager> sound = Presents::InGame::Sound()) {
                sound->Play(InGame::SoundManager::SoundType::Fevermode, false);
            }
            topInfo->PutMessageIntoQueue(currentFever == InGame::FeverStatus::SuperFever ? superFeverMessage
                                                                                         : feverMessage);
        }
    }

    for (const InGame::DynamicData::ActiveSkill& started : dynamic.currentFrameStartedSkills) {
        if (!started.skill || started.channelIndex < 0 || started.channelIndex >= 4) continue;
        topInfo->PutMessageIntoQueue(skillMessages[started.channelIndex][0]);
        topInfo->PutMessageIntoQueue(skillMessages[started.channelIndex][1]);
    }

    if (data.StartData()->inGameMode == InGame::InGameMode::Normal) {
        const auto& clear = result.MissionResult().isClear;
        bool changed = false;
        for (int i = 0; i < 3; ++i) {
            if (clear[i] == bonusMissionClear[i]) continue;
            bonusMissionClear[i] = clear[i];
            changed = true;
            if (clear[i]) {
                topInfo->ShowBonusMissionClear(i);
                topInfo->PutMessageIntoQueue(missionMessages[i]);
            } else {
                topInfo->HideBonusMissionClear(i);
            }
        }
        if (changed && clear[0] && clear[1] && clear[2]) {
            topInfo->PutMessageIntoQueue(allMissionsMessage);
            topInfo->PlayBonusMissionClearAll(true);
            topInfo->PlayBonusMissionClearAllFx(true);
        }
    }
    topInfo->OnUpdate();
}

}
