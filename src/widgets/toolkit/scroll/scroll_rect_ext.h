#pragma once

#include "engine/ui/controls/scroll_view.h"
#include "foundation/namespaces.h"
#include "runtime/delegate.h"

namespace Extension::Lumo3D::UI {

/// A scroll view whose content stays between two positions, elastic ends included, and that reports where a fling
/// came to rest.
class ScrollRectExt : public ScrollView {
    COMPONENT(ScrollRectExt, ScrollView);

public:
    bool UseMinClamped() const { return useMinClamped; }
    void SetUseMinClamped(bool value) { useMinClamped = value; }
    Vector2 MinClampedPosition() const { return minClampedPosition; }
    void SetMinClampedPosition(Vector2 value) { minClampedPosition = value; }
    bool UseMaxClamped() const { return useMaxClamped; }
    void SetUseMaxClamped(bool value) { useMaxClamped = value; }
    Vector2 MaxClampedPosition() const { return maxClampedPosition; }
    void SetMaxClampedPosition(Vector2 value) { maxClampedPosition = value; }
    bool IsEndDrag() const { return isEndDrag; }
    void SetOnBeginDragHandler(Delegate<void()> value) { onBeginDragHandler = std::move(value); }
    /// Once after each drag, with the normalised position where the content stopped.
    void SetOnEndVelocityHandler(Delegate<void(float)> value) { onEndVelocityHandler = std::move(value); }

    void OnBeginDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnRelease() override;

protected:
    void SetContentAnchoredPosition(Vector2 position) override;

private:
    bool useMinClamped = false;
    Vector2 minClampedPosition;
    bool useMaxClamped = false;
    Vector2 maxClampedPosition;
    bool isEndDrag = false;
    Delegate<void()> onBeginDragHandler;
    Delegate<void(float)> onEndVelocityHandler;
};

}
