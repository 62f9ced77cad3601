#pragma once

#include "engine/input/pointer_event.h"
#include "runtime/listeners.h"
#include "view/base/base_view.h"

namespace Program::View::Common {

class DragBody;

/// Follows the finger while it is dragged, along either axis or both, optionally in whole steps (`blink`), or pushes
/// a DragBody instead (`physics`), which glides on after the release.
///
///     <DraggableView vertical="false" blink="true" blinkInterval="40"/>
class DraggableView : public BaseView,
                      public Engine::PointerDownHandler,
                      public Engine::PointerUpHandler,
                      public Engine::BeginDragHandler,
                      public Engine::DragHandler,
                      public Engine::EndDragHandler {
    COMPONENT(DraggableView, BaseView);

public:
    using Event = Listeners<void()>;

    Event& OnDownEvent() { return onDown; }
    Event& OnUpEvent() { return onUp; }
    Event& OnDragBeginEvent() { return onDragBegin; }
    Event& OnDragEvent() { return onDrag; }
    Event& OnDragEndEvent() { return onDragEnd; }

    bool IsDown() const { return isDown; }
    bool IsDrag() const { return isDrag; }
    Vector2 DownPosition() const { return downPos; }
    Vector2 OriginalPosition() const { return orgPos; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool Blink() const { return blink; }
    void SetBlink(bool value) { blink = value; }
    float BlinkInterval() const { return blinkInterval; }
    /// Turns snapping on; an interval under one pixel turns it off.
    void SetBlinkInterval(float value);
    float BlinkPivot() const { return blinkPivot; }
    /// Kept within 0.1 to 0.9.
    void SetBlinkPivot(float value);

    /// The movement in whole steps: once it is past the pivot's share of a step it counts the step, either way.
    float GetBlinkPos(float movement) const;

    void OnPointerDown(Engine::PointerEvent& event) override;
    void OnPointerUp(Engine::PointerEvent& event) override;
    void OnBeginDrag(Engine::PointerEvent& event) override;
    void OnDrag(Engine::PointerEvent& event) override;
    void OnEndDrag(Engine::PointerEvent& event) override;

    void OnCreate() override;
    void OnDestroy() override;

private:
    bool UsesBody() const;

    bool vertical = true;
    bool horizontal = true;
    bool physics = false;
    Handle<DragBody> rigid;
    float force = 500;
    bool blink = false;
    float blinkInterval = 0;
    float blinkPivot = 1;

    Event onDown, onUp, onDragBegin, onDrag, onDragEnd;
    bool isDown = false;
    bool isDrag = false;
    Vector2 downPos;
    Vector2 orgPos;
};

}
