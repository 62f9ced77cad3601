#pragma once

#include "engine/math/color.h"
#include "view/base/base_view.h"

namespace Engine {
class Button;
class Scrollbar;
class Text;
}

namespace Program::View::Test {

class OnOffButtonGroupView;

/// The developer options: a mix filter type, auto-play, the judgement guide and a multiply value. It reports every
/// change; its owner stores them.
class DevOptionView : public BaseView {
    COMPONENT(DevOptionView, BaseView);

public:
    enum class Event {
        OnClick_CloseButton = 0,
        /// The index of the chosen type, an int.
        OnValueChanged_AudioMixFilter = 1,
        OnValueChanged_AutoPlay = 2,
        OnValueChanged_GuideView = 3,
        /// A float.
        OnValueChanged_MultiplyValue = 4,
    };

    /// Shows the values without raising events. The multiply controls answer only with mix filter type 4.
    void Init(int32_t audioMixFilterValue, bool isAutoPlay, bool isGuideView, float multiplyValueMin,
              float multiplyValueMax, float multiplyValue);
    void SetEnableMultiplyValue(bool enable);

private:
    void OnMultiplyMoved(float position);
    void OnMixFilterChanged(int index);

    Handle<OnOffButtonGroupView> audioMixFilter, autoPlay, guideView;
    Handle<Engine::Scrollbar> multiplyValueScroll;
    Handle<Engine::Text> multiplyValueText, multiplyCaptionText;
    Handle<Engine::Button> closeButton;
    Engine::Color disableColor{0, 0, 0, 0}, enableColor{0, 0, 0, 0};
    float multiplyValueDist = 0;
    float multiplyValueMin = 0;
};

}
