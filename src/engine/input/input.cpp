#include "engine/input/input.h"

#include <array>
#include <vector>

#include "runtime/checked_iterator.h"

namespace Engine::Input {

namespace {

using Kind = InputEvent::Kind;

/// A press this soon after the last on the same spot is the next of its series. Players tap again half a second apart
/// and more (a tool that clicks with a process of its own each time adds a tenth of a second), and a press only reaches
/// the game in the frame after it happened, so the gap that the game sees can be longer than the player's by a frame:
/// 0.7 s holds a series of presses 0.6 s apart even through a frame of 100 ms. A longer pause starts a new series.
constexpr double MultiTapSeconds = 0.7;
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
    /// When it was posted; nothing follows a count of 0.
    double postedAt = 0;
    int count = 0;
};

/// An event with the input clock of the frame in which it came: the earliest that it can have happened, as it waits
/// behind a slow frame, and behind other changes of its finger, before it is taken.
struct Posted {
    InputEvent event;
    double at = 0;
};

struct State {
    std::vector<Posted> queue;
    std::vector<Posted> taken;
    std::vector<InputEvent> typing;
    std::vector<Touch> touches;
    std::array<KeyState, KeyCount> keys;
    LastTap lastTap;
    /// The real seconds of the frames so far.
    double clock = 0;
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

int TapCountAt(Vector2 position, double postedAt) {
    const LastTap& last = state.lastTap;
    const bool repeats = last.count > 0 && postedAt - last.postedAt < MultiTapSeconds &&
                         Vector2::Distance(last.position, position) < MultiTapDistance;
    return repeats ? last.count + 1 : 1;
}

void Land(const Posted& posted, float realSeconds) {
    if (!state.multiTouch && !std::ranges::all_of(state.touches, &Touch::IsOver)) return;
    const InputEvent& event = posted.event;
    LastTap& last = state.lastTap;
    last = {.position = event.position, .postedAt = posted.at, .count = TapCountAt(event.position, posted.at)};
    state.touches.push_back(
        {.fingerId = event.finger, .position = event.position, .deltaTime = realSeconds, .tapCount = last.count});
}

void TakePointerEvent(Posted& posted, float realSeconds) {
    InputEvent& event = posted.event;
    Touch* touch = FindTouch(event.finger);
    if (!touch) {
        if (event.kind == Kind::PointerDown) Land(posted, realSeconds);
        if (event.kind == Kind::PointerMove && event.finger == InputEvent::MouseFinger) state.pointer = event.position;
        return;
    }
    if (touch->phase == TouchPhase::Began || touch->IsOver()) {
        state.queue.push_back(std::move(posted));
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

void LetGoOfEverything(Posted& posted) {
    const auto hasJustBegun = [](const Touch& touch) { return touch.phase == TouchPhase::Began; };
    if (std::ranges::any_of(state.touches, hasJustBegun)) {
        state.queue.push_back(std::move(posted));
        return;
    }
    for (Touch& touch : state.touches) {
        if (!touch.IsOver()) touch.phase = TouchPhase::Cancelled;
    }
    for (KeyState& key : state.keys) key.backlog += key.WillBeHeld();
}

const Touch* Primary() { return state.touches.empty() ? nullptr : &state.touches.front(); }

}

void Post(InputEvent event) { state.queue.push_back({.event = std::move(event), .at = state.clock}); }

void BeginFrame(float realSeconds) {
    std::erase_if(state.touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
        touch.deltaTime = realSeconds;
    }
    state.clock += realSeconds;
    state.wheel = {};
    state.typing.clear();

    state.taken.swap(state.queue);
    for (Posted& posted : state.taken) {
        InputEvent& event = posted.event;
        switch (event.kind) {
            case Kind::PointerDown:
            case Kind::PointerMove:
            case Kind::PointerUp: TakePointerEvent(posted, realSeconds); break;
            case Kind::Wheel: state.wheel += event.wheel; break;
            case Kind::KeyDown:
            case Kind::KeyUp: TakeKeyEvent(event); break;
            case Kind::Text:
            case Kind::Composition: state.typing.push_back(std::move(event)); break;
            case Kind::Cancel: LetGoOfEverything(posted); break;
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

int TapCountAt(Vector2 position) { return TapCountAt(position, state.clock); }

bool IsKeyHeld(Key key) { return StateOf(key).isHeld; }
bool WasKeyPressed(Key key) { return StateOf(key).changed && StateOf(key).isHeld && !StateOf(key).isConsumed; }
bool WasKeyReleased(Key key) { return StateOf(key).changed && !StateOf(key).isHeld; }
void ConsumeKey(Key key) { StateOf(key).isConsumed = true; }

std::span<const InputEvent> Typing() { return state.typing; }

}
