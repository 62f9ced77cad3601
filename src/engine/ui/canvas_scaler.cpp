/*
 * Turns the screen size into screen points per canvas unit, from the fixed design size or a
 * scaler's own reference.
 */
#include "engine/ui/canvas_scaler.h"

namespace Engine {

REGISTER_COMPONENT(CanvasScaler, referenceResolution, matchMode, matchWidthOrHeight);

float CanvasScaler::DesignScaleFactor() {
    return std::min(Screen::Size().x / Screen::DesignWidth, Screen::Size().y / Screen::DesignHeight);
}

float CanvasScaler::ScaleFactor() const {
    const float byWidth = Screen::Width() / std::max(referenceResolution.x, 1.0f);
    const float byHeight = Screen::Height() / std::max(referenceResolution.y, 1.0f);
    if (matchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
    if (matchMode == ScreenMatchMode::Shrink) return std::max(byWidth, byHeight);
    // Blends by ratio, not by sum: 2 by width and 0.5 by height, matched at 0.5, give 2 * 0.25^0.5
    // = 1.
    return byWidth * std::pow(byHeight / byWidth, Math::Clamp01(matchWidthOrHeight));
}

}
