/*
 * Turns pointer events into a start call and an end call carrying the scrollbar's value, and drops
 * both handlers on release.
 */
#include "widgets/toolkit/scroll/scrollbar_snap.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(ScrollbarSnap, Own(scrollbar));

void ScrollbarSnap::OnPointerDown(PointerEvent&) {
    pressed = true;
    onStartScroll.CallIfSet();
}

void ScrollbarSnap::OnPointerUp(PointerEvent&) {
    if (pressed && onEndScroll && scrollbar) onEndScroll(scrollbar->Value());
}

void ScrollbarSnap::OnRelease() {
    onStartScroll = nullptr;
    onEndScroll = nullptr;
    Base::OnRelease();
}

}
