/*
 * Connects the play button to a request that hides the options panel and raises the play event
 * with default-constructed data.
 */
#include "tools/devpages/option_test_view.h"

#include "engine/ui/controls/button.h"
#include "tools/devpages/dev_option_view.h"

namespace Program::View::Test {

void OptionTestView::OnCreate() {
    Base::OnCreate();
    playButton->OnClick().Add({this, [this] { GoGamePlayer("", ""); }});
}

void OptionTestView::GoGamePlayer(const std::string& /*folder*/, const std::string& /*fileName*/) {
    opetion->GetNode()->SetActive(false);
    DoEvent(Event::PlayGame, MenuData{});
}

REGISTER_COMPONENT(OptionTestView, opetion, playButton);

}
