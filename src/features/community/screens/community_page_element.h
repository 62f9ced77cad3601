#pragma once

#include "view/pages/base_page_scroller.h"

namespace Program::View::Common {
class EventDetectorOnlyDown;
}

namespace Program::View::Content::Community {

class CommunityRegisteredView;
class CommunityNotRegisteredView;

/// The lobby's club tab: the page for a player without a club, the member page, and the full-screen catcher that
/// waits for the first touch of the club lesson. Only one of the two pages is active at a time.
class CommunityPageElement : public View::Common::BasePageElement {
    COMPONENT(CommunityPageElement, View::Common::BasePageElement);

public:
    enum class Event { Touch_Tutorial };

    void OnCreate() override;

    const Handle<CommunityNotRegisteredView>& NotRegisteredView() const { return notRegisteredView; }
    const Handle<CommunityRegisteredView>& RegisteredView() const { return registeredView; }
    bool TutorialTouch() const;
    void SetTutorialTouch(bool value);

private:
    Handle<CommunityNotRegisteredView> notRegisteredView;
    Handle<CommunityRegisteredView> registeredView;
    Handle<View::Common::EventDetectorOnlyDown> tutorialTouch;
};

}
