/*
 * Lets the player tune two timing offsets and writes them to the settings. Events climb from the
 * controls through SliderView to the pop view, which gives them a name per slider, and on to the
 * instance. Steps, bar taps and the reset only move a slider; the change event it raises brings
 * the new value back to OnValue, which updates the view data, the label and the OK button. The
 * values read at Show are kept to tell whether anything has changed and to put them back when the
 * player declines to save.
 */
#include "features/settings/screens/sync_setting_pop.h"

#include <cmath>

#include "audio/builtin/built_in_audio.h"
#include "content/services/locale.h"
#include "core/settings/app_settings.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text.h"
#include "foundation/scene/path_lookup.h"
#include "popup/system/system_pop.h"
#include "runtime/format.h"

namespace Program::Presents::PopupController {

using Model::Service::Content::BuiltInAudio;

using Core::AppSettings;
using Model::Service::Content::Locale;

REGISTER_COMPONENT(SliderView, slider, sliderValueText, barBtn, plusBtn, minusBtn, handle);
REGISTER_COMPONENT(SyncSettingPopView, customCloseBtn, syncSliderTouch, syncSliderBGM, resetBtn, okBtn, okBtnDisableMask);

namespace {

// Both steps are whole multiples of the hundredth that OnValue rounds to, so a step shows up in
// the label in full.
constexpr float StepSize = 0.01f, BarStep = 0.1f;

}

void SliderView::OnCreate() {
    Base::OnCreate();
    slider->OnValueChanged().Add({this, [this](float value) { DoEvent(Event::onValueChanged_Slider, value); }});
    // The handle's place on screen, which the presenter holds against the finger. A canvas without a camera of its
    // own lies on the screen as it is.
    barBtn->OnClick().Add({this, [this] {
                               // Read at the moment of the tap, since the handle moves with the
                               // value.
                               const Vector3 world = handle->GetTransform()->Position();
                               const Handle<Engine::Canvas> canvas =
                                   Extension::Lumo3D::LumoExtension::GetParentCanvas(GetNode());
                               const Handle<Engine::Camera> camera = canvas ? canvas->EffectiveCamera() : nullptr;
                               DoEvent(Event::onClick_Bar, camera ? camera->WorldToScreenPoint(world) : world);
                           }});
    RaiseOnClick(plusBtn, Event::onClick_Plus);
    RaiseOnClick(minusBtn, Event::onClick_Minus);
}

float SliderView::SliderOffset() const { return slider->Value(); }
void SliderView::SetSliderOffset(float value) { slider->SetValue(value); }
void SliderView::SetSliderValueText(const std::string& value) { sliderValueText->SetText(value); }

void SliderView::SetView(float offset, float minValue, float maxValue) {
    // The range goes in before the value. In the other order, an offset of -0.3 would be held
    // against whatever range the slider had before.
    slider->SetMinValue(minValue);
    slider->SetMaxValue(maxValue);
    slider->SetValue(offset);
}

void SyncSettingPopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(customCloseBtn, Event::onClick_Close);
    // Both sliders raise the same four events, so each is bound to its own set here and the
    // presenter can tell them apart. The lambdas copy the event values, because they are called
    // long after this function has returned.
    const auto forward = [this](const Handle<SliderView>& from, Event value, Event bar, Event plus, Event minus) {
        from->BindEvent(SliderView::Event::onValueChanged_Slider, {this, [this, value](float v) { DoEvent(value, v); }});
        from->BindEvent(SliderView::Event::onClick_Bar, {this, [this, bar](Vector3 p) { DoEvent(bar, p); }});
        from->BindEvent(SliderView::Event::onClick_Plus, {this, [this, plus] { DoEvent(plus); }});
        from->BindEvent(SliderView::Event::onClick_Minus, {this, [this, minus] { DoEvent(minus); }});
    };
    forward(syncSliderTouch, Event::onValueChanged_Slider_Touch, Event::onClick_Bar_Touch, Event::onClick_Plus_Touch,
            Event::onClick_Minus_Touch);
    forward(syncSliderBGM, Event::onValueChanged_Slider_BGM, Event::onClick_Bar_BGM, Event::onClick_Plus_BGM,
            Event::onClick_Minus_BGM);
    RaiseOnClick(resetBtn, Event::onClick_Reset);
    RaiseOnClick(okBtn, Event::onClick_Ok);
}

