#pragma once

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_scaler.h"
#include "foundation/components/managed_component.h"

namespace Extension::Lumo3D {

/// Takes a picture of a node, by moving it for a moment in front of a camera of its own.
class Photograph : public ManagedComponent {
    COMPONENT(Photograph, ManagedComponent);

public:
    Handle<Camera> TargetCamera() const { return targetCamera; }
    Vector2 CaptureAreaSize() const { return canvasScaler->ReferenceResolution(); }
    void SetCaptureAreaSize(Vector2 value) { canvasScaler->SetReferenceResolution(value); }

    /// The target, widened or heightened to the screen's aspect ratio.
    static Vector2 GetCanvasResolution(Vector2 target);

    /// The middle of the capture area. Empty without a node or a camera, or for a side below 1.
    Ref<Texture> Shot(const Handle<Node>& obj, float captureWidth, float captureHeight);
    Ref<Sprite> ShotToSprite(const Handle<Node>& obj, float captureWidth, float captureHeight);

private:
    Handle<Camera> targetCamera;
    Handle<Node> site;
    Handle<CanvasScaler> canvasScaler;
};

}
