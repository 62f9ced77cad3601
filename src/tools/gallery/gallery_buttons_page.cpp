/*
 * Button presses here drive a counter text, two filled images, a burst of confetti and a popup. A
 * press on the first button only changes the target value, and the per-frame update then moves
 * both images towards it. The popup is opened by its own button and closed by Escape or by any
 * button found inside it when the page is created.
 */
#include "engine/input/input.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "tools/gallery/gallery.h"

namespace Tools {

using namespace Engine;

class GalleryButtonsPage : public GalleryPage {
    COMPONENT(GalleryButtonsPage, GalleryPage);

    void OnCreate() override {
        pressButton->OnClick().Add({this, &GalleryButtonsPage::OnPress});
        dialogButton->OnClick().Add({this, [this] { popup->SetActive(true); }});
        for (const auto& button : popup->GetComponentsInChildren<Button>(true)) {
            button->OnClick().Add({this, [this] { popup->SetActive(false); }});
        }
    }

    void OnFrame() override {
        if (Input::WasKeyPressed(Key::Escape)) popup->SetActive(false);
        // The ring's own fill is the animation state. It moves by at most the frame's delta, so a
        // step of 0.1 takes about a tenth of a second.
        const float shown = Math::MoveTowards(ring->FillAmount(), charge, FrameTime::Delta());
        ring->SetFillAmount(shown);
        fill->SetFillAmount(shown);
    }

    void OnPress() {
        pressLabel->SetText(Format("{0}번 눌렀어요", ++presses));
        // From 0.3 the target climbs 0.4, 0.5 and so on to about 1, then restarts at 0.1. The test
        // uses 0.95 because repeated float additions may not land exactly on 1.
        charge = charge > 0.95f ? 0.1f : charge + 0.1f;
        confetti->Emit(16);
    }

    Handle<Button> pressButton, dialogButton;
    Handle<Text> pressLabel;
    Handle<Image> fill, ring;
    Handle<ParticleSystem> confetti;
    Handle<Node> popup;
    int presses = 0;
    float charge = 0.3f;
};

REGISTER_COMPONENT(GalleryButtonsPage, pressButton, dialogButton, pressLabel, fill, ring, confetti, popup);

}
