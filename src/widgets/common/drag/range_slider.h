#pragma once

#include "widgets/managed_ui_component.h"

namespace Engine {
class Image;
class Text;
}

namespace Program::View::Common {

class DraggableView;

/// A slider with two handles that choose a range between two limits, in whole value steps. It shows both values and
/// stretches a bar between the handles. The handles lie in `handleSlideArea`, whose width is their travel, anchored
/// at its left edge.
///
///     <RangeSlider limitMin="1" limitMax="50" initValueMin="5" initValueMax="30"/>
class RangeSlider : public ::Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(RangeSlider, ::Extension::Lumo3D::UI::ManagedUIComponent);

public:
    /// With output values, the ends read as them.
    float ValueMin() const;
    float ValueMax() const;
    /// Moves the handle only; the value and its text follow with the next drag.
    void SetValueMin(float value);
    void SetValueMax(float value);

    float LimitMin() const { return limitMin; }
    float LimitMax() const { return limitMax; }
    float ValuePerPixel() const { return valuePerPixel; }

    void RefreshHandlePos(const Handle<RectTransform>& handle, float value) const;
    /// Writes the value at handle position x into the text and gives it, the output values aside.
    float RefreshValueText(float x, const Handle<Engine::Text>& valueText) const;
    /// Stretches the bar from the lower handle to the upper one.
    void RefreshArea();

    /// Unity's kind of nearness: relative, with a floor at the smallest float.
    static bool Approximately(float a, float b);

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void OnMinDragged();
    void OnMaxDragged();
    static float HandleX(const Handle<DraggableView>& handle);
    static void PlaceX(const Handle<DraggableView>& handle, float x);

    Handle<Engine::Image> bgImage;
    Handle<RectTransform> handleSlideArea;
    Handle<Engine::Image> rangeImage;
    Handle<DraggableView> handleMin;
    Handle<DraggableView> handleMax;
    Handle<Engine::Text> valueMinText;
    Handle<Engine::Text> valueMaxText;
    bool isInteger = true;
    float limitMin = 0;
    float limitMax = 1;
    float initValueMin = 0;
    float initValueMax = 1;
    bool useOutputValue = false;
    float outputValueMin = 0;
    float outputValueMax = 1;
    float valueInterval = 1;

    float handleMinWidth = 0;
    float handleMaxWidth = 0;
    float valuePerPixel = 0;
    float sliderLimitMin = 0;
    float sliderLimitMax = 0;
    float valueMin = 0;
    float valueMax = 0;
    Handle<RectTransform> rangeImageRtf;
};

}
