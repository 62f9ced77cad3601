/*
 * Three kinds of button: one swaps layers on its face, one steps through phases, and one shrinks
 * while it is held. The first two wrap an engine button, joining its click in OnCreate and leaving
 * it in OnDestroy; the third is itself an engine button and overrides the pointer events. There
 * the pressed flag ties the events to a coroutine: a press sets it and starts the animation, and
 * clearing it lets the coroutine go on to the way back.
 */
#include "widgets/common/buttons/extended_buttons.h"

#include "engine/input/input.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/text.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "widgets/common/text/dynamic_text_sizer.h"

namespace Program::View::Extensions {

namespace {

void Show(const Handle<Node>& node, bool active) {
    if (node) node->SetActive(active);
}

}

// DoubleLayeredButton

void DoubleLayeredButton::ShowExtra(int index) {
    // An index that matches no entry, such as -1, hides the whole list.
    for (int i = 0; i < extraLayers.Count(); ++i) Show(extraLayers[i], i == index);
}

void DoubleLayeredButton::Set() {
    Show(labelLayer, true);
    Show(sizerLayer, false);
    ShowExtra(-1);
}

void DoubleLayeredButton::Set(const UILocale::Data& data) {
    if (label) label->SetDatas(data);
    Set();
}

void DoubleLayeredButton::Set(std::string_view value) {
    if (text) text->SetText(value);
    // The text goes in first, so that the sizer works from the new string.
    if (sizer) sizer->UpdateTextSize();
    Show(sizerLayer, true);
    Show(labelLayer, false);
    ShowExtra(-1);
}

void DoubleLayeredButton::Set(int extraIndex) {
    Show(sizerLayer, false);
    Show(labelLayer, false);
    ShowExtra(extraIndex);
}

void DoubleLayeredButton::SetTextColor(Color value) {
    if (text) text->SetColor(value);
}

void DoubleLayeredButton::SetLabelColor(Color value) {
    if (label && label->Target()) label->Target()->SetColor(value);
}

bool DoubleLayeredButton::Interactable() const { return button && button->Interactable(); }

void DoubleLayeredButton::SetInteractable(bool value) {
    if (button) button->SetInteractable(value);
    Show(cover, value);
}

void DoubleLayeredButton::OnCreate() {
    Base::OnCreate();
    if (button) button->OnClick().Add({this, &DoubleLayeredButton::OnClick});
}

void DoubleLayeredButton::OnDestroy() {
    // Names the same object and method as the Add in OnCreate, and has to run before the handle is
    // dropped below.
    if (button) button->OnClick().Remove({this, &DoubleLayeredButton::OnClick});
    extraLayers.Clear();
    listener.Clear();
    button = nullptr;
    cover = sizerLayer = labelLayer = nullptr;
    sizer = nullptr;
    text = nullptr;
    label = nullptr;
    Base::OnDestroy();
}

// PhaseButton

void PhaseButton::SetPhase(int phase) {
    // With three phases, a click on phase 2 asks for 3 and comes back to 0. An empty list also
    // ends at 0.
    if (phase >= phases.Count()) phase = 0;
    currentPhase = phase;
    for (int i = 0; i < phases.Count(); ++i) Show(phases[i], i == phase);
}

void PhaseButton::OnClick() {
    SetPhase(currentPhase + 1);
    DoEvent(Event::Touch, currentPhase);
}

void PhaseButton::OnCreate() {
    // Only the click: a phase button is no view of the registry.
    if (button) button->OnClick().Add({this, &PhaseButton::OnClick});
}

void PhaseButton::OnDestroy() {
    RemoveEvent(Event::Touch);
    if (button) button->OnClick().Remove({this, &PhaseButton::OnClick});
    phases.Clear();
    button = nullptr;
}

// BubbleButton

BubbleButton::BubbleButton() { SetPressScale(1); }

void BubbleButton::OnCreate() {
    Base::OnCreate();
    pressed = false;
    rectTrans = GetTransform();
    if (!transformTarget) transformTarget = rectTrans;
}

void BubbleButton::OnEnable() {
    Base::OnEnable();
    // The first click after it appears is taken at once.
    lastClickTime = Engine::FrameTime::Now() - autoBlockLength;
}

void BubbleButton::OnPointerDown(Engine::PointerEvent& event) {
    Base::OnPointerDown(event);
    // The base decides whether the press counts; one that it refuses neither animates nor reaches
    // the owner.
    if (!IsPressed()) return;
    pressed = true;
    if (enableBubble) {
        // Two tasks would fight over the target's scale, so the earlier one goes first.
        StopAnimation();
        animation = ::Extension::Lumo3D::CoroutineTaskManager::AddTask(PressAnimation());
    }
    parentPointerDown.CallIfSet(event);
}

void BubbleButton::OnPointerUp(Engine::PointerEvent& event) {
    Base::OnPointerUp(event);
    pressed = false;
    parentPointerUp.CallIfSet(event);
}

void BubbleButton::OnPointerClick(Engine::PointerEvent& event) {
    const float now = Engine::FrameTime::Now();
    // A dropped click leaves lastClickTime alone, so quick taps do not prolong the block: with
    // 0.35 seconds and a click at 0, one at 0.2 is dropped and one at 0.4 is taken.
    if (enableAutoBlock && now - lastClickTime < autoBlockLength) return;
    lastClickTime = now;
    Base::OnPointerClick(event);
    parentPointerClick.CallIfSet(event);
}

void BubbleButton::ScaleTo(float scale) {
    if (transformTarget) transformTarget->SetLocalScale({scale, scale, scale});
}

Task BubbleButton::PressAnimation() {
    float elapsed = 0;
    while (pressed) {
        // Sliding off the button ends the hold as a release would, before any pointer-up comes.
        if (rectTrans && !Engine::HitTest::Contains(*rectTrans, Engine::Input::PointerPosition())) pressed = false;
        // The clamp holds the face at the curve's end for as long as the press lasts: with the
        // default 0.1 seconds, 0.3 elapsed still evaluates at 1, a scale of 0.9.
        ScaleTo(downAnimCurve.Evaluate(std::clamp(elapsed / downAnimLength, 0.0f, 1.0f)));
        co_await NextFrame();
        // The component may have been destroyed during the wait, so this comes before its fields
        // are used again.
        if (IsDestroyed()) co_return;
        elapsed += Engine::FrameTime::Delta();
    }
    elapsed = 0;
    while (elapsed <= upAnimLength) {
        ScaleTo(upAnimCurve.Evaluate(std::clamp(elapsed / upAnimLength, 0.0f, 1.0f)));
        co_await NextFrame();
        if (IsDestroyed()) co_return;
        elapsed += Engine::FrameTime::Delta();
    }
    // The loop can stop short of the curve's end: at 0.03 seconds a frame its last pass is at 0.09
    // of 0.1. This sets the exact full size.
    ScaleTo(1);
    animation = nullptr;
}

// The target keeps the scale that the task had reached.
void BubbleButton::StopAnimation() {
    ::Extension::Lumo3D::CoroutineTaskManager::RemoveTask(animation);
    animation = nullptr;
}

void BubbleButton::OnDestroy() {
    StopAnimation();
    transformTarget = rectTrans = nullptr;
    Base::OnDestroy();
}

void BubbleButton::OnRelease() {
    parentPointerDown = parentPointerUp = parentPointerClick = nullptr;
    Base::OnRelease();
}

REGISTER_COMPONENT(DoubleLayeredButton, Own(button), Optional(cover), Optional(sizerLayer), Optional(sizer),
                   Optional(text), Optional(labelLayer), Optional(label), Optional(extraLayers));
REGISTER_COMPONENT(PhaseButton, Own(button), Optional(phases), currentPhase);
REGISTER_COMPONENT(BubbleButton, enableBubble, enableAutoBlock, autoBlockLength, Optional(transformTarget),
                   downAnimLength, downAnimCurve, upAnimLength, upAnimCurve);

}
