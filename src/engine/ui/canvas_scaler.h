#pragma once

#include "engine/render/screen.h"
#include "engine/scene/component.h"

namespace Engine {

enum class ScreenMatchMode {
    MatchWidthOrHeight,
    /// The canvas is never smaller than the reference.
    Expand,
    /// It is never larger.
    Shrink,
};

/// Decides how large the units of the root canvas on its node are. A canvas without one has the design size.
class CanvasScaler final : public Component {
    COMPONENT(CanvasScaler, Component);

public:
    static float DesignScaleFactor();
    float ScaleFactor() const;

    Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 value) { referenceResolution = value; }
    ScreenMatchMode MatchMode() const { return matchMode; }
    void SetMatchMode(ScreenMatchMode value) { matchMode = value; }
    /// 0 keeps the reference's width, 1 its height.
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value) { matchWidthOrHeight = value; }

private:
    Vector2 referenceResolution{Screen::DesignWidth, Screen::DesignHeight};
    ScreenMatchMode matchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;
};

}
