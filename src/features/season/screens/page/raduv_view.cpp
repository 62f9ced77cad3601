/*
 * Registers the streaming page's root component with its three fields.
 */
#include "features/season/screens/page/raduv_view.h"

namespace Program::View::Content {

REGISTER_COMPONENT(RaduvView, pageRoot, selectingPagePrefab, briefingPrefab);

}
