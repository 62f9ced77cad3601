#pragma once

#include "foundation/components/managed_component.h"
#include "foundation/math/point2.h"

namespace Extension::Lumo3D {

/// The base of components that adapt their layout to the screen. Each lays itself out when it is created, and again,
/// active or not, whenever the screen's size changes.
class Responsive : public ManagedComponent {
    COMPONENT(Responsive, ManagedComponent);

public:
    /// The whole screen, its safe area, or the design size; all in design units.
    enum class AreaMode { Canvas, Safe, Viewport };

    /// Once in each late frame: runs a pass when the screen's size has changed.
    static void UpdateViews();
    /// One pass over every component, lowest order first. An exception ends it and reaches the caller.
    static void UpdateResizeAll();
    /// The size that UpdateViews last acted on.
    static Point2 GetScreenSize();

    /// The design size. Until one is set, the screen's size at the first reading.
    static Vector2 ViewportAreaSize();
    static void SetViewportAreaSize(Vector2 value);
    /// Its x and y lead from the screen's centre to the area's centre.
    static Rect GetAreaRectByMode(AreaMode mode);
    static Vector2 GetAreaSizeByMode(AreaMode mode) { return GetAreaRectByMode(mode).Size(); }

    Vector2 GetAreaSizeByCurrent() const { return GetAreaSizeByMode(areaMode); }
    void UpdateResize() { OnResize(); }

    /// Read once, at creation. 0 fits areas, 1 sizes and scales, 7 resizes areas, 8 follows, 9 and up stalks anchors,
    /// 10 masks, 100 and up arranges children.
    virtual int Order() const { return 0; }

    /// Subclasses override OnAwake and OnDestroyed instead.
    void OnCreate() final;
    void OnDestroy() final;

protected:
    virtual void OnResize() = 0;
    virtual void OnAwake() {}
    virtual void OnDestroyed() {}

    AreaMode areaMode = AreaMode::Canvas;

private:
    int registeredOrder = 0;
};

}
