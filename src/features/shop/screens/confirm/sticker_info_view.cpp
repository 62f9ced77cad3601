/*
 * Fills a sticker offer from its view data and, after a purchase, runs two tasks side by side:
 * Pulse replays the sticker's clip, while Gauge waits for the status view to finish and then calls
 * back. Both take their timing from PulseStep, so clip and gauge keep the same pace. A skip stops
 * the pulse but leaves the gauge task alive to deliver its callback.
 */
#include "features/shop/screens/confirm/sticker_info_view.h"

#include <algorithm>

#include "engine/animation/clip_player.h"
#include "engine/ui/controls/button.h"
#include "features/cells/screens/views/cell_sticker_view.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "view/numbers/number_box_nuvo.h"

namespace Program::View::Content::Shop {

using CellInventory::StatusView;

REGISTER_COMPONENT(StickerInfoView, sticker, anim, quantityBox, locale);

namespace {

// In seconds: five copies restart the clip every 0.07, 0.35 in total, and the tail gives the last
// pulse 0.33 more before the stop.
constexpr float PulseStep = 0.07f, PulseTail = 0.33f;

}

void StickerInfoView::OnCreate() {
    BaseView::OnCreate();
    sticker->BindEvent(CellInventory::CellStickerView::Event::Touch, {this, [this] { DoEvent(Event::Touch_Sticker); }});
}

void StickerInfoView::OnDestroy() {
    StopPulse();
    CoroutineTaskManager::RemoveTask(gaugeEffect);
    BaseView::OnDestroy();
}

void StickerInfoView::OnDisable() { SkipEffect(); }

void StickerInfoView::SetView(const Ref<ViewData>& data) {
    if (!data) return;
    if (data->CellViewData) sticker->SetView(*data->CellViewData);
    quantityBox->SetSelectedSign(0);
    // Clamped before the cast, since -1 as an unsigned number would read 4294967295.
    quantityBox->SetValue(static_cast<uint32_t>(std::max(data->Quantity, 0)));
    locale->SetDatas(data->LocaleData);
}

void StickerInfoView::PlayEffect(StatusView::ViewData statusViewData, int32_t quantity, Delegate<void()> callback) {
    StopPulse();
    stickerEffect = CoroutineTaskManager::AddTask(Pulse(quantity));
    // The earlier gauge task goes first, because two of them would share the one gaugeDone flag.
    CoroutineTaskManager::RemoveTask(gaugeEffect);
    gaugeEffect = CoroutineTaskManager::AddTask(Gauge(std::move(statusViewData), quantity, std::move(callback)));
}

void StickerInfoView::SkipEffect() {
    StopPulse();
    if (gaugeEffect && sticker->StatusView()) sticker->StatusView()->SkipEffect();
}

void StickerInfoView::StopPulse() {
    CoroutineTaskManager::RemoveTask(stickerEffect);
    if (anim) anim->Stop();
}

Task StickerInfoView::Pulse(int32_t quantity) {
    for (int32_t i = 0; i < quantity; ++i) {
        anim->Rewind();
        anim->Play();
        co_await Seconds(PulseStep);
    }
    co_await Seconds(PulseTail);
    anim->Stop();
}

Task StickerInfoView::Gauge(StatusView::ViewData statusViewData, int32_t quantity, Delegate<void()> callback) {
    gaugeDone = false;
    const Handle<StatusView> status = sticker->StatusView();
    if (status) {
        // The wait below also ends when the status view goes away, so the callback still runs.
        status->PlayGaugeEffect(std::move(statusViewData), static_cast<float>(quantity) * PulseStep,
                                static_cast<float>(quantity), {this, [this] { gaugeDone = true; }});
        while (!gaugeDone && status) co_await NextFrame();
    }
    callback.CallIfSet();
}

}
