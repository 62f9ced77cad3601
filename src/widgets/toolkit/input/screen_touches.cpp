/*
 * Keeps one pooled handle per finger by marking and sweeping: a pass clears the use flags, real
 * and simulated presses set them again, and a handle left unmarked is ended. An ended handle stays
 * listed until the next pass removes it, so code that polls the list has one pass to see End. The
 * pool exists from OnAwake until destruction; without it the passes do nothing.
 */
#include "widgets/toolkit/input/screen_touches.h"

#include "engine/input/input.h"
#include "foundation/screen/screen_area.h"
#include "runtime/enum_names.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(ScreenTouches, useSafeArea);

namespace {

constexpr int Reserved = 32;

/// Equal but for rounding noise, so that a finger at rest reads as held.
bool SamePlace(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }

std::string ToText(Vector2 v) { return Format("({0:F2}, {1:F2})", v.x, v.y); }

}

std::string ScreenTouches::Handle::ToString() const {
    return Format("use:{0}, id:{1}, ip:{2}, sp:{3}, st:{4}, node:{5}", use, id, ToText(inputPosition), ToText(screenPosition),
                  EnumName(state), nodeHandle ? "node" : "null");
}

ScreenTouches::ScreenTouches() : virtualPresses(MakeRef<AntiGC::CachedList<VirtualPress>>(Reserved)) {}

Rect ScreenTouches::AreaRect() const {
    // The area's own rectangle leads from the screen's centre to its centre; touches count from its lower left,
    // measured from the canvas's lower left.
    const Rect area = GetAreaRectByMode(useSafeArea ? AreaMode::Safe : AreaMode::Canvas);
    const Vector2 canvas = GetAreaSizeByMode(AreaMode::Canvas);
    // On a canvas 1000 wide, a safe area 900 wide whose centre lies 20 to the right starts at 500
    // + 20 - 450 = 70.
    return {canvas * 0.5f + area.Min() - area.Size() * 0.5f, area.Size()};
}

void ScreenTouches::UpdateResolution() {
    const Vector2 screen = LumoExtension::ScreenSize();
    const Rect area = AreaRect();
    toAreaOffset = area.Min();
    toScreen = {screen.x / area.width, screen.y / area.height};
    toArea = {area.width / screen.x, area.height / screen.y};
}

void ScreenTouches::OnAwake() {
    // The allocator goes through the virtual method so that a subclass can supply its own handle
    // type; in the constructor that call would not reach the override.
    touches = MakeRef<Pool>(Reserved, Pool::TAllocator(this, [this](Pool& pool) { return OnAllocateTouchHandle(pool); }));
}

void ScreenTouches::OnFirstFrame() {
    UpdateResolution();
    OnStart();
}

Ref<ScreenTouches::Handle> ScreenTouches::OnAllocateTouchHandle(Pool&) { return MakeRef<Handle>(); }

Ref<ScreenTouches::Node> ScreenTouches::Find(int id) const {
    if (!touches) return nullptr;
    // An ended handle still in the list is passed over, so an id that returns in that pass gets a
    // fresh handle and a new Start.
    return touches->Find([id](const Ref<Handle>& handle) { return handle->id == id && handle->state != State::End; });
}

void ScreenTouches::UpdateTouches() {
    if (!touches) return;
    BeginTouches();
    for (const Touch& touch : Input::Touches()) {
        if (touch.IsOver()) continue;
        OnTouch(touch.fingerId, touch.position, ToAreaPosition(touch.position), touch.tapCount);
    }
    // Runs after the real fingers: a press with the id of one of them shares its handle and
    // overwrites its positions and tap count.
    for (const VirtualPress& press : *virtualPresses) {
        OnTouch(press.id, press.inputPosition, ToAreaPosition(press.inputPosition), 1);
    }
    virtualPresses->Clear();
    EndTouches();
}

void ScreenTouches::PressSimulate(int id, Vector2 inputPosition) { virtualPresses->AddLast({id, inputPosition}); }

void ScreenTouches::BeginTouches() {
    for (const Ref<Handle>& handle : *touches) handle->use = false;
}

void ScreenTouches::OnTouch(int id, Vector2 inputPosition, Vector2 screenPosition, int tapCount) {
    Ref<Node> node = Find(id);
    if (node) {
        Handle& handle = *node->Value();
        // Must compare before the new position is stored below. The squared limit of 1e-10 means a
        // distance under 0.00001 area units counts as held.
        handle.state = SamePlace(handle.screenPosition, screenPosition) ? State::Held : State::Moved;
    } else {
        node = touches->AllocLast();
        Handle& handle = *node->Value();
        handle.id = id;
        handle.nodeHandle = node;
        handle.state = State::Start;
    }
    Handle& handle = *node->Value();
    handle.use = true;
    handle.tapCount = tapCount;
    handle.inputPosition = inputPosition;
    handle.screenPosition = screenPosition;
    OnUpdateTouch(handle);
}

// The handle's reference to its node is dropped because the two would otherwise keep each other
// alive. For the same reason, do not pass the handle's own `nodeHandle` here: it is null by the
// time the node is removed.
void ScreenTouches::Free(const Ref<Node>& node) {
    Handle& handle = *node->Value();
    handle.id = -1;
    handle.state = State::None;
    handle.nodeHandle = nullptr;
    touches->Remove(node);
}

void ScreenTouches::EndTouches() {
    Ref<Node> node = touches->First();
    while (node) {
        Ref<Node> next = node->Next();
        Handle& handle = *node->Value();
        if (!handle.use) {
            if (handle.state == State::End) {
                OnRemoveTouch(handle);
                Free(node);
            } else {
                handle.state = State::End;
            }
        }
        node = std::move(next);
    }
}

void ScreenTouches::Clear() {
    if (!touches) return;
    while (const Ref<Node> node = touches->First()) {
        Handle& handle = *node->Value();
        // The hook below sees None rather than End, but still finds the id, which Free resets.
        handle.state = State::None;
        handle.use = false;
        OnRemoveTouch(handle);
        Free(node);
    }
}

}
