/*
 * Draws a cell's level badge and copies gauge, and animates the gauge while copies are gained or
 * spent. A cell's record is first flattened into ViewData, StatusOf turns that into one of four
 * states, and SetView sets every widget from the state. The two counting coroutines work by
 * changing their own ViewData a little each frame and calling SetView again, so the state can
 * change in the middle of a count. They share `effect` and `skip`, which allow one count at a
 * time.
 */
#include "features/cells/screens/views/status_view.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/text.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::CellInventory {

using Model::Service::Content::BuiltInAudio;

using Engine::Color32;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Domain::Type::CellGradeType;

REGISTER_COMPONENT(SimpleLevelView, frame, text);
REGISTER_COMPONENT(StatusView, Optional(anim), Optional(levelView), gaugeTrans, hasTrans, hasLocale, Optional(hasShadow),
                   Optional(upgradeMark), Optional(gaugeEffect), Optional(trackTrans), lockedTrackSize,
                   lockedBadgeShift, fullWidth);

void SimpleLevelView::SetView(CellGradeType gradeType, int32_t level, bool isNotFounded) {
    // A cell not found uses the Lock value as its frame index and an empty text, whatever grade
    // and level were passed.
    frame->SetIndex(isNotFounded ? static_cast<int>(CellGradeType::Lock) : static_cast<int>(gradeType));
    text->SetText(isNotFounded ? std::string() : Format("{0}", level));
}

void StatusView::OnCreate() {
    Base::OnCreate();
    KeepTemplateLayout();
}

void StatusView::KeepTemplateLayout() {
    if (templateLayoutKept) return;
    templateLayoutKept = true;
    if (trackTrans) trackSize = trackTrans->SizeDelta();
    if (levelView) badgeAt = levelView->GetTransform()->AnchoredPosition();
}

// The counts become floats so that the animations can hold values between two whole copies.
// IsDetailData stays false here, and a caller that wants it sets it afterwards.
StatusView::ViewData StatusView::CreateViewData(const CellViewData& cellViewData) {
    const CellViewShareData& share = cellViewData.Share();
    ViewData data;
    data.GradeType = share.GradeType;
    data.Level = share.Level;
    data.Count = static_cast<float>(share.Count);
    data.NeedUpgradeCount = static_cast<float>(share.NeedUpgradeCount);
    data.IsNotFounded = !share.IsOwned;
    data.IsFindable = share.IsFindable;
    data.IsMaxLevel = share.IsMaxLevel;
    data.HasData = share.HasData;
    return data;
}

// The order of the tests matters. At the highest level NeedUpgradeCount is -1, so a cell with 3
// copies would pass 3 >= -1 and count as upgradable if IsMaxLevel were not tested first. Having
// exactly the needed number is enough: 10 of 10 is Upgradable.
StatusView::Status StatusView::StatusOf(const ViewData& viewData) {
    if (viewData.IsNotFounded) return Status::NotOwned;
    if (viewData.IsMaxLevel) return Status::HasMaxCount;
    return viewData.Count >= viewData.NeedUpgradeCount ? Status::Upgradable : Status::NotUpgradable;
}

void StatusView::SetView(const ViewData& viewData) {
    // Must run before the size and position writes below, which would otherwise be taken for the
    // template's own layout.
    KeepTemplateLayout();
    if (levelView) {
        levelView->SetView(viewData.GradeType, viewData.Level, viewData.IsNotFounded);
        // A cell the player can already find needs no lock: its badge goes until it is found.
        levelView->GetNode()->SetActive(!(viewData.IsNotFounded && viewData.IsFindable));
    }
    struct Look {
        float width;
        bool upgradable;
        Color32 shadow, text;
        int minSize, maxSize;
        float x;
    };
    const Status status = StatusOf(viewData);
    // With 3 of 10 copies this is 0.3, which at a full width of 226 makes a bar of 67.8. A need of
    // zero or -1 gives 1 and avoids the division, and the clamp stops 12 of 10 from overrunning
    // the track.
    const float filled = viewData.NeedUpgradeCount > 0 ? std::clamp(viewData.Count / viewData.NeedUpgradeCount, 0.0f, 1.0f) : 1.0f;
    const Color32 mint(0, 136, 118), light(255, 255, 255, 100), dark(0, 0, 0, 100);
    Look look{};
    switch (status) {
    case Status::NotOwned: look = {0, false, dark, Color32(255, 194, 60), 32, 32, 0}; break;
    case Status::NotUpgradable: look = {fullWidth * filled, false, dark, Color32(255, 255, 255), 32, 40, 8}; break;
    case Status::Upgradable: look = {fullWidth, true, light, mint, 32, 40, 8}; break;
    case Status::HasMaxCount: look = {fullWidth, false, light, mint, 32, 38, viewData.IsDetailData ? 0.0f : 15.0f}; break;
    }
    // A template that leaves lockedTrackSize.x at zero opts out of the larger bar. The unlocked
    // case writes the kept size and place back, so a reused view loses the locked layout of the
    // cell before.
    const bool locked = status == Status::NotOwned && lockedTrackSize.x > 0;
    if (trackTrans) trackTrans->SetSizeDelta(locked ? lockedTrackSize : trackSize);
    if (levelView) levelView->GetTransform()->SetAnchoredPosition(locked ? badgeAt + lockedBadgeShift : badgeAt);
    isUpgradable = look.upgradable;
    if (hasShadow) hasShadow->SetEffectColor(look.shadow);
    if (const Handle<Engine::Text> label = hasLocale->Target()) {
        label->SetColor(look.text);
        label->SetBestFitMinSize(look.minSize);
        label->SetBestFitMaxSize(look.maxSize);
    }
    hasTrans->SetAnchoredPosition({look.x, hasTrans->AnchoredPosition().y});
    hasLocale->SetDatas(viewData.HasData);
    gaugeTrans->SetSizeDelta({look.width, gaugeTrans->SizeDelta().y});
    const bool glowing = isUpgradable || status == Status::HasMaxCount;
    if (gaugeEffect) gaugeEffect->SetActive(glowing);
    if (upgradeMark) upgradeMark->SetActive(isUpgradable);
    // The plain bar and the glow replace each other: at Upgradable and HasMaxCount the bar is
    // hidden, so its computed width is seen only for NotUpgradable.
    gaugeTrans->GetNode()->SetActive(!glowing);
}

