#pragma once

#include "engine/ui/controls/scrollbar.h"
#include "runtime/delegate.h"
#include "widgets/managed_ui_component.h"

namespace Extension::Lumo3D::UI {

/// Tells when a scroll bar is pressed, and its value when it is let go, for views that snap to pages.
class ScrollbarSnap : public ManagedUIComponent, public PointerDownHandler, public PointerUpHandler {
    COMPONENT(ScrollbarSnap, ManagedUIComponent);

public:
    const Handle<Scrollbar>& GetScrollbar() const { return scrollbar; }
    void SetOnStartScroll(Delegate<void()> value) { onStartScroll = std::move(value); }
    void SetOnEndScroll(Delegate<void(float)> value) { onEndScroll = std::move(value); }
    /// Stays true after the first press; nothing needs it cleared.
    bool IsPressed() const { return pressed; }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnRelease() override;

private:
    Handle<Scrollbar> scrollbar;
    Delegate<void()> onStartScroll;
    Delegate<void(float)> onEndScroll;
    bool pressed = false;
};

}
