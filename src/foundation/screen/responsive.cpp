#include "foundation/screen/responsive.h"

#include <map>

#include "engine/scene/world.h"
#include "foundation/screen/screen_area.h"
#include "runtime/ordered_set.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(Responsive, areaMode);

namespace {

struct State {
    Vector2 viewportAreaSize;
    /// An order is never removed, so a pass can walk this while handlers add to it.
    std::map<int, OrderedSet<Handle<Responsive>>> registry;
    Point2 keepScreenSize;
} state;

const PhaseHook reset(Phase::Close, [] { state = {}; });

}

void Responsive::UpdateViews() {
    const Point2 size = LumoExtension::ScreenSizeI();
    if (std::exchange(state.keepScreenSize, size) != size) UpdateResizeAll();
}

void Responsive::UpdateResizeAll() {
    World::Run(Phase::Layout);
    for (const auto& [order, members] : state.registry) {
        // A copy, because a handler may wake or destroy others of its own order.
        for (const Handle<Responsive>& member : members.ToList()) {
            if (member) member->OnResize();
        }
    }
}

Point2 Responsive::GetScreenSize() { return state.keepScreenSize; }

Vector2 Responsive::ViewportAreaSize() {
    Vector2& size = state.viewportAreaSize;
    if (size.x == 0 || size.y == 0) size = LumoExtension::ScreenSize();
    return size;
}

void Responsive::SetViewportAreaSize(Vector2 value) { state.viewportAreaSize = value; }

Rect Responsive::GetAreaRectByMode(AreaMode mode) {
    const Vector2 base = ViewportAreaSize();
    switch (mode) {
        case AreaMode::Canvas: return {Vector2::Zero(), LumoExtension::GetScaledScreenAreaSize(base)};
        case AreaMode::Safe: return LumoExtension::GetCalculatedSafeAreaRect(base);
        case AreaMode::Viewport: return {Vector2::Zero(), base};
    }
    return {};
}

void Responsive::OnCreate() {
    registeredOrder = Order();
    state.registry[registeredOrder].Add(this);
    OnAwake();
    OnResize();
}

void Responsive::OnDestroy() {
    state.registry[registeredOrder].Remove(this);
    OnDestroyed();
}

}
