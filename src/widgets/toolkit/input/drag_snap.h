#pragma once

#include "engine/input/pointer_event.h"
#include "foundation/events/listener_utility.h"
#include "foundation/screen/responsive.h"

namespace Extension::Lumo3D::UI {

/// Turns a drag on a paged view into a paging decision. When the drag ends its listeners hear -1 (back one page), +1
/// (on one page) or 0 (stay): a flick within a short window decides by distance alone, a slow drag by whether it
/// covered half a page. It moves nothing itself; the page scroller that owns it animates from the answer.
class DragSnap : public Responsive, public BeginDragHandler, public DragHandler, public EndDragHandler {
    COMPONENT(DragSnap, Responsive);

public:
    enum class DirectionEnum { Vertical, Horizontal };

    /// A pointer sample, in real seconds and screen pixels along the axis.
    struct TimeSlice {
        float time = 0;
        float position = 0;
    };

    int Order() const override { return 1; }

    const Handle<RectTransform>& TargetRect() const { return targetRect; }
    float ItemSize() const { return itemSize; }
    void SetItemSize(float value) { itemSize = value; }
    float FastSwipeThresholdTime() const { return fastSwipeThresholdTime; }
    void SetFastSwipeThresholdTime(float value) { fastSwipeThresholdTime = value; }
    float FastSwipeThresholdDistance() const { return fastSwipeThresholdDistance; }
    void SetFastSwipeThresholdDistance(float value) { fastSwipeThresholdDistance = value; }
    DirectionEnum Direction() const { return direction; }
    void SetDirection(DirectionEnum value) { direction = value; }
    /// Flicks are told apart only with a positive window.
    bool IsAvailableFastSwipe() const { return fastSwipeThresholdTime > 0; }
    bool IsPressed() const { return pressed; }
    float ScreenRatio() const { return screenRatio; }

    // A listener registered twice is called twice; Unregist removes the newest registration.
    void RegistStartDragListener(Delegate<void()> listener) { ListenerUtility::Regist(onStartDragListeners, listener); }
    void RegistDraggingListener(Delegate<void()> listener) { ListenerUtility::Regist(onDraggingListeners, listener); }
    void RegistEndDragListener(Delegate<void(int)> listener) { ListenerUtility::Regist(onEndDragListeners, listener); }
    void RegistResizeListener(Delegate<void()> listener) { ListenerUtility::Regist(onResizeListeners, listener); }
    bool UnregistStartDragListener(const Delegate<void()>& listener) {
        return ListenerUtility::Unregist(onStartDragListeners, listener);
    }
    bool UnregistDraggingListener(const Delegate<void()>& listener) {
        return ListenerUtility::Unregist(onDraggingListeners, listener);
    }
    bool UnregistEndDragListener(const Delegate<void(int)>& listener) {
        return ListenerUtility::Unregist(onEndDragListeners, listener);
    }
    bool UnregistResizeListener(const Delegate<void()>& listener) {
        return ListenerUtility::Unregist(onResizeListeners, listener);
    }
    void ClearStartDragListeners() { ListenerUtility::Clear(onStartDragListeners); }
    void ClearDraggingListeners() { ListenerUtility::Clear(onDraggingListeners); }
    void ClearEndDragListeners() { ListenerUtility::Clear(onEndDragListeners); }
    void ClearResizeListener() { ListenerUtility::Clear(onResizeListeners); }

    /// Measures the page again. Nothing without a target.
    void Resize();
    /// The coordinate along the axis.
    float ToPosition(Vector2 position) const;

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    void OnFirstFrame() override { Resize(); }
    void OnRelease() override;

protected:
    void OnResize() override { Resize(); }

private:
    /// Drops the samples that are at least a window old.
    void Prune(float now);

    Handle<RectTransform> targetRect;
    float screenRatio = 1;
    float itemSize = 100;
    float fastSwipeThresholdTime = 0.2f;
    float fastSwipeThresholdDistance = 100;
    DirectionEnum direction = DirectionEnum::Vertical;
    ListenerUtility::ListenerList<void()> onStartDragListeners;
    ListenerUtility::ListenerList<void()> onDraggingListeners;
    ListenerUtility::ListenerList<void(int)> onEndDragListeners;
    ListenerUtility::ListenerList<void()> onResizeListeners;
    bool pressed = false;
    float startPos = 0;
    AntiGC::CachedList<TimeSlice> timeSlice{60};
};

}
