/*
 * Brings the rewards in one after another. RewardView hands one optional entry to each slot, sizes
 * the row by how many are filled, and its Direct task starts the valid slots a short gap apart.
 * Each slot with a number box then runs its own task, which waits for the slot's clip, fades the
 * number in and counts it up. The view counts as playing until the last started slot is done.
 */
#include "features/stage/screens/result/panels/reward_view.h"

#include <cmath>

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/canvas_group.h"
#include "engine/scene/rect_transform.h"
#include "features/stage/screens/result/panels/panel_tween.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "view/numbers/number_box_nuvo.h"
#include "widgets/common/cdn/cdn_sprite_component.h"

namespace Program::View::Content::StoryResult {

using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(RewardSlotView, contents, Optional(anim), Optional(cdnSprite), locale, Optional(box),
                   Optional(groupBox));
REGISTER_COMPONENT(RewardView, layout, slots, fx_Open, get, label);

namespace {

constexpr float NumberFadeSeconds = 0.125f, CountSeconds = 0.35f, SlotGap = 0.075f, ThreeSlotScale = 0.9f;

}

void RewardSlotView::OnCreate() {
    Base::OnCreate();
    contents->SetActive(false);
    // The box is optional, as a slot may show a reward without a quantity; with one, the number
    // starts at 0 and, given a group, invisible.
    if (box) {
        box->SetSelectedSign(0);
        box->SetValue(0);
        if (groupBox) groupBox->SetAlpha(0);
    }
}

void RewardSlotView::OnDestroy() {
    CoroutineTaskManager::RemoveTask(direct);
    contents = {};
    anim = {};
    cdnSprite = {};
    locale = {};
    box = {};
    groupBox = {};
    Base::OnDestroy();
}

void RewardSlotView::SetView(const std::optional<ViewData>& data) {
    valid = data.has_value();
    GetNode()->SetActive(valid);
    if (!valid) return;
    // Without a new picture the component keeps the one it had.
    if (cdnSprite && data->CdnSprite) cdnSprite->Set(data->CdnSprite);
    value = data->Value;
    locale->SetDatas(data->Locale);
}

uint32_t RewardSlotView::ShownValue() const { return box ? box->Value() : value; }

void RewardSlotView::Play() {
    CoroutineTaskManager::RemoveTask(direct);
    contents->SetActive(true);
    // Only the count needs a task. A slot without a box is done at once, and its IsPlaying stays
    // false.
    if (box) direct = CoroutineTaskManager::AddTask(Direct());
}

Task RewardSlotView::Direct() {
    co_await WaitClip(anim);
    BuiltInAudio::Play(BuiltInAudio::Increase_Gold);
    co_await TweenAlpha(groupBox, 0, 1, NumberFadeSeconds);
    float elapsed = 0;
    while (elapsed < CountSeconds) {
        // Rounding up makes small amounts move early: for 5 at half the time, 2.5 shows as 3.
        box->SetValue(static_cast<uint32_t>(std::ceil(Rate(elapsed, CountSeconds) * static_cast<float>(value))));
        co_await NextFrame();
        elapsed += Engine::FrameTime::Delta();
    }
    // Sets the exact integer at the end, free of the rounding a large value can take as a float.
    box->SetValue(value);
    direct = nullptr;
}

void RewardView::OnCreate() {
    Base::OnCreate();
    get->SetActive(false);
    fx_Open->SetActive(false);
    label->GetNode()->SetActive(false);
}

void RewardView::OnDestroy() {
    CoroutineTaskManager::RemoveTask(direct);
    slots.Clear();
    layout = {};
    fx_Open = {};
    get = {};
    label = {};
    Base::OnDestroy();
}

void RewardView::SetView(const ViewData& data) {
    // Fewer than three entries leave the view as it was; past this check, reading entry 0 below is
    // within range.
    if (data.Datas.Count() < 3) return;
    int validCount = 0;
    for (int i = 0; i < slots.Count(); ++i) {
        if (!slots[i] || i >= data.Datas.Count()) return;
        slots[i]->SetView(data.Datas[i]);
        if (slots[i]->Valid()) ++validCount;
    }
    // Entry 0 is the pack, so its absence is what later brings up the notice.
    fullPack = !data.Datas[0].has_value();
    // Two filled slots keep the full size of 1; three shrink the row to 0.9.
    const float scale = validCount < 3 ? 1.0f : ThreeSlotScale;
    layout->SetLocalScale({scale, scale, 1});
    label->SetDatas(data.Locale);
}

void RewardView::Play() {
    if (!GetNode()->IsActiveSelf()) GetNode()->SetActive(true);
    CoroutineTaskManager::RemoveTask(direct);
    direct = CoroutineTaskManager::AddTask(Direct());
}

Task RewardView::Direct() {
    get->SetActive(true);
    fx_Open->SetActive(true);
    Handle<RewardSlotView> last;
    for (const Handle<RewardSlotView>& slot : slots) {
        if (!slot || !slot->Valid()) continue;
        slot->Play();
        last = slot;
        // The gap also follows the last slot: three slots start at about 0, 0.075 and 0.15
        // seconds, and the notice is decided at about 0.225.
        co_await Seconds(SlotGap);
    }
    // Set both ways, so a notice left from an earlier run is hidden when there is a pack.
    label->GetNode()->SetActive(fullPack);
    while (last && last->IsPlaying()) co_await NextFrame();
    direct = nullptr;
}

}
