/*
 * Runs once a frame in the input phase: it advances Input, lets the focused component take its
 * typing, then turns touches into gestures and the wheel into a scroll event. The gestures, the
 * focus, the switches and the ended tap series are shared by the whole program and dropped when it
 * closes. Events reach components through ForHandlers, which calls the handlers of one node, and
 * Nearest, which climbs to a node that has some.
 */
#include "engine/input/event_system.h"

#include "engine/input/gesture.h"
#include "engine/input/input.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/world.h"
#include "engine/ui/hit_test.h"
#include "runtime/log.h"

namespace Engine {

namespace {

std::vector<Handle<EventSystem>> switches;
std::vector<Gesture> gestures;
Handle<Component> focused;
bool isSeriesEnded = false;

/// The rest of an ended series lands nowhere; the first press of a new one is delivered, and so is all that follows.
bool IsDelivered(const Touch& press) {
    // After a first tap ends the series, taps 2 and 3 are dropped; the next press with a count of
    // 1 clears the flag.
    if (press.tapCount <= 1) isSeriesEnded = false;
    return !isSeriesEnded;
}

void FollowTouches() {
    for (const Touch& touch : Input::Touches()) {
        auto gesture = std::ranges::find(gestures, touch.fingerId, &Gesture::FingerId);
        if (gesture == gestures.end()) {
            // Only a press starts a gesture, so a finger whose press was not delivered stays
            // ignored until it lifts. IsDelivered comes last because it may clear the flag.
            if (touch.phase == TouchPhase::Began && EventSystem::IsDelivering() && IsDelivered(touch)) {
                gestures.emplace_back().Press(touch);
            }
        } else if (touch.phase == TouchPhase::Cancelled || !EventSystem::IsDelivering()) {
            gesture->Cancel();
            gestures.erase(gesture);
        } else {
            // The release may bring a new position, so the move is handled before it.
            gesture->Move(touch);
            if (touch.phase != TouchPhase::Ended) continue;
            gesture->Release();
            gestures.erase(gesture);
        }
    }
}

void FollowWheel() {
    if (Input::Wheel() == Vector2::Zero()) return;
    PointerEvent event{.position = Input::PointerPosition(), .scrollDelta = Input::Wheel()};
    event.hit = EventSystem::HitsAt(event.position).GetOrDefault(0);
    EventSystem::Bubble(event.hit, &ScrollHandler::OnScroll, event);
}

void BeginFrame() {
    Input::BeginFrame(FrameTime::RealDelta());
    // Typing goes first: the tap on a send button must find what was typed just before it.
    if (focused && EventSystem::IsDelivering()) {
        try {
            focused.Cast<FocusHandler>()->OnTyping();
        } catch (const std::exception& exception) {
            Log::Exception(exception);
        }
    }
    FollowTouches();
    // Asked again, since a handler called for the touches may have disabled the switch.
    if (EventSystem::IsDelivering()) FollowWheel();
}

void Close() {
    switches.clear();
    // The gestures go without Cancel, so no handler is called while closing.
    gestures.clear();
    focused = nullptr;
    isSeriesEnded = false;
    Input::Reset();
}

const PhaseHook beginFrame(Phase::Input, &BeginFrame);
const PhaseHook close(Phase::Close, &Close);

}

REGISTER_COMPONENT(EventSystem);

void EventSystem::OnCreate() {
    std::erase(switches, nullptr);
    switches.emplace_back(this);
}

bool EventSystem::IsDelivering() {
    // No switch at all means on, and a destroyed one is passed over, but a single disabled one
    // turns delivery off.
    return std::ranges::all_of(switches, [](const auto& each) { return !each || each->IsActiveAndEnabled(); });
}

void EventSystem::EndTapSeries() { isSeriesEnded = true; }

bool EventSystem::IgnoresPressAt(Vector2 screenPoint) { return isSeriesEnded && Input::TapCountAt(screenPoint) > 1; }

List<Handle<Node>> EventSystem::HitsAt(Vector2 screenPoint) {
    return HitTest::All(screenPoint).Map([](const auto& graphic) { return graphic->GetNode(); });
}

Handle<Component> EventSystem::Focused() { return focused; }

void EventSystem::SetFocused(const Handle<Component>& component) {
    if (focused == component) return;
    // The focus changes hands before the callback, so Focused() already gives the new component
    // there.
    const Handle<Component> previous = std::exchange(focused, component);
    if (!previous) return;
    try {
        previous.Cast<FocusHandler>()->OnFocusLost();
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    }
}

bool EventSystem::ForHandlers(const Handle<Node>& node, Matcher matches, const std::function<void(Component&)>& call) {
    if (!node || !node->IsActiveInHierarchy()) return false;
    // The handlers are collected before the first call, as a handler may change the node's
    // components. One that an earlier handler disables is still called.
    std::vector<Ref<Component>> handlers;
    for (const Ref<Component>& component : node->ComponentSpan()) {
        if (component->IsEnabled() && matches(*component)) handlers.push_back(component);
    }
    for (const Ref<Component>& handler : handlers) {
        try {
            if (handler) call(*handler);
        } catch (const std::exception& exception) {
            Log::Exception(exception);
        }
    }
    return !handlers.empty();
}

Handle<Node> EventSystem::Nearest(Handle<Node> node, Matcher matches) {
    // Disabled handlers and inactive nodes are passed over, so an ancestor may receive the event
    // instead.
    const auto handles = [matches](const Ref<Component>& each) { return each->IsActiveAndEnabled() && matches(*each); };
    while (node && std::ranges::none_of(node->ComponentSpan(), handles)) node = node->Parent();
    return node;
}

}
