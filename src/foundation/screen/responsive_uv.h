#pragma once

#include "foundation/screen/responsive.h"

namespace Extension::Lumo3D {

/// The base of components that crop a picture so that it fills a view undistorted.
class ResponsiveUv : public Responsive {
public:
    int Order() const override { return 1; }

    /// The longer side becomes 1.
    static Vector2 ToRatio(float width, float height);
    static Vector2 ToRatio(Vector2 size) { return ToRatio(size.x, size.y); }
    static Vector2 ToRatioWhenWidthIsOne(float width, float height) { return {1, height / width}; }
    static Vector2 ToRatioWhenHeightIsOne(float width, float height) { return {width / height, 1}; }

    static float GetScaleFactor(Vector2 sourceSize, Vector2 targetRectSize);
    /// The share of the sprite's width and height that the view shows.
    static Vector2 GetCropedUvScale(Vector2 viewSize, Vector2 spriteSize);
};

}
