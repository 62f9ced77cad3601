/*
 * Draws a cell's card and runs its gauge as a coroutine. SetView ends a running gauge before it
 * takes new data, and PlayGauge climbs from the count in that data. While gaugeTask is set,
 * RefreshStatus leaves the fill to the coroutine, so the end of a run, a skip and destruction each
 * clear the handle.
 */
#include "features/cells/screens/reveal/reveal_sticker_view.h"

#include "engine/scene/frame_time.h"
#include "engine/ui/image.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "widgets/common/cdn/cdn_sprite_component.h"

namespace Program::View::Content::ObtainingItem {

using Extension::Lumo3D::CoroutineTaskManager;

REGISTER_COMPONENT(RevealStickerView, picture, frame, gaugeFill, hasText, Optional(newMark), Optional(bonusMark),
                   gradeColors);

void RevealStickerView::SetView(const Ref<CellViewData>& value) {
    // Must come before the data changes, since the skipped gauge's final fill is worked out from
    // the old card's material.
    SkipGauge();
    data = value;
    if (!data) return;
    if (data->icon) picture->Set(data->icon);
    const int grade = static_cast<int>(data->grade);
    if (!gradeColors.IsEmpty()) frame->SetColor(gradeColors[std::min(grade, gradeColors.Count() - 1)]);
    if (newMark) newMark->SetActive(data->isNew);
    if (bonusMark) bonusMark->SetActive(data->special == Model::Domain::Type::CellSpecialType::Bonus);
    RefreshStatus();
}

void RevealStickerView::RefreshStatus() {
    if (!data) return;
    hasText->SetDatas(data->hasData);
    // A running gauge reaches the new count by itself.
    if (!gaugeTask) gaugeFill->SetFillAmount(Fill(static_cast<float>(data->count)));
}

float RevealStickerView::Fill(float count) const {
    if (!data || data->isMaxLevel) return 1;
    // With a material of 10, a count of 4 fills 0.4 and a count of 12 is held at 1. A material of
    // zero counts as full and is never divided by.
    return data->material > 0 ? std::clamp(count / static_cast<float>(data->material), 0.0f, 1.0f) : 1;
}

void RevealStickerView::PlayGauge(int32_t quantity, float playTime) {
    if (!data) return;
    SkipGauge();
    gaugeTarget = static_cast<float>(data->count + quantity);
    gaugeTask = CoroutineTaskManager::AddTask(GaugeTask(static_cast<float>(data->count), gaugeTarget, playTime));
}

Task RevealStickerView::GaugeTask(float from, float to, float playTime) {
    // A playTime of zero or less skips the loop, and with it the division, and goes straight to
    // the final fill.
    for (float elapsed = 0; elapsed < playTime; elapsed += Engine::FrameTime::Delta()) {
        gaugeFill->SetFillAmount(Fill(from + (to - from) * elapsed / playTime));
        co_await NextFrame();
    }
    gaugeFill->SetFillAmount(Fill(to));
    gaugeTask = {};
}

void RevealStickerView::SkipGauge() {
    if (!gaugeTask) return;
    CoroutineTaskManager::RemoveTask(gaugeTask);
    gaugeTask = {};
    gaugeFill->SetFillAmount(Fill(gaugeTarget));
}

void RevealStickerView::OnDestroy() {
    if (gaugeTask) CoroutineTaskManager::RemoveTask(gaugeTask);
    gaugeTask = {};
    Base::OnDestroy();
}

}
