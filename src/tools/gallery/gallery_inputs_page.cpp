/*
 * Mirrors a text field and a slider into labels whenever their values change.
 */
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "tools/gallery/gallery.h"

namespace Tools {

using namespace Engine;

class GalleryInputsPage : public GalleryPage {
    COMPONENT(GalleryInputsPage, GalleryPage);

    void OnCreate() override {
        nameField->OnValueChanged().Add({this, &GalleryInputsPage::Greet});
        volumeSlider->OnValueChanged().Add({this, &GalleryInputsPage::ShowVolume});
        // The listeners hear only of later changes, so both labels are filled once by hand from
        // the current values.
        Greet(nameField->GetText());
        ShowVolume(volumeSlider->Value());
    }

    void Greet(const std::string& name) {
        // An empty name shows the hint on length in place of a greeting.
        greetingLabel->SetText(name.empty() ? "열두 글자까지 쓸 수 있어요" : Format("반가워요, {0} 님!", name));
    }

    // The slider value is shown as a whole percentage: 0.456 becomes 46.
    void ShowVolume(float volume) { volumeLabel->SetText(Format("{0}", Math::RoundToInt(volume * 100))); }

    Handle<InputField> nameField;
    Handle<Slider> volumeSlider;
    Handle<Text> greetingLabel, volumeLabel;
};

REGISTER_COMPONENT(GalleryInputsPage, nameField, volumeSlider, greetingLabel, volumeLabel);

}
