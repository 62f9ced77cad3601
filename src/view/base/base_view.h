#pragma once

#include "foundation/math/point2.h"
#include "view/base/event_table.h"
#include "widgets/managed_ui_component.h"

namespace Engine {
class Button;
}

namespace Program::View {

/// The base of every view. One that raises events declares a nested `enum class Event`. An override of OnCreate calls
/// this one first, and one of OnDestroy last. Handlers are unbound by themselves when the view goes.
class BaseView : public Extension::Lumo3D::UI::ManagedUIComponent, public EventTable {
    COMPONENT(BaseView, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    enum class LayoutMode { None, Portrait, Landscape };

    /// The views that have been created and not destroyed, in no order.
    static List<Handle<BaseView>> AllViews();

    /// Watches the screen, once in each late frame.
    static void UpdateViews();
    /// As of the last late frame.
    static Extension::Point2 GetScreenSize();
    static LayoutMode GetLayoutMode();
    static void ResetLayoutAll(bool layout);

    void ResetLayout() { OnUpdateResize(); }

    void OnCreate() override;
    void OnDestroy() override;
    void OnRelease() override;

protected:
    /// Lays out the whole screen, not just this view.
    virtual void OnUpdateResize();

    /// Makes each click of the button raise the event. An empty handle is skipped.
    void RaiseOnClick(const Handle<Engine::Button>& button, EventKey key, Any argument = {});
    /// Raises a sub-view's event again as one of this view's, with the same argument.
    void Relay(const Handle<BaseView>& subView, EventKey subKey, EventKey key);
};

}
