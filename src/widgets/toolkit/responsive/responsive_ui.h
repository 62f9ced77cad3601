#pragma once

#include "engine/ui/raw_image.h"
#include "foundation/curves/interpolator.h"
#include "foundation/screen/responsive.h"
#include "foundation/screen/responsive_uv.h"

namespace Extension::Lumo3D::UI {

/// A component that fits one rectangle to the screen.
class ResponsiveUI : public Responsive {
    COMPONENT(ResponsiveUI, Responsive);

public:
    Handle<RectTransform> CachedRectTransform() const { return GetTransform(); }
};

/// Fits its rectangle to the device's safe area: by scale, or with `setActualSize` by size.
class ResponsiveSafeArea : public ResponsiveUI {
    COMPONENT(ResponsiveSafeArea, ResponsiveUI);

public:
    bool SetActualSize() const { return setActualSize; }
    void SetSetActualSize(bool value) { setActualSize = value; }

    /// The screen's safe area in design units.
    static Rect CalcWithScreen(Rect safeAreaRect);
    void UpdateSafeArea(Rect safeAreaRect, Vector2 baseSize);

protected:
    void OnResize() override;

private:
    bool setActualSize = false;
};

/// Sizes its rectangle by the screen's aspect ratio, between a least and a greatest size, through optional curves.
class ResponsiveSize : public ResponsiveUI {
    COMPONENT(ResponsiveSize, ResponsiveUI);

public:
    int Order() const override { return 1; }

    /// 0 to 1 across the ratio ranges, per axis; 0 for an empty range.
    Vector2 ToNormalizedAspectRatio(float aspectRatio) const;
    Vector2 ToInterpolatedAspectRatio(Vector2 normalized) const;
    Vector2 ToSize(Vector2 ratio) const;
    void UpdateLayoutBySize(Vector2 size);

protected:
    void OnResize() override;

private:
    /// Unset, they are straight lines.
    Interpolator horzInterpolator;
    Interpolator vertInterpolator;
    Vector2 minAspectRatio;
    Vector2 maxAspectRatio;
    bool horizontal = true;
    bool vertical = true;
    Vector2 minSize;
    Vector2 maxSize;
};

class OptimizedRectImage;

/// Crops a rect image's window so that its sprite fills the area undistorted.
class ResponsiveUvImage : public ResponsiveUv {
    COMPONENT(ResponsiveUvImage, ResponsiveUv);

public:
    void UpdateLayoutByCropedSprite(Vector2 viewSize);

protected:
    void OnResize() override;

private:
    Handle<OptimizedRectImage> targetRectImage;
};

/// The same for a raw image, within its designed UV rectangle.
class ResponsiveUvRawImage : public ResponsiveUv {
    COMPONENT(ResponsiveUvRawImage, ResponsiveUv);

public:
    void UpdateLayoutByCropedTexture(Vector2 viewSize);

protected:
    void OnResize() override;

private:
    Handle<RawImage> targetRawImage;
    Vector2 originUvSize;
    Vector2 originUvPosition;
};

}
