/*
 * Runs a row of box slots, each with a state, a time or a price, and an arrival flight. ParcelView
 * finds a slot by index and tells it what to show. Starting, finishing or opening one box also
 * refreshes the others through SetPriceOrTime, because an unpacking box changes whether they show
 * a price or a time. SetView keeps a newly won box hidden and flags it, and PlayGetEvents later
 * flies the flagged boxes in, so SetView has to come first.
 */
#include "features/stage/screens/views/parcel_view.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/player/model/boxes/parcel_box_item.h"
#include "foundation/animation/animation_control.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/utility/view_utility.h"
#include "widgets/toolkit/indexed/indexable_ui_component.h"

namespace Program::View::Content::StickerPack {

using Model::Service::Content::BuiltInAudio;
using ::Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Content::ParcelBoxItem;
namespace LumoExtension = ::Extension::Lumo3D::LumoExtension;

REGISTER_COMPONENT(ParcelSlotView, indexableState, button, image, targetTrans, Optional(targetAnim), Optional(fx_Get),
                   chapterTexts, buttonLabel, buttonPrice, timeText, Optional(timeAnim));
REGISTER_COMPONENT(ParcelView, slotList);

namespace {
constexpr const char* SlotIn = "Icon_Chapter_Slot_In";
constexpr const char* SlotEnter = "Icon_Chapter_Slot_Enter";
/// How far above its slot a won box appears, in design units.
constexpr float ArrivalHeight = 420;
}

void ParcelSlotView::OnCreate() {
    Base::OnCreate();
    if (button) {
        button->OnClick().Add({this, [this] {
            BuiltInAudio::Play(BuiltInAudio::NormalButton);
            DoEvent(Event::Touch);
        }});
    }
    if (fx_Get) fx_Get->SetActive(false);
}

// GetEvent turns the arrival effect on and leaves it on, so it is switched off here to keep it
// from showing when the slot is next enabled.
void ParcelSlotView::OnDisable() {
    if (fx_Get) fx_Get->SetActive(false);
    Base::OnDisable();
}

void ParcelSlotView::OnDestroy() {
    // The flight moves targetTrans frame by frame, so it is stopped before the handles are let go.
    CoroutineTaskManager::RemoveTask(getEvent);
    getEvent = nullptr;
    RemoveEvent(Event::Touch);
    indexableState.Clear();
    chapterTexts.Clear();
    button = nullptr;
    image = nullptr;
    targetTrans = nullptr;
    Base::OnDestroy();
}

// The state's numeric value is used as the index, so the entries of each indexed component must be
// in the order of the State enum.
void ParcelSlotView::ShowState(State state) {
    for (const auto& each : indexableState) {
        if (each) each->SetIndex(static_cast<int>(state));
    }
}

void ParcelSlotView::SetView(ViewData data) {
    // A box that was just won arrives later, by its flight; until then its slot looks empty.
    if (data.HasGetEvent) data.State = State::Empty;
    // Set before SetTime below, because ShowTimeText chooses where the text goes by currentState.
    currentState = data.State;
    ShowState(data.State);
    lockMinutes = data.LockMinutes;
    hasGetEvent = data.HasGetEvent;
    if (image && data.CdnSprite) image->Set(data.CdnSprite);
    SetTimerAccel(data.BuffAccelValue);
    // The argument's type picks the overload: a moment to count down to for an unpacking box, a
    // length in minutes for any other.
    if (currentState == State::Unpacking) {
        SetTime(data.AvailableAt);
    } else {
        SetTime(data.LockMinutes);
    }
    if (targetTrans) targetTrans->GetNode()->SetActive(data.State != State::Empty);
    for (const auto& text : chapterTexts) {
        if (text) text->SetDatas(data.LocaleChapter);
    }
}

void ParcelSlotView::SetState(State state) {
    // An unchanged state returns early, so a running timer clip is not started over. The time and
    // price texts are left to the caller.
    if (state == currentState) return;
    currentState = state;
    ShowState(state);
    if (state == State::Unpacking) {
        LumoExtension::ForcePlay(timeAnim, false);
    } else {
        LumoExtension::ForceStop(timeAnim, true);
    }
}

void ParcelSlotView::ShowTimeText(UILocale::Data text) {
    // An unpacking box shows its time on the slot; any other on its button, where the price would be.
    if (currentState == State::Unpacking) {
        if (timeText) timeText->SetDatas(std::move(text));
        return;
    }
    // The price and the label take turns on the button: showing one hides the other, and SetPrice
    // does the reverse.
    if (buttonPrice) buttonPrice->GetNode()->SetActive(false);
    if (buttonLabel) {
        buttonLabel->GetNode()->SetActive(true);
        buttonLabel->SetDatas(std::move(text));
    }
}

void ParcelSlotView::SetTime(DateTime availableAt) {
    ShowTimeText(Extensions::ParcelBoxViewUtility::LocaleTimeRemainParcelBox(availableAt).ToData());
}

void ParcelSlotView::SetTime(int32_t minutes) {
    ShowTimeText(Extensions::ParcelBoxViewUtility::LocaleTimeRemainParcelBox(minutes).ToData());
}

// Does not look at the state, unlike SetTime, so an unpacking slot can show its remaining time and
// its price together.
void ParcelSlotView::SetPrice(DateTime availableAt) {
    if (buttonLabel) buttonLabel->GetNode()->SetActive(false);
    if (!buttonPrice) return;
    buttonPrice->GetNode()->SetActive(true);
    buttonPrice->SetText(Format("{0}", ParcelBoxItem::CalculateImmediateOpenPrice(availableAt)));
}

void ParcelSlotView::SetPrice(int32_t minutes) {
    if (buttonLabel) buttonLabel->GetNode()->SetActive(false);
    if (!buttonPrice) return;
    buttonPrice->GetNode()->SetActive(true);
    buttonPrice->SetText(Format("{0}", ParcelBoxItem::CalculateImmediateOpenPrice(minutes)));
}

void ParcelSlotView::SetTimerAccel(float accel) {
    if (!timeAnim) return;
    // The bonus is added to normal speed: 0 plays at 1, and 0.5 plays at 1.5 times.
    if (const Ref<Engine::ClipState> state = timeAnim->DefaultState()) state->SetSpeed(1 + accel);
}

// A flight still under way is dropped first, so that two never move the same box.
void ParcelSlotView::PlayGetEvent(Delegate<void()> callback) {
    CoroutineTaskManager::RemoveTask(getEvent);
    getEvent = CoroutineTaskManager::AddTask(GetEvent(std::move(callback)));
}

Task ParcelSlotView::GetEvent(Delegate<void()> callback) {
    BuiltInAudio::Play(BuiltInAudio::Stage_Get_CellPack);
    if (targetTrans) {
        // The box shows above the row first, then drops into its slot.
        targetTrans->SetAnchoredPosition(Vector2(0, ArrivalHeight));
        targetTrans->GetNode()->SetActive(true);
        if (targetAnim) targetAnim->Play(SlotIn);
    }
    co_await Seconds(0.6667f);
    // Read after the wait, so the drop starts from wherever the box is by then.
    const Vector2 start = targetTrans ? targetTrans->AnchoredPosition() : Vector2();
    constexpr float MoveTime = 0.15f;
    float elapsed = 0;
    co_await NextFrame();
    // Tested again after each wait, since OnDestroy clears the handle.
    while (targetTrans) {
        elapsed += Engine::FrameTime::Delta();
        // Capped at 1 so that a long frame cannot carry the box past its slot. From a height of
        // 420, 0.05 seconds gives a rate of 1/3 and a height of 280, while 0.2 seconds gives
        // exactly 0.
        const float rate = std::min(elapsed / MoveTime, 1.0f);
        targetTrans->SetAnchoredPosition(start + (Vector2() - start) * rate);
        if (elapsed >= MoveTime) break;
        co_await NextFrame();
    }
    if (targetTrans) targetTrans->SetAnchoredPosition(Vector2());
    if (targetAnim) targetAnim->Play(SlotEnter);
    if (fx_Get) fx_Get->SetActive(true);
    co_await Seconds(0.8f);
    // The slot has counted as empty since SetView and becomes Have only after the landing.
    // Clearing hasGetEvent then keeps a later PlayGetEvents from flying the same box again.
    SetState(State::Have);
    hasGetEvent = false;
    // Cleared before the callback, so that a new flight started from there does not try to remove
    // the task that is still running it.
    getEvent = nullptr;
    if (callback) callback();
}

void ParcelView::OnCreate() {
    Base::OnCreate();
    for (int i = 0; i < slotList.Count(); ++i) {
        if (slotList[i]) slotList[i]->BindEvent(ParcelSlotView::Event::Touch, {this, [this, i] { DoEvent(Event::Touch_Slot, i); }});
    }
}

void ParcelView::OnDestroy() {
    RemoveEvent(Event::Touch_Slot);
    slotList.Clear();
    Base::OnDestroy();
}

void ParcelView::SetView(const List<ParcelSlotView::ViewData>& datas) {
    for (int i = 0; i < slotList.Count(); ++i) {
        if (!slotList[i]) continue;
        if (i < datas.Count()) {
            slotList[i]->SetView(datas[i]);
        } else {
            // The list may be shorter than the row; slots left over are reset with default data.
            slotList[i]->SetView();
        }
    }
    // Waits until each slot has its new state, as a single unpacking box anywhere changes the text
    // of the others. The -1 matches no slot, so none is left out.
    SetPriceOrTime(-1);
}

// If slot 1 is unpacking and excluded, the other slots show prices worked out from their own lock
// minutes; with nothing unpacking they show those minutes as time. The excluded slot keeps the
// text its caller gave it.
void ParcelView::SetPriceOrTime(int excludedIndex) {
    const bool unpacking = CheckHasUnpackedPack();
    for (int i = 0; i < slotList.Count(); ++i) {
        if (i == excludedIndex || !slotList[i]) continue;
        if (unpacking) {
            slotList[i]->SetPrice(slotList[i]->LockMinutes());
        } else {
            slotList[i]->SetTime(slotList[i]->LockMinutes());
        }
    }
}

void ParcelView::SetUnpack(int index, DateTime availableAt) {
    const Handle<ParcelSlotView> slot = GetSlotView(index);
    if (!slot) return;
    // The state goes first so that SetTime writes to the slot's own time text; otherwise the time
    // would land on the button label, which SetPrice then hides.
    slot->SetState(ParcelSlotView::State::Unpacking);
    slot->SetTime(availableAt);
    slot->SetPrice(availableAt);
    SetPriceOrTime(index);
}

void ParcelView::SetOpenablePack(int index) {
    const Handle<ParcelSlotView> slot = GetSlotView(index);
    if (!slot) return;
    slot->SetState(ParcelSlotView::State::Openable);
    // The openable slot is left out and gets neither time nor price, while the others return to
    // times once no box is unpacking.
    SetPriceOrTime(index);
}

void ParcelView::SetOpenPack(int index) {
    const Handle<ParcelSlotView> slot = GetSlotView(index);
    if (!slot) return;
    slot->SetView();
    SetPriceOrTime(-1);
}

void ParcelView::SetSlotTimeNPrice(int index, DateTime availableAt) {
    const Handle<ParcelSlotView> slot = GetSlotView(index);
    if (!slot) return;
    slot->SetTime(availableAt);
    slot->SetPrice(availableAt);
}

void ParcelView::SetTimerAccel(int index, float accel) {
    if (const Handle<ParcelSlotView> slot = GetSlotView(index)) slot->SetTimerAccel(accel);
}

// An index outside the row gives null, which the callers treat as nothing to do, so the -1 from
// GetUnpackedPack can be passed in.
Handle<ParcelSlotView> ParcelView::GetSlotView(int index) const {
    if (index < 0 || index >= slotList.Count()) return nullptr;
    return slotList[index];
}

int ParcelView::GetUnpackedPack() const {
    for (int i = 0; i < slotList.Count(); ++i) {
        if (slotList[i] && slotList[i]->CurrentState() == ParcelSlotView::State::Unpacking) return i;
    }
    return -1;
}

bool ParcelView::CheckOpenablePack(int index) const {
    const Handle<ParcelSlotView> slot = GetSlotView(index);
    return slot && slot->CurrentState() == ParcelSlotView::State::Openable;
}

// Calls back with -1 at once when the slot has nothing to play, and otherwise with the index after
// the landing. PlayGetEventsFrom relies on the -1 to move past such slots.
void ParcelView::PlayGetEvent(int index, Delegate<void(int)> callback) {
    const Handle<ParcelSlotView> slot = GetSlotView(index);
    if (!slot || !slot->HasGetEvent()) {
        if (callback) callback(-1);
        return;
    }
    slot->PlayGetEvent([callback, index] {
        if (callback) callback(index);
    });
}

void ParcelView::PlayGetEvents(SlotsCallback callback) { PlayGetEventsFrom(0, MakeRef<List<int>>(), std::move(callback)); }

// Each step starts the next from its callback, so boxes arrive one at a time. With boxes won in
// slots 1 and 3, slots 0 and 2 answer -1 and the final list is 1, 3. The list is held by Ref
// because the chain goes on after this call returns.
void ParcelView::PlayGetEventsFrom(int index, Ref<List<int>> played, SlotsCallback callback) {
    // A row shorter than this still finishes, since the missing indexes answer -1; slots from
    // index 4 up are not played.
    constexpr int PlayedSlots = 4;
    if (index >= PlayedSlots) {
        if (callback) callback(*played);
        return;
    }
    PlayGetEvent(index, {this, [this, index, played, callback](int shown) {
                             if (shown != -1) played->Add(shown);
                             PlayGetEventsFrom(index + 1, played, callback);
                         }});
}

}
