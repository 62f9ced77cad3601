#pragma once

#include "widgets/toolkit/images/optimized_image.h"

namespace Extension::Lumo3D::UI {

/// Draws its sprite as one rectangle through a window that can be moved and zoomed: screen-filling pictures are cropped
/// with it. The window is in fractions of the sprite's texture rectangle; `uvPivot` stays put while it zooms.
class OptimizedRectImage : public OptimizedImage {
    COMPONENT(OptimizedRectImage, OptimizedImage);

public:
    Vector2 UvOffset() const { return uvOffset; }
    void SetUvOffset(Vector2 value);
    Vector2 UvScale() const { return uvScale; }
    void SetUvScale(Vector2 value);
    Vector2 UvPivot() const { return uvPivot; }
    void SetUvPivot(Vector2 value);
    /// Stores both and works the window out again, even when they are unchanged.
    void SetUv(Vector2 offset, Vector2 scale);
    void UpdateUvRect() { OnUpdateUvRect(ShownSprite(), true); }
    /// Works out the sprite's margins and the window; with `rebuild`, a changed window redraws.
    void OnUpdateUvRect(const Ref<Sprite>& sprite, bool rebuild);

    Rect SpriteUvRect() const { return spriteUvRect; }
    Rect CurrentUvRect() const { return currentUvRect; }

    void OnCreate() override;

protected:
    void OnSpriteChanged(const Ref<Sprite>& prev) override;
    bool Cacheable() const override { return false; }
    void OnPopulateMeshMainProcess(Translator& translator, const RectTransform& rect, const Ref<Sprite>& sprite,
                                   Mesh& mesh) override;

private:
    Vector2 uvOffset;
    Vector2 uvScale{1, 1};
    Vector2 uvPivot{0.5f, 0.5f};
    Vector2 offsetMin;
    Vector2 offsetMax;
    Rect spriteUvRect;
    Rect currentUvRect;
};

}
