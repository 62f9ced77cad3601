#pragma once

#include "view/base/present_view.h"

namespace Program::Dev {

/// The root view of the developer start page: it adds nothing to a page's view.
class DevView : public View::PresentView {
    COMPONENT(DevView, View::PresentView);
};

}
