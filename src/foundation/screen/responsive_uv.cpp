#include "foundation/screen/responsive_uv.h"

namespace Extension::Lumo3D {

Vector2 ResponsiveUv::ToRatio(float width, float height) {
    if (width == height) return Vector2::One();
    return width > height ? ToRatioWhenWidthIsOne(width, height) : ToRatioWhenHeightIsOne(width, height);
}

float ResponsiveUv::GetScaleFactor(Vector2 sourceSize, Vector2 targetRectSize) {
    const int axis = ToRatio(sourceSize).x == ToRatio(targetRectSize).x ? 0 : 1;
    return sourceSize[axis] / targetRectSize[axis];
}

Vector2 ResponsiveUv::GetCropedUvScale(Vector2 viewSize, Vector2 spriteSize) {
    const Vector2 scaled = viewSize * GetScaleFactor(viewSize, spriteSize);
    return ToRatio(scaled.x / spriteSize.x, scaled.y / spriteSize.y);
}

}
