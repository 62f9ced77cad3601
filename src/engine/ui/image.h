#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout_source.h"

namespace Engine {

enum class ImageType {
    Simple,
    /// Keeps the sprite's border and stretches the rest. Without a border it is Simple, so it is the default.
    Sliced,
    /// Repeats the whole sprite from the lower left corner.
    Tiled,
    Filled,
};

/// The fill's origin is, for Horizontal, 0 left or 1 right; for Vertical, 0 bottom or 1 top; for Radial90 a corner,
/// clockwise from the lower left; for Radial180 an edge, clockwise from the bottom; for Radial360 an edge,
/// anticlockwise from the bottom.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// Draws a sprite; without one, its plain colour.
class Image : public Graphic, public LayoutSource {
    COMPONENT(Image, Graphic);

public:
    const Ref<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(const Ref<Sprite>& value) { ChangeAll(sprite, value); }
    /// Shown in the sprite's place while it is set.
    void SetOverrideSprite(const Ref<Sprite>& value) { ChangeAll(overrideSprite, value); }
    const Ref<Sprite>& ShownSprite() const { return overrideSprite ? overrideSprite : sprite; }
    /// The shown sprite's pixels to a canvas unit.
    float PixelsPerUnit() const;

    ImageType Type() const { return type; }
    void SetType(ImageType value) { ChangeAll(type, value); }
    /// For a sprite that is not sliced or tiled: fits it into the rectangle instead of stretching it.
    bool PreservesAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { Change(preserveAspect, value); }
    /// Scales the border, or the tiles.
    float BorderScale() const { return borderScale; }
    void SetBorderScale(float value) { Change(borderScale, value); }
    bool FillsCenter() const { return fillCenter; }
    void SetFillCenter(bool value) { Change(fillCenter, value); }

    /// A straight fill of a sprite with a border keeps both its ends.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value) { Change(fillAmount, Math::Clamp01(value)); }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { Change(fillMethod, value); }
    int FillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int value) { Change(fillOrigin, value); }
    bool FillsClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { Change(fillClockwise, value); }

    const Ref<Texture>& MainTexture() const override;
    void SetNativeSize() override;
    LayoutSizes Measure(int axis) override;

protected:
    void OnPopulateMesh(Mesh& mesh) override;

private:
    const Sprite& DrawnSprite() const;
    bool HasBorder() const { return DrawnSprite().GetBorder() != Border(); }
    Rect FittedRect() const;
    void AddSliced(Mesh& mesh, Rect area) const;
    void AddTiled(Mesh& mesh, Rect area) const;
    void AddStraightFill(Mesh& mesh, Rect area) const;
    void AddRadialFill(Mesh& mesh, Rect area) const;

    Ref<Sprite> sprite;
    Ref<Sprite> overrideSprite;
    ImageType type = ImageType::Sliced;
    bool preserveAspect = false;
    float borderScale = 1;
    bool fillCenter = true;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
};

}
