/*
 * Keeps a registry of the living views, watches the screen's size for them, and passes clicks and
 * sub-view events on as events of the view. UpdateViews compares the size with the one kept from
 * its last call and runs the layout phase only when the orientation changes, then once more on the
 * next call if the size holds.
 */
#include "view/base/base_view.h"

#include <unordered_set>

#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/button.h"
#include "foundation/screen/responsive.h"

namespace Program::View {

REGISTER_COMPONENT(BaseView);

namespace {

std::unordered_set<Handle<BaseView>> registry;
Point2 keepScreenSize;
BaseView::LayoutMode keepLayoutMode = BaseView::LayoutMode::None;
/// A turn of the screen takes a second pass to settle.
bool layoutRemind = false;

}

List<Handle<BaseView>> BaseView::AllViews() { return List<Handle<BaseView>>::From(registry); }

void BaseView::UpdateViews() {
    const Point2 size(Engine::Screen::Width(), Engine::Screen::Height());
    if (std::exchange(keepScreenSize, size) == size) return ResetLayoutAll(std::exchange(layoutRemind, false));

    // Going from 1080x1920 to 1920x1080 turns Portrait into Landscape and lays out; 1080x1920 to
    // 1080x2400 does not. A square screen counts as Landscape.
    const LayoutMode mode = size.x < size.y ? LayoutMode::Portrait : LayoutMode::Landscape;
    layoutRemind = std::exchange(keepLayoutMode, mode) != mode;
    ResetLayoutAll(layoutRemind);
}

Point2 BaseView::GetScreenSize() { return keepScreenSize; }

BaseView::LayoutMode BaseView::GetLayoutMode() { return keepLayoutMode; }

void BaseView::ResetLayoutAll(bool layout) {
    if (layout) World::Run(Phase::Layout);
}

void BaseView::OnCreate() { registry.emplace(this); }

void BaseView::OnDestroy() { registry.erase(this); }

void BaseView::OnRelease() {
    // OnDestroy may have taken the view out already; erasing an absent entry does nothing.
    registry.erase(this);
    RemoveEventAll();
}

void BaseView::OnUpdateResize() { Extension::Lumo3D::Responsive::UpdateResizeAll(); }

void BaseView::RaiseOnClick(const Handle<Engine::Button>& button, EventKey key, Any argument) {
    // The argument is copied when the button is bound, so each click sends that same value.
    if (button) button->OnClick().Add({this, [this, key, argument] { DoEvent(key, argument); }});
}

void BaseView::Relay(const Handle<BaseView>& subView, EventKey subKey, EventKey key) {
    // A key holds one handler, so this replaces whatever the sub-view had bound to subKey.
    subView->BindEvent(subKey, {this, [this, key](Any argument) { DoEvent(key, argument); }});
}

}
