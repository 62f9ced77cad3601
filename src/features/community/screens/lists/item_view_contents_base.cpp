/*
 * Registers the shared base of the row layouts as a component.
 */
#include "features/community/screens/lists/item_view_contents_base.h"

namespace Program::View::Content::Community {

REGISTER_COMPONENT(ItemViewContentsBaseView);

}
