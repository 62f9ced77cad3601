/*
 * Fills the panel's controls from given values and turns their callbacks into events of the view.
 * The scrollbar works in positions and the owner in values, so Init maps the value to a position
 * and keeps the range with which OnMultiplyMoved maps it back. The chosen mix filter type decides
 * whether the multiply controls are enabled.
 */
#include "tools/devpages/dev_option_view.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scrollbar.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "tools/devpages/on_off_button_view.h"

namespace Program::View::Test {

namespace {

/// The mix filter type with which the multiply value applies.
constexpr int32_t multiplyFilterType = 4;

}

void DevOptionView::Init(int32_t audioMixFilterValue, bool isAutoPlay, bool isGuideView, float multiplyValueMin,
                         float multiplyValueMax, float multiplyValue) {
    if (multiplyValueScroll) {
        multiplyValueDist = multiplyValueMax - multiplyValueMin;
        this->multiplyValueMin = multiplyValueMin;
        // With a range of 0.5 to 2.5, a value of 1.0 gives the position 0.25. The two limits must
        // differ, because their distance is the divisor.
        multiplyValueScroll->SetValueWithoutNotify((multiplyValue - multiplyValueMin) /
                                                   (multiplyValueMax - multiplyValueMin));
        if (multiplyValueText) multiplyValueText->SetText(Format("{0}", multiplyValue));
        multiplyValueScroll->OnValueChanged().Add({this, &DevOptionView::OnMultiplyMoved});
    }
    if (audioMixFilter) {
        // The index of a button in the row is the filter type itself, so no mapping is needed in
        // either direction.
        audioMixFilter->SelectButton(audioMixFilterValue);
        audioMixFilter->BindEvent(OnOffButtonGroupView::Event::OnValueChanged,
                                  {this, &DevOptionView::OnMixFilterChanged});
        // Selecting a button from code raises no event, so OnMixFilterChanged does not run and the
        // multiply controls have to be set here.
        SetEnableMultiplyValue(audioMixFilterValue == multiplyFilterType);
    }
    if (autoPlay) {
        // Button 0 means on and button 1 means off; the handler therefore reports true for index
        // 0. The guide view below follows the same rule.
        autoPlay->SelectButton(isAutoPlay ? 0 : 1);
        autoPlay->BindEvent(OnOffButtonGroupView::Event::OnValueChanged,
                            {this, [this](int index) { DoEvent(Event::OnValueChanged_AutoPlay, index == 0); }});
    }
    if (guideView) {
        guideView->SelectButton(isGuideView ? 0 : 1);
        guideView->BindEvent(OnOffButtonGroupView::Event::OnValueChanged,
                             {this, [this](int index) { DoEvent(Event::OnValueChanged_GuideView, index == 0); }});
    }
    RaiseOnClick(closeButton, Event::OnClick_CloseButton);
}

void DevOptionView::SetEnableMultiplyValue(bool enable) {
    const Engine::Color color = enable ? enableColor : disableColor;
    if (multiplyValueScroll) multiplyValueScroll->SetInteractable(enable);
    if (multiplyValueText) multiplyValueText->SetColor(color);
    if (multiplyCaptionText) multiplyCaptionText->SetColor(color);
    // The texts are optional apart from the scrollbar, so they are coloured before this return;
    // what follows needs the scrollbar.
    if (!multiplyValueScroll) return;
    if (const auto background = multiplyValueScroll->GetComponent<Engine::Image>()) {
        // The background takes the colour at 0.4 alpha, while the handle below takes it with its
        // own alpha.
        background->SetColor(color.WithAlpha(0.4f));
    }
    if (const auto handle = multiplyValueScroll->HandleRect()) {
        if (const auto image = handle->GetComponent<Engine::Image>()) image->SetColor(color);
    }
}

void DevOptionView::OnMultiplyMoved(float position) {
    // The reverse of the mapping in Init: with a distance of 2 and a minimum of 0.5, the position
    // 0.75 gives 2.0.
    const float value = multiplyValueDist * position + multiplyValueMin;
    if (multiplyValueText) multiplyValueText->SetText(Format("{0}", value));
    DoEvent(Event::OnValueChanged_MultiplyValue, value);
}

void DevOptionView::OnMixFilterChanged(int index) {
    DoEvent(Event::OnValueChanged_AudioMixFilter, index);
    SetEnableMultiplyValue(index == multiplyFilterType);
}

REGISTER_COMPONENT(DevOptionView, Optional(audioMixFilter), Optional(autoPlay), Optional(guideView),
                   Optional(multiplyValueScroll), Optional(multiplyValueText), Optional(multiplyCaptionText),
                   closeButton, disableColor, enableColor);

}
