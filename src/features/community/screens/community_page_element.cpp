/*
 * Reports a press on the touch catcher as the page's own Touch_Tutorial event and switches that
 * catcher on and off.
 */
#include "features/community/screens/community_page_element.h"

#include "features/community/screens/chat/community_registered_view.h"
#include "features/community/screens/lists/community_not_registered_view.h"
#include "widgets/common/drag/event_detector_only_down.h"

namespace Program::View::Content::Community {

REGISTER_COMPONENT(CommunityPageElement, notRegisteredView, registeredView, tutorialTouch);

void CommunityPageElement::OnCreate() {
    Base::OnCreate();
    tutorialTouch->BindEvent(View::Common::EventDetectorOnlyDown::Event::Down,
                             {this, [this] { DoEvent(Event::Touch_Tutorial); }});
}

bool CommunityPageElement::TutorialTouch() const { return tutorialTouch->GetNode()->IsActiveSelf(); }

void CommunityPageElement::SetTutorialTouch(bool value) {
    // Interaction and visibility change together, so TutorialTouch, which reads only the active
    // flag, answers for both.
    tutorialTouch->SetInteractable(value);
    tutorialTouch->GetNode()->SetActive(value);
}

}
