#include "core/pages/present.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "popup/legacy/titled_popup.h"
#include "runtime/log.h"
#include "tools/scenes/scene_services.h"
#include "view/base/base_view.h"

namespace Program::Test {

using Program::Presents::PopupController::NoticePopup;
using Program::Presents::PopupController::Popup;

/// Opens a notice with key C, to try the older popups' click and back overrides.
class PopTest : public View::BaseView {
    COMPONENT(PopTest, View::BaseView);

public:
    // The pages' service, which the application steps, hands the back key to the popup on top; the start-up
    // object that would let it is not here.
    void OnCreate() override {
        BaseView::OnCreate();
        SceneServices::Open();
        Core::Present::SetIsEnableBackButton(true);
    }
    void OnDestroy() override {
        BaseView::OnDestroy();
        SceneServices::Close();
    }

    void OnFrame() override {
        SceneServices::Update();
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
