#include "engine/input/input.h"

#include <array>
#include <vector>

#include "runtime/checked_iterator.h"

namespace Engine::Input {

namespace {

using Kind = InputEvent::Kind;

constexpr float MultiTapSeconds = 0.35f;
constexpr float MultiTapDistance = 60;

struct KeyState {
    bool isHeld = false;
    bool changed = false;
    bool isConsumed = false;
    /// Changes still to be shown, one a frame.
    int backlog = 0;

    bool WillBeHeld() const { return isHeld != (backlog % 2 == 1); }
};

struct LastTap {
    Vector2 position;
    float age = MultiTapSeconds;
    int count = 0;
};

struct State {
    std::vector<InputEvent> queue;
    std::vector<InputEvent> taken;
    std::vector<InputEvent> typing;
    std::vector<Touch> touches;
    std::array<KeyState, KeyCount> keys;
    LastTap lastTap;
    Vector2 pointer;
    Vector2 wheel;
    bool multiTouch = true;
};

State state;

KeyState& StateOf(Key key) { return state.keys.at(static_cast<size_t>(key)); }

Touch* FindTouch(int finger) {
    const auto found = std::ranges::find(state.touches, finger, &Touch::fingerId);
    return found == state.touches.end() ? nullptr : &*found;
}

void Land(const InputEvent& event, float realSeconds) {
    if (!state.multiTouch && !std::ranges::all_of(state.touches, &Touch::IsOver)) return;
    LastTap& last = state.lastTap;
    last = {.position = event.position, .age = 0, .count = TapCountAt(event.position)};
    state.touches.push_back(
        {.fingerId = event.finger, .position = event.position, .deltaTime = realSeconds, .tapCount = last.count});
}

void TakePointerEvent(InputEvent& event, float realSeconds) {
    Touch* touch = FindTouch(event.finger);
    if (!touch) {
        if (event.kind == Kind::PointerDown) Land(event, realSeconds);
        if (event.kind == Kind::PointerMove && event.finger == InputEvent::MouseFinger) state.pointer = event.position;
        return;
    }
    if (touch->phase == TouchPhase::Began || touch->IsOver()) {
        state.queue.push_back(std::move(event));
        return;
    }
    if (event.position != touch->position) touch->phase = TouchPhase::Moved;
    if (event.kind == Kind::PointerUp) touch->phase = TouchPhase::Ended;
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
}

void TakeKeyEvent(InputEvent& event) {
    KeyState& key = StateOf(event.key);
    if (!event.isRepeat && key.WillBeHeld() != (event.kind == Kind::KeyDown)) ++key.backlog;
    state.typing.push_back(std::move(event));
}

void LetGoOfEverything(InputEvent& event) {
    const auto hasJustBegun = [](const Touch& touch) { return touch.phase == TouchPhase::Began; };
    if (std::ranges::any_of(state.touches, hasJustBegun)) {
        state.queue.push_back(std::move(event));
        return;
    }
    for (Touch& touch : state.touches) {
        if (!touch.IsOver()) touch.phase = TouchPhase::Cancelled;
    }
    for (KeyState& key : state.keys) key.backlog += key.WillBeHeld();
}

const Touch* Primary() { return state.touches.empty() ? nullptr : &state.touches.front(); }

}

void Post(InputEvent event) { state.queue.push_back(std::move(event)); }

void BeginFrame(float realSeconds) {
    std::erase_if(state.touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
        touch.deltaTime = realSeconds;
    }
    state.lastTap.age += realSeconds;
    state.wheel = {};
    state.typing.clear();

    state.taken.swap(state.queue);
    for (InputEvent& event : state.taken) {
        switch (event.kind) {
            case Kind::PointerDown:
            case Kind::PointerMove:
            case Kind::PointerUp: TakePointerEvent(event, realSeconds); break;
            case Kind::Wheel: state.wheel += event.wheel; break;
            case Kind::KeyDown:
            case Kind::KeyUp: TakeKeyEvent(event); break;
            case Kind::Text:
            case Kind::Composition: state.typing.push_back(std::move(event)); break;
            case Kind::Cancel: LetGoOfEverything(event); break;
        }
    }
    state.taken.clear();

    for (KeyState& key : state.keys) {
        key.isConsumed = false;
        key.changed = key.backlog > 0;
        if (!key.changed) continue;
        --key.backlog;
        key.isHeld = !key.isHeld;
    }
    if (Primary()) state.pointer = Primary()->position;
}

void Reset() { state = {}; }

bool HasQueuedEvents() {
    return !state.queue.empty() || std::ranges::any_of(state.keys, [](const KeyState& key) { return key.backlog > 0; });
}

std::span<const Touch> Touches() { return state.touches; }
int TouchCount() { return static_cast<int>(state.touches.size()); }

Touch GetTouch(int index) {
    if (index < 0 || index >= TouchCount()) RuntimeDetail::ThrowBadIndex(index, TouchCount());
    return state.touches[index];
}

bool MultiTouchEnabled() { return state.multiTouch; }
void SetMultiTouchEnabled(bool enabled) { state.multiTouch = enabled; }

Vector2 PointerPosition() { return state.pointer; }
bool IsPointerHeld() { return Primary() && !Primary()->IsOver(); }
bool WasPointerPressed() { return Primary() && Primary()->phase == TouchPhase::Began; }
bool WasPointerReleased() { return Primary() && Primary()->IsOver(); }
Vector2 Wheel() { return state.wheel; }

int TapCountAt(Vector2 position) {
    const LastTap& last = state.lastTap;
    const bool repeats = last.age < MultiTapSeconds && Vector2::Distance(last.position, position) < MultiTapDistance;
    return repeats ? last.count + 1 : 1;
}

bool IsKeyHeld(Key key) { return StateOf(key).isHeld; }
bool WasKeyPressed(Key key) { return StateOf(key).changed && StateOf(key).isHeld && !StateOf(key).isConsumed; }
bool WasKeyReleased(Key key) { return StateOf(key).changed && !StateOf(key).isHeld; }
void ConsumeKey(Key key) { StateOf(key).isConsumed = true; }

std::span<const InputEvent> Typing() { return state.typing; }

}
