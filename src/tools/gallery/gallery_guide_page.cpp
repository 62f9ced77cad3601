#include "engine/ui/controls/button.h"
#include "features/story/screens/tutorial/tutorial_sequencer.h"
#include "tools/gallery/gallery.h"

namespace Tools {

using namespace Engine;

/// The tutorial guide over a small screen of its own: its start button plays a tutorial of three steps.
class GalleryGuidePage : public GalleryPage {
    COMPONENT(GalleryGuidePage, GalleryPage);

    void OnCreate() override {
        startButton->OnClick().Add({Handle<GalleryGuidePage>(this), [this] {
                                        tutorial->Open();
                                        tutorial->Play({Handle<GalleryGuidePage>(this), [this] { tutorial->Close(); }});
                                    }});
    }

    Handle<Button> startButton;
    Handle<Program::View::Tutorial::TutorialSequencer> tutorial;
};

REGISTER_COMPONENT(GalleryGuidePage, startButton, tutorial);

}
