/*
 * Measures the screen in pixels and converts areas to the units of a design size. Nothing is
 * stored: whatever depends on the screen asks the engine again at each call, so results go stale
 * after a resize. The forms that take only a base size fill in the current screen or safe area and
 * leave the arithmetic to the longer ones.
 */
#include "foundation/screen/screen_area.h"

#include "engine/render/screen.h"

namespace Extension::Lumo3D::LumoExtension {

Vector2 ScreenSize() { return Screen::Size(); }

Point2 ScreenSizeI() { return {Screen::Width(), Screen::Height()}; }

Rect ScreenSafeAreaRect() {
    // The engine keeps the area as fractions, whose rounding error must not cost a whole pixel.
    const auto whole = [](float pixels) { return std::floor(pixels + 0.001f); };
    const Rect safe = Screen::SafeArea();
    return {whole(safe.x), whole(safe.y), whole(safe.width), whole(safe.height)};
}

// A size of 100 by 100 on a screen of 200 by 100 has aspect 1 against 2, so the scale is (2, 1)
// and the expanded size 200 by 100.
Vector2 CalcExpandAspectScale(Vector2 size) {
    const float screenAspect = ScreenSize().x / ScreenSize().y;
    const float aspect = size.x / size.y;
    return aspect < screenAspect ? Vector2(screenAspect / aspect, 1) : Vector2(1, aspect / screenAspect);
}

Vector2 CalcExpandAspectSize(Vector2 size) { return size * CalcExpandAspectScale(size); }

float GetScaleOfAreaSize(Vector2 areaSize, Vector2 baseSize) {
    // The smaller ratio is the one at which neither side of the base sticks out of the area.
    return std::min(areaSize.x / baseSize.x, areaSize.y / baseSize.y);
}

Vector2 ActualCalculatedAreaSize(Vector2 areaSize, Vector2 baseSize) {
    return areaSize / GetScaleOfAreaSize(areaSize, baseSize);
}

Vector2 GetScaledScreenAreaSize(Vector2 baseSize) { return ActualCalculatedAreaSize(ScreenSize(), baseSize); }

Rect GetCalculatedSafeAreaRect(Rect originSafeAreaRect, Vector2 baseSize) {
    const Vector2 screen = ScreenSize();
    const float screenAspect = screen.x / screen.y;
    float unitsPerPixel = 0;
    // The base grows along one axis to the screen's aspect ratio. A base of 100 by 100 on a screen
    // of 400 by 200 becomes 200 by 100, at 0.5 units per pixel.
    if (baseSize.x / baseSize.y < screenAspect) {
        baseSize.x = RoundHalfEven(baseSize.y * screenAspect);
        unitsPerPixel = baseSize.x / screen.x;
    } else {
        baseSize.y = RoundHalfEven(baseSize.x / screenAspect);
        unitsPerPixel = baseSize.y / screen.y;
    }

    Vector2 offset, size;
    for (const int axis : {0, 1}) {
        size[axis] = std::floor(unitsPerPixel * originSafeAreaRect.Size()[axis]);
        const float inset = unitsPerPixel * originSafeAreaRect.Min()[axis];
        // This is half the near inset minus the far one. In that example a safe area with x 40 and
        // width 360 has size 180 and inset 20, so the offset is (40 - 20) * 0.5 = 10.
        offset[axis] = std::floor((2 * inset - (baseSize[axis] - size[axis])) * 0.5f);
    }
    return {offset, size};
}

Rect GetCalculatedSafeAreaRect(Vector2 baseSize) { return GetCalculatedSafeAreaRect(ScreenSafeAreaRect(), baseSize); }

}
