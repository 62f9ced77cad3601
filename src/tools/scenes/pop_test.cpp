#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "popup/legacy/titled_popup.h"
#include "runtime/log.h"
#include "view/base/base_view.h"

namespace Program::Test {

using Program::Presents::PopupController::NoticePopup;
using Program::Presents::PopupController::Popup;

/// Opens a notice with key C, to try the older popups' click and back overrides.
class PopTest : public View::BaseView {
    COMPONENT(PopTest, View::BaseView);

public:
    void OnFrame() override {
        if (!Engine::Input::WasKeyPressed(Engine::Key::C)) return;
        auto params = MakeRef<NoticePopup::Params>();
        params->title = "It's Title";
        params->message = "Hello? I am Pop";
        params->btnOkText = "Hi! Pop.";
        params->btnCancelText = "(...)";
        params->foremost = false;
        params->blind = true;
        params->managed = true;
        params->onClickOverrideExternal = [](Handle<Popup>, Handle<Engine::Node> clicked) {
            Log::Info(clicked && clicked->Name() == "BtnOk" ? "OK Touched" : "Cancel Touched");
            return true;
        };
        params->onBackOverrideExternal = [](Handle<Popup> pop) { Log::Info("Back / " + pop->GetNode()->Name()); };
        Popup::Open("Content/NoticePopTest", params);
    }
};

REGISTER_COMPONENT(PopTest);

}
