#include "core/pages/contents_present.h"
#include "engine/ui/controls/button.h"
#include "view/base/present_view.h"

namespace Program::View::Content {

/// The memory check page's one button.
class MemoryCheckView : public PresentView {
    COMPONENT(MemoryCheckView, PresentView);

public:
    const Handle<Engine::Button>& StartButton() const { return startButton; }

private:
    Handle<Engine::Button> startButton;
};

REGISTER_COMPONENT(MemoryCheckView, startButton);

}

namespace Program::Presents {

/// A page that holds nearly nothing, to read the memory of a bare game before it is started from its entry page.
class MemoryCheck : public Core::ContentsPresent<View::Content::MemoryCheckView> {
protected:
    void OnOpen(const Any& openArg) override {
        ContentsPresent::OnOpen(openArg);
        view->StartButton()->OnClick().Add(
            [] { Core::Present::OpenNextPresent("Entry", Core::Present::LoadRuleData::Direct); });
    }
};

REGISTER_PRESENT(MemoryCheck);

}
