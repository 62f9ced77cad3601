/*
 * Loads the scene named "Startup" when its button is clicked; the handler is attached on the first
 * frame and captures nothing of this component.
 */
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"

namespace Program::Test {

/// One button into the game's own first scene.
class EmptyStartView : public Engine::Component {
    COMPONENT(EmptyStartView, Engine::Component);

public:
    void OnFirstFrame() override {
        gotoButton->OnClick().Add([] { Engine::Scenes::Load("Startup"); });
    }

private:
    Handle<Engine::Button> gotoButton;
};

REGISTER_COMPONENT(EmptyStartView, gotoButton);

}
