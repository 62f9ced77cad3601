/*
 * Maps a value of 0 to 1 onto the room that the handle leaves free on its track, and back.
 */
#include "engine/ui/controls/scrollbar.h"

#include "engine/scene/rect_transform.h"

namespace Engine {

REGISTER_COMPONENT(Scrollbar, handleSize, leastHandleSize);

void Scrollbar::SetSize(float share) {
    handleSize = Math::Clamp01(share);
    ShowValue();
}

void Scrollbar::ShowValue() {
    const float start = Value() * (1 - ShownSize());
    if (HandleRect()) Span(*HandleRect(), start, start + ShownSize());
}

void Scrollbar::MoveTo(float share) {
    // With a handle of 0.2, a middle at 0.3 gives (0.3 - 0.1) / 0.8 = 0.25. A handle as long as
    // the track would divide by zero.
    if (ShownSize() < 1) SetValue((share - ShownSize() / 2) / (1 - ShownSize()));
}

}
