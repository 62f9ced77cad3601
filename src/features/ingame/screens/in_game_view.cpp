#include "features/ingame/screens/in_game_view.h"

#include <cmath>

#include "engine/scene/frame_time.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "play/chart/note_datas.h"
#include "play/result/game_result.h"
#include "play/session/input_datas.h"
#include "play/session/time_controller.h"
#include "runtime/format.h"

namespace Program::View {

using namespace Engine;
using InGame::Note;
using InGame::GameResult;

REGISTER_COMPONENT(InGameView, gameTouches, track, notes, noteTemplate, longNoteTemplate, laneFlashes, judgeText, comboText,
                   comboCaption, scoreText, hpFill, feverFill, feverGauge, feverText, banner);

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
    if (scoreText) scoreText->SetText("0");
    if (hpFill) hpFill->SetFillAmount(1);
    if (feverFill) feverFill->SetFillAmount(0);
    SetShown(feverText ? feverText->GetNode() : nullptr, false);
}

void InGameView::Close() {
    opened = false;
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

void InGameView::SetBanner(const std::string& text) {
    if (!banner) return;
    banner->SetText(text);
    SetShown(banner->GetNode(), !text.empty());
}

void InGameView::ShowFrame(const InGame::DataManager& data) {
    if (!opened) return;
    const double elapsed = data.Time()->Elapsed();
    ShowNotes(data, elapsed);
    ShowJudgement(data);
    ShowGauges(data);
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
    const int64_t score = std::llround(result.GetNormalValue(GameResult::NormalValueType::Score));
    if (score != shownScore) {
        shownScore = score;
        if (scoreText) scoreText->SetText(Format("{0:N0}", score));
    }
}

void InGameView::ShowGauges(const InGame::DataManager& data) {
    const InGame::DynamicData& dynamic = *data.Dynamic();
    const double hpMax = dynamic.avHpMax.Value();
    if (hpFill) hpFill->SetFillAmount(hpMax > 0 ? static_cast<float>(dynamic.hp / hpMax) : 0);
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

}