void SyncSettingPopView::SetOnShowTask(Ref<BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<SyncSettingPopViewData>& shown = ViewData();
    if (!shown) return;
    syncSliderTouch->SetView(shown->syncTouchOffset, shown->syncTouchMinValue, shown->syncTouchMaxValue);
    syncSliderBGM->SetView(shown->syncBGMOffset, shown->syncBGMMinValue, shown->syncBGMMaxValue);
    // The labels are written directly, so they are right even if setting the sliders raises no
    // change.
    syncSliderTouch->SetSliderValueText(SyncSettingPopInstance::Label(shown->syncTouchOffset));
    syncSliderBGM->SetSliderValueText(SyncSettingPopInstance::Label(shown->syncBGMOffset));
}

void SyncSettingPopView::SetOkBtnValid(bool valid) {
    // The button and its mask are switched together and always oppositely: a button that cannot be
    // pressed is covered.
    okBtn->SetInteractable(valid);
    okBtnDisableMask->SetActive(!valid);
}

float SyncSettingPopInstance::RoundToHundredth(float value) {
    // Under the default rounding mode, 0.123 gives 0.12, 0.125 gives 12.5 and so 0.12, and 0.375
    // gives 37.5 and so 0.38. Values that round to the same hundredth end as the same float, which
    // lets the offsets be compared with plain equality.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) * 0.01);
}

std::string SyncSettingPopInstance::Label(float value) {
    const std::string number = Format("{0:N3}", static_cast<double>(value));
    // The formatter writes the minus itself, so a sign is added only above zero, and zero stays
    // without one.
    return value > 0 ? "+" + number + "s" : number + "s";
}

bool SyncSettingPopInstance::CreatePop() {
    // The events are bound after the base has succeeded; when it fails, nothing is bound.
    if (!GenericBasePop::CreatePop()) return false;
    using Event = SyncSettingPopView::Event;
    BindEvent(Event::onClick_Close, {this, &SyncSettingPopInstance::OnClose});
    BindEvent(Event::onValueChanged_Slider_Touch, {this, [this](float v) { OnValue(true, v); }});
    BindEvent(Event::onValueChanged_Slider_BGM, {this, [this](float v) { OnValue(false, v); }});
    BindEvent(Event::onClick_Bar_Touch, {this, [this](Vector3 handle) { OnBar(true, handle); }});
    BindEvent(Event::onClick_Bar_BGM, {this, [this](Vector3 handle) { OnBar(false, handle); }});
    BindEvent(Event::onClick_Plus_Touch, {this, [this] { Step(true, StepSize); }});
    BindEvent(Event::onClick_Minus_Touch, {this, [this] { Step(true, -StepSize); }});
    BindEvent(Event::onClick_Plus_BGM, {this, [this] { Step(false, StepSize); }});
    BindEvent(Event::onClick_Minus_BGM, {this, [this] { Step(false, -StepSize); }});
    BindEvent(Event::onClick_Reset, {this, [this] {
                                         BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                         // Moving the sliders sets the view data to zero through
                                         // OnValue, and Save then writes that data, so the order
                                         // matters. The first values are left alone, so the OK
                                         // button is still judged by what was set when the pop was
                                         // shown.
                                         CastedView()->BgmSlider()->SetSliderOffset(0);
                                         CastedView()->TouchSlider()->SetSliderOffset(0);
                                         Save();
                                     }});
    BindEvent(Event::onClick_Ok, {this, [this] {
                                      BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                      Save();
                                      Hide();
                                  }});
    return true;
}

bool SyncSettingPopInstance::Show() {
    const Ref<SyncSettingPopViewData>& data = CastedData();
    // The data is filled before the base shows the pop, because the view reads it in
    // SetOnShowTask. The same values are remembered as the starting point.
    data->syncTouchOffset = firstSyncTouchOffset = AppSettings::SyncTouch();
    data->syncBGMOffset = firstSyncBGMOffset = AppSettings::SyncBgm();
    data->syncTouchMinValue = -0.5f;
    data->syncTouchMaxValue = 0;
    data->syncBGMMinValue = -1;
    data->syncBGMMaxValue = 1;
    const bool shown = BasePop::Show();
    // Comes after showing, since setting up the sliders can raise changes that switch the button
    // in OnValue.
    if (CastedView()) CastedView()->SetOkBtnValid(false);
    return shown;
}

