/*
 * Keeps two handles, their values, their texts and the bar between them in step. Handle positions
 * are the source: a drag moves a handle, the callback here corrects it, and the value is then
 * worked out from its x. valuePerPixel converts both ways and is set in OnFirstFrame, so placing a
 * handle by value has no effect before that. Output values replace the ends only when values are
 * shown or read, never in the stored ones.
 */
#include "widgets/common/drag/range_slider.h"

#include <cmath>
#include <limits>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "widgets/common/drag/draggable_view.h"

namespace Program::View::Common {

bool RangeSlider::Approximately(float a, float b) {
    const float floor = std::numeric_limits<float>::denorm_min() * 8;
    // The comparison is strict, so without the floor two zeros would not count as near. Around 50
    // the tolerance is about 0.00005.
    return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), floor);
}

float RangeSlider::ValueMin() const {
    return useOutputValue && Approximately(valueMin, limitMin) ? outputValueMin : valueMin;
}

float RangeSlider::ValueMax() const {
    return useOutputValue && Approximately(valueMax, limitMax) ? outputValueMax : valueMax;
}

void RangeSlider::SetValueMin(float value) {
    if (handleMin) RefreshHandlePos(handleMin->CachedRectTransform(), value);
}

void RangeSlider::SetValueMax(float value) {
    if (handleMax) RefreshHandlePos(handleMax->CachedRectTransform(), value);
}

void RangeSlider::RefreshHandlePos(const Handle<RectTransform>& handle, float value) const {
    if (!handle || valuePerPixel == 0) return;
    // With limits 1 to 50 over 490 pixels, valuePerPixel is 0.1, so value 5 lies at x 40;
    // RefreshValueText turns 40 back into 5.
    handle->SetAnchoredPosition({(value - limitMin) / valuePerPixel, handle->AnchoredPosition().y});
}

float RangeSlider::RefreshValueText(float x, const Handle<Engine::Text>& valueText) const {
    const float value = valuePerPixel * x + limitMin;
    float shown = value;
    if (useOutputValue) {
        if (Approximately(value, limitMin)) {
            shown = outputValueMin;
        } else if (Approximately(value, limitMax)) {
            shown = outputValueMax;
        }
    }
    if (valueText) {
        // Rounded down, but a whole number that came back from pixels a hair short still shows as itself.
        const float whole = std::floor(shown + std::max(1.0f, std::fabs(shown)) * 1e-5f);
        valueText->SetText(isInteger ? ToText(static_cast<int64_t>(whole)) : ToText(shown));
    }
    // Gives the plain value, not the shown one, because ValueMin and ValueMax compare the stored
    // value with the limits.
    return value;
}

float RangeSlider::HandleX(const Handle<DraggableView>& handle) {
    return handle ? handle->CachedRectTransform()->AnchoredPosition().x : 0;
}

void RangeSlider::PlaceX(const Handle<DraggableView>& handle, float x) {
    if (!handle) return;
    const Handle<RectTransform> rect = handle->CachedRectTransform();
    rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

void RangeSlider::RefreshArea() {
    if (!rangeImageRtf) return;
    const float low = HandleX(handleMin), high = HandleX(handleMax);
    // Relies on the handles' final positions, so callers place them first.
    rangeImageRtf->SetAnchoredPosition({low, rangeImageRtf->AnchoredPosition().y});
    rangeImageRtf->SetSizeDelta({high - low, rangeImageRtf->SizeDelta().y});
}

void RangeSlider::OnFirstFrame() {
    rangeImageRtf = rangeImage ? rangeImage->GetTransform() : nullptr;
    // The limits are put in order first, since the clamping below and a positive valuePerPixel
    // depend on it.
    if (limitMin > limitMax) std::swap(limitMin, limitMax);
    initValueMin = std::max(initValueMin, limitMin);
    initValueMax = std::min(initValueMax, limitMax);
    if (initValueMax < initValueMin) std::swap(initValueMin, initValueMax);

    const float width = CachedRectTransform()->SizeDelta().x;
    valuePerPixel = width > 0 ? (limitMax - limitMin) / width : 0;
    sliderLimitMin = 0;
    sliderLimitMax = handleSlideArea ? handleSlideArea->Size().x : 0;

    for (const Handle<DraggableView>& handle : {handleMin, handleMax}) {
        if (!handle) continue;
        handle->SetBlink(true);
        // The value step becomes pixels: interval 1 at 0.1 per pixel snaps every 10 pixels. A step
        // under one pixel turns snapping off again, despite the call above.
        handle->SetBlinkInterval(valuePerPixel > 0 ? valueInterval / valuePerPixel : 0);
        // Half a step, so a handle goes to the nearest one.
        handle->SetBlinkPivot(0.5f);
        handle->SetVertical(false);
    }
    handleMinWidth = handleMin ? handleMin->CachedRectTransform()->SizeDelta().x : 0;
    handleMaxWidth = handleMax ? handleMax->CachedRectTransform()->SizeDelta().x : 0;
    if (handleMin) handleMin->OnDragEvent().Add({this, &RangeSlider::OnMinDragged});
    if (handleMax) handleMax->OnDragEvent().Add({this, &RangeSlider::OnMaxDragged});

    SetValueMin(initValueMin);
    SetValueMax(initValueMax);
    // Placing a handle raises no drag event, so the values and texts are read back from the
    // positions here.
    valueMin = RefreshValueText(HandleX(handleMin), valueMinText);
    valueMax = RefreshValueText(HandleX(handleMax), valueMaxText);
    RefreshArea();
}

void RangeSlider::OnMinDragged() {
    float x = HandleX(handleMin);
    if (x < sliderLimitMin) {
        x = 0;
    } else if (const float cap = HandleX(handleMax) - handleMaxWidth; x > cap) {
        x = cap;
    }
    // The DraggableView has already moved the handle when this runs, so the corrected x is written
    // back before the value and the bar are refreshed.
    PlaceX(handleMin, x);
    valueMin = RefreshValueText(x, valueMinText);
    RefreshArea();
}

void RangeSlider::OnMaxDragged() {
    float x = HandleX(handleMax);
    // The gap to the lower handle is tested first and wins over the end of the slide area.
    if (const float floor = HandleX(handleMin) + handleMinWidth; x < floor) {
        x = floor;
    } else {
        x = std::min(x, sliderLimitMax);
    }
    PlaceX(handleMax, x);
    valueMax = RefreshValueText(x, valueMaxText);
    RefreshArea();
}

void RangeSlider::OnDestroy() {
    // The callbacks hold this slider, so they are removed while the handles are still at hand to
    // reach them.
    if (handleMin) handleMin->OnDragEvent().Remove({this, &RangeSlider::OnMinDragged});
    if (handleMax) handleMax->OnDragEvent().Remove({this, &RangeSlider::OnMaxDragged});
    bgImage = rangeImage = nullptr;
    handleSlideArea = rangeImageRtf = nullptr;
    handleMin = handleMax = nullptr;
    valueMinText = valueMaxText = nullptr;
    Base::OnDestroy();
}

REGISTER_COMPONENT(RangeSlider, Optional(bgImage), handleSlideArea, rangeImage, handleMin, handleMax,
                   Optional(valueMinText), Optional(valueMaxText), isInteger, limitMin, limitMax, initValueMin,
                   initValueMax, useOutputValue, outputValueMin, outputValueMax, valueInterval);

}
