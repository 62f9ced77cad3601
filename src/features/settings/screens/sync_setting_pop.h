#pragma once

#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"

namespace Engine {
class Button;
class Slider;
class Text;
}

namespace Program::Presents::PopupController {

/// One offset's slider with its label, a plus, a minus and a tap on the bar.
class SliderView : public View::BaseView {
    COMPONENT(SliderView, View::BaseView);

public:
    enum class Event { onValueChanged_Slider, onClick_Bar, onClick_Plus, onClick_Minus };

    void OnCreate() override;
    float SliderOffset() const;
    void SetSliderOffset(float value);
    void SetSliderValueText(const std::string& value);
    /// The minimum first, then the maximum, then the value, which the slider keeps within them.
    void SetView(float offset, float minValue, float maxValue);

private:
    Handle<Engine::Slider> slider;
    Handle<Engine::Text> sliderValueText;
    Handle<Engine::Button> barBtn;
    Handle<Engine::Button> plusBtn;
    Handle<Engine::Button> minusBtn;
    Handle<Engine::Node> handle;
};

struct SyncSettingPopViewData : BasePopViewData {
    float syncBGMOffset = 0, syncBGMMinValue = -1, syncBGMMaxValue = 1;
    float syncTouchOffset = 0, syncTouchMinValue = -0.5f, syncTouchMaxValue = 0;
};

/// The two timing offsets of play: the touch and the music, in seconds.
class SyncSettingPopView : public GenericBasePopView<SyncSettingPopViewData> {
    COMPONENT(SyncSettingPopView, GenericBasePopView<SyncSettingPopViewData>);

public:
    enum class Event {
        onClick_Close,
        onValueChanged_Slider_Touch,
        onClick_Bar_Touch,
        onClick_Plus_Touch,
        onClick_Minus_Touch,
        onValueChanged_Slider_BGM,
        onClick_Bar_BGM,
        onClick_Plus_BGM,
        onClick_Minus_BGM,
        onClick_Reset,
        onClick_Ok
    };

    void OnCreate() override;
    void SetOnShowTask(Ref<BasePopViewData> data) override;
    const Handle<SliderView>& TouchSlider() const { return syncSliderTouch; }
    const Handle<SliderView>& BgmSlider() const { return syncSliderBGM; }
    void SetOkBtnValid(bool valid);

private:
    Handle<Engine::Button> customCloseBtn;
    Handle<SliderView> syncSliderTouch;
    Handle<SliderView> syncSliderBGM;
    Handle<Engine::Button> resetBtn;
    Handle<Engine::Button> okBtn;
    Handle<Engine::Node> okBtnDisableMask;
};

class SyncSettingPopInstance : public GenericBasePop<SyncSettingPopView, SyncSettingPopViewData> {
public:
    bool Show() override;
    using BasePop::Show;

    /// Halves go to the even hundredth.
    static float RoundToHundredth(float value);
    /// "+0.050s", "0.000s", "-0.120s".
    static std::string Label(float value);
    /// Which way a tap on a bar moves the value, from the handle's place on screen and the first finger: 1 when the
    /// finger is right of the handle, -1 when left of it, 0 without a finger or at the handle.
    static int BarDirection(Vector3 handle);

protected:
    std::string TemplatePath() const override { return "settings/popup/sync_setting_pop_view"; }
    bool CreatePop() override;

private:
    void OnValue(bool touch, float value);
    void Step(bool touch, float delta);
    void OnBar(bool touch, Vector3 handle);
    void Save();
    void Restore();
    void Refresh();
    void OnClose();

    float firstSyncBGMOffset = 0;
    float firstSyncTouchOffset = 0;
};

class SyncSettingPop : public DynamicPop<SyncSettingPopInstance> {
public:
    static void Show();
};

}
