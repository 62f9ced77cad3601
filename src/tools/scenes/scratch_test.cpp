#include "core/pages/contents_present.h"
#include "engine/scene/component.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "view/base/present_view.h"

namespace Program::View::Test {

/// The scratch page's view: a page to try things on, with nothing of its own.
class ScratchTestView : public PresentView {
    COMPONENT(ScratchTestView, PresentView);
};

REGISTER_COMPONENT(ScratchTestView);

}

namespace Program::Presents {

/// A page to try things on.
class ScratchTest : public Core::ContentsPresent<View::Test::ScratchTestView> {
public:
    enum class State { Idle = 0 };

protected:
    void OnOpen(const Any& openArg) override {
        ContentsPresent::OnOpen(openArg);
        SetState(State::Idle);
    }
};

REGISTER_PRESENT(ScratchTest);

}

namespace Program::Test {

/// What a checked list does with a bad index: the read below throws, and the frame loop logs the error.
class ScratchTest : public Engine::Component {
    COMPONENT(ScratchTest, Engine::Component);

public:
    void OnCreate() override {
        const List<int32_t> empty;
        Log::Info(Format("{0}", empty[0]));
    }
};

REGISTER_COMPONENT(ScratchTest);

}
