#pragma once

#include "engine/render/camera.h"

namespace Engine {

enum class RenderMode {
    /// Over everything else, with world units that are screen points.
    Overlay,
    /// Fills its camera's view. Without a camera it is an overlay.
    Camera,
    /// Stays where its node is put, and is seen by its camera or else the main one.
    World,
};

/// Graphics are only drawn below a canvas, parents before children. A root canvas sizes and places its own node; one
/// inside another follows its root, and only matters when it overrides the sorting or is disabled.
class Canvas final : public Component {
    COMPONENT(Canvas, Component);

public:
    /// Oldest first, nested ones too.
    static std::span<const Handle<Canvas>> Enabled();

    Handle<Canvas> RootCanvas() const;
    bool IsRootCanvas() const { return RootCanvas() == this; }

    /// These are the root's.
    RenderMode GetRenderMode() const { return RootCanvas()->renderMode; }
    void SetRenderMode(RenderMode value);
    Handle<Camera> WorldCamera() const { return RootCanvas()->worldCamera; }
    void SetWorldCamera(const Handle<Camera>& value);
    /// The camera that it is really seen through; empty for an overlay.
    Handle<Camera> EffectiveCamera() const;
    /// Screen points to a canvas unit.
    float ScaleFactor() const;

    /// Among the canvases of one camera, and among overlays, a higher order is drawn later.
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    /// A nested canvas is then sorted by its own order, and escapes the masks above it.
    bool OverridesSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value) { overrideSorting = value; }
    /// When false, nothing below it is ever hit.
    bool TakesHits() const { return takesHits; }
    void SetTakesHits(bool value) { takesHits = value; }

    /// Happens by itself in every frame.
    void FitToScreen();

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode = RenderMode::Overlay;
    Handle<Camera> worldCamera;
    int sortingOrder = 0;
    bool overrideSorting = false;
    bool takesHits = true;
};

}
