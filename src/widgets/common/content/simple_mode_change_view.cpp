/*
 * Switches the listed nodes so that only the one at the given index is active.
 */
#include "widgets/common/content/simple_mode_change_view.h"

namespace Program::View::Content::Common {

void SimpleModeChangeView::SetView(int index) {
    for (int i = 0; i < modes.Count(); ++i) {
        if (modes[i]) modes[i]->SetActive(i == index);
    }
}

void SimpleModeChangeView::OnDestroy() {
    modes.Clear();
    Base::OnDestroy();
}

REGISTER_COMPONENT(SimpleModeChangeView, Optional(modes));

}
