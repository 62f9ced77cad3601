#pragma once

#include "engine/ui/layout/padding.h"
#include "runtime/delegate.h"
#include "widgets/toolkit/responsive/responsive_ui.h"

namespace Extension::Lumo3D::UI {

/// Stretches its rectangle into the blank margins between the designed content (the design size scaled into the safe
/// area) and the edges of the screen, side by side, and can centre it again on the safe area. List views read its
/// margins and offset.
class ResponsiveAreaResizer : public ResponsiveUI {
    COMPONENT(ResponsiveAreaResizer, ResponsiveUI);

public:
    enum class CalibrateCenter { None, Horizontal, Vertical, Both };

    int Order() const override { return 7; }

    CalibrateCenter GetCalibrateCenter() const { return calibrateCenter; }
    void SetCalibrateCenter(CalibrateCenter value) { calibrateCenter = value; }
    bool GetCalibrateOverfit() const { return calibrateOverfit; }
    void SetCalibrateOverfit(bool value) { calibrateOverfit = value; }
    Vector2 CalibratedPosition() const { return calibratedValue; }
    Vector2 OriginPosition() const { return originPosition; }
    void SetOriginPosition(Vector2 value) { originPosition = value; }
    Vector2 OriginSize() const { return originSize; }
    void SetOriginSize(Vector2 value) { originSize = value; }
    Vector2 OriginScale() const { return originScale; }
    void SetOriginScale(Vector2 value) { originScale = value; }
    /// Runs after each resize.
    void SetOnResizePostProcessListener(Delegate<void()> value) { onResizePostProcessListener = std::move(value); }

    struct Blank {
        float right = 0, left = 0, top = 0, bottom = 0;
    };
    /// The margins of the last resize, in whole design units.
    Blank BlankValue() const { return {rightBlankValue, leftBlankValue, topBlankValue, bottomBlankValue}; }
    /// The scale at which the design fits into the safe area.
    static float GetContentScale();

    /// Takes the rectangle as it stands as the designed one.
    void ResetOriginValues();
    void ResetOriginOffsets();
    /// Moves one edge `size` out from its designed place; a size that is no number counts as 0.
    void SetSizeWithEdge(const Handle<RectTransform>& target, RectTransform::Edge edge, float size);

    void UpdateSize();
    void CalibratePositionX(Vector2 safePosition, Vector2 anchorMax, Vector2 anchorMin, float inverseScale);
    void CalibratePositionY(Vector2 safePosition, Vector2 anchorMax, Vector2 anchorMin, float inverseScale);
    void CalibratePositionXY(Vector2 safePosition, Vector2 anchorMax, Vector2 anchorMin, float inverseScale);

    void OnRelease() override;

protected:
    void OnResize() override;

private:
    void OverfitHorizontal();
    void OverfitVertical();

    Padding normalizedOffset;
    CalibrateCenter calibrateCenter = CalibrateCenter::None;
    bool calibrateOverfit = false;
    Vector2 calibratedValue;
    Vector2 originPosition;
    Vector2 originSize;
    Vector2 originOffsetMax;
    Vector2 originOffsetMin;
    Vector2 originScale;
    Delegate<void()> onResizePostProcessListener;
    bool ignoreContentTrasnformLeft = false;
    bool ignoreContentTrasnformRight = false;
    bool ignoreContentTrasnformTop = false;
    bool ignoreContentTrasnformBottom = false;
    bool useSizeLimit = false;
    Vector2 minSize;
    Vector2 maxSize{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float rightBlankValue = 0, leftBlankValue = 0, topBlankValue = 0, bottomBlankValue = 0;
    bool isFirst = true;
    float resultLeft = 0, resultRight = 0, resultTop = 0, resultBottom = 0;
};

}
