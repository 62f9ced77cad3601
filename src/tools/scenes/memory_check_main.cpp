#include "engine/scene/component.h"
#include "engine/ui/controls/button.h"

namespace Program::Test {

/// The memory check scene's button: it stands there to be pressed while the memory is read, and does nothing.
class MemoryCheckMain : public Engine::Component {
    COMPONENT(MemoryCheckMain, Engine::Component);

public:
    void OnFirstFrame() override {
        if (startButton) startButton->OnClick().Add([] {});
    }

private:
    Handle<Engine::Button> startButton;
};

REGISTER_COMPONENT(MemoryCheckMain, Optional(startButton));

}
