#pragma once

#include "engine/ui/image.h"
#include "foundation/namespaces.h"

namespace Extension::Lumo3D {

/// Scales a picture that is laid out in world units so that it fills a rectangle of the interface.
class SpriteResizer : public Component {
    COMPONENT(SpriteResizer, Component);

public:
    /// Expand also widens the picture to the screen's aspect ratio.
    enum class TYPE { Fixed, Expand };

    Handle<RectTransform> CachedTransform() const { return cachedTransform; }
    Handle<RectTransform> GetRectTransform() const { return rectTransform; }
    Handle<Image> SpriteRenderer() const { return spriteRenderer; }
    /// A rectangle that is kept as large as the picture, to catch touches.
    Handle<RectTransform> OptionalCollider() const { return optionalCollider; }
    float ScalePerUnit() const { return scalePerUnit; }
    TYPE Type() const { return type; }
    void SetType(TYPE value) { type = value; }

    /// Both happen when it is enabled. Call them again after the rectangle or the sprite has changed.
    void UpdateResize();
    void UpdateCollider();

    void OnEnable() override;

private:
    Handle<RectTransform> cachedTransform;
    Handle<RectTransform> rectTransform;
    Handle<Image> spriteRenderer;
    Handle<RectTransform> optionalCollider;
    float scalePerUnit = 100;
    TYPE type = TYPE::Fixed;
};

}