void StatusView::PlayGaugeEffect(ViewData viewData, float playTime, float quantity, Delegate<void()> callback) {
    // The running count is removed first, so two tasks never write the same gauge; StopEffect does
    // not run the old callback. `skip` is cleared as well, or a request meant for the old count
    // would end the new one at once.
    StopEffect();
    skip = false;
    effect = CoroutineTaskManager::AddTask(CountBy(std::move(viewData), playTime, quantity, std::move(callback)));
}

void StatusView::PlayGaugeEffect(ViewData viewData, ViewData targetData, float playTime, Delegate<void()> callback) {
    StopEffect();
    skip = false;
    effect = CoroutineTaskManager::AddTask(
        CountTowards(std::move(viewData), std::move(targetData), playTime, std::move(callback)));
}

bool StatusView::SkipEffect() {
    if (!effect) return false;
    // Only leaves a request. The coroutine reads it at the top of its loop, jumps to the final
    // values and still calls back.
    skip = true;
    return true;
}

void StatusView::StopEffect() {
    CoroutineTaskManager::RemoveTask(effect);
    effect = nullptr;
}

void StatusView::Bump() {
    if (anim) anim->Play();
}

namespace {

void WriteValue(UILocale::Data& data, int index, float value) {
    // The list is filled with empty values up to `index`: writing index 1 into an empty list adds
    // two entries and sets the second. The number is written without decimals.
    if (!data.values) data.values = MakeRef<List<UILocale::Value>>();
    while (data.values->Count() <= index) data.values->Add(UILocale::Value::Empty());
    (*data.values)[index] = UILocale::Value(Format("{0:0}", value));
}

}

// The arguments are taken by value because the coroutine outlives the call that started it. From 8
// copies with quantity 5 and playTime 1, the gauge shows 10 after 0.4 seconds. A playTime of zero
// skips the loop and goes straight to the end value.
Task StatusView::CountBy(ViewData viewData, float playTime, float quantity, Delegate<void()> callback) {
    const float start = viewData.Count, end = start + quantity;
    float elapsed = 0;
    BuiltInAudio::Play(BuiltInAudio::Count_Up);
    while (elapsed < playTime) {
        if (skip) {
            skip = false;
            break;
        }
        co_await NextFrame();
        elapsed += Engine::FrameTime::Delta();
        const float current = start + std::min(elapsed / playTime, 1.0f) * quantity;
        if (current != viewData.Count) Bump();
        viewData.Count = current;
        WriteValue(viewData.HasData, 0, current);
        SetView(viewData);
    }
    // Written once more after the loop, since a skip leaves the count somewhere between start and
    // end.
    viewData.Count = end;
    WriteValue(viewData.HasData, 0, end);
    SetView(viewData);
    if (callback) callback();
    effect = nullptr;
}

// Count and need move together, as when an upgrade spends copies and raises the next price. From
// 12 of 10 to 2 of 20, halfway shows 7 of 15, so the state has gone from Upgradable to
// NotUpgradable on the way.
Task StatusView::CountTowards(ViewData viewData, ViewData targetData, float playTime, Delegate<void()> callback) {
    const float startCount = viewData.Count, startNeed = viewData.NeedUpgradeCount;
    float elapsed = 0;
    BuiltInAudio::Play(BuiltInAudio::Count_Up);
    while (elapsed < playTime) {
        if (skip) {
            skip = false;
            break;
        }
        co_await NextFrame();
        elapsed += Engine::FrameTime::Delta();
        const float rate = playTime > 0 ? std::clamp(elapsed / playTime, 0.0f, 1.0f) : 1.0f;
        const float current = startCount + (targetData.Count - startCount) * rate;
        const float need = startNeed + (targetData.NeedUpgradeCount - startNeed) * rate;
        // Bumps only when the whole number shown before the decimals changes: 7.2 to 7.8 is
        // silent, 7.8 to 8.1 bumps.
        if (std::floor(current) != std::floor(viewData.Count)) Bump();
        viewData.Count = current;
        viewData.NeedUpgradeCount = need;
        WriteValue(viewData.HasData, 0, current);
        WriteValue(viewData.HasData, 1, need);
        SetView(viewData);
    }
    // The target's own line: a level that reached the top shows its own text, not the counts.
    SetView(targetData);
    if (callback) callback();
    effect = nullptr;
}

void StatusView::OnDestroy() {
    // The count must end before the base is torn down, as its coroutine writes to this view's
    // widgets every frame.
    StopEffect();
    Base::OnDestroy();
}

}