void SyncSettingPopInstance::OnValue(bool touch, float value) {
    const Ref<SyncSettingPopViewData>& data = CastedData();
    // The slider keeps its raw value while the data and the label take the rounded one. At 0.034
    // the data holds 0.03 and the label reads +0.030s; a plus then moves the slider to 0.044,
    // which is stored as 0.04.
    const float rounded = RoundToHundredth(value);
    (touch ? data->syncTouchOffset : data->syncBGMOffset) = rounded;
    if (const Handle<SyncSettingPopView>& view = CastedView()) {
        // One differing offset is enough to enable OK, and dragging both back to where they began
        // disables it again.
        view->SetOkBtnValid(data->syncBGMOffset != firstSyncBGMOffset || data->syncTouchOffset != firstSyncTouchOffset);
        (touch ? view->TouchSlider() : view->BgmSlider())->SetSliderValueText(Label(rounded));
    }
}

void SyncSettingPopInstance::Step(bool touch, float delta) {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    const Handle<SliderView> slider = touch ? CastedView()->TouchSlider() : CastedView()->BgmSlider();
    // The sum may pass the end of the range; the slider holds it within its limits.
    slider->SetSliderOffset(slider->SliderOffset() + delta);
}

int SyncSettingPopInstance::BarDirection(Vector3 handle) {
    if (Engine::Input::TouchCount() < 1) return 0;
    const Vector2 finger = Engine::Input::GetTouch(0).position;
    // A finger at the very corner is what a platform reports for no finger at all.
    if (finger.x == 0 && finger.y == 0) return 0;
    // Only the horizontal places count. A handle at 300 and a finger at 420 give 1; a finger at
    // 180 gives -1.
    return handle.x < finger.x ? 1 : handle.x > finger.x ? -1 : 0;
}

void SyncSettingPopInstance::OnBar(bool touch, Vector3 handle) {
    const int direction = BarDirection(handle);
    if (direction == 0 || !CastedView()) return;
    // The handle stands where the value is: a tap to its right raises the value by a tenth, to its left lowers it.
    const Handle<SliderView> slider = touch ? CastedView()->TouchSlider() : CastedView()->BgmSlider();
    // On the touch slider, a tap to the right at -0.2 gives -0.1; at -0.05 the sum would be 0.05,
    // and the slider stops at its maximum of 0.
    slider->SetSliderOffset(slider->SliderOffset() + BarStep * static_cast<float>(direction));
}

void SyncSettingPopInstance::Save() {
    AppSettings::SetSyncTouch(CastedData()->syncTouchOffset);
    AppSettings::SetSyncBgm(CastedData()->syncBGMOffset);
    // Brings the sliders to what the settings now return, so the display follows the stored
    // values.
    Refresh();
}

void SyncSettingPopInstance::Restore() {
    // Needed even though edits are not written as they happen: Reset saves at once, so declining
    // has to write the first values back. Refresh then returns the sliders to them as well.
    AppSettings::SetSyncTouch(firstSyncTouchOffset);
    AppSettings::SetSyncBgm(firstSyncBGMOffset);
    Refresh();
}

void SyncSettingPopInstance::Refresh() {
    // Without a view the settings are already written, and there is nothing to redraw.
    if (!CastedView()) return;
    CastedView()->TouchSlider()->SetSliderOffset(AppSettings::SyncTouch());
    CastedView()->BgmSlider()->SetSliderOffset(AppSettings::SyncBgm());
}

void SyncSettingPopInstance::OnClose() {
    BuiltInAudio::Play(BuiltInAudio::ReturnButton);
    const Ref<SyncSettingPopViewData>& data = CastedData();
    // With nothing changed, the pop closes without a question.
    if (data->syncBGMOffset == firstSyncBGMOffset && data->syncTouchOffset == firstSyncTouchOffset) return Hide();
    SystemPop::Show(Locale::Get(130004005), Locale::Get(130004006), SystemPopBtnStyle::YesNoCancel, true,
                    SystemPopIconType::Default, Locale::Get(130004007), Locale::Get(130004008), nullptr, nullptr,
                    {this, [this](SystemPopResult result) {
                         // Yes keeps the edits and No undoes them, and both close the pop. Any
                         // other answer, such as cancel, leaves it open with the edits as they
                         // stand.
                         if (result == SystemPopResult::Yes) {
                             Save();
                             Hide();
                         } else if (result == SystemPopResult::No) {
                             Restore();
                             Hide();
                         }
                     }});
}

void SyncSettingPop::Show() {
    // A pop that is already there is used again; its Show reads the settings anew. The instance is
    // then fetched once more and tested, as opening may leave none.
    if (!Current()) Open(true, false, false);
    if (const Ref<SyncSettingPopInstance>& instance = Current()) instance->Show();
}

}
