/*
 * Registers the view of the points explanation, which has no fields.
 */
#include "features/season/screens/popups/raduv_point_detail_pop.h"

namespace Program::View::Pop::Content::Raduv {

REGISTER_COMPONENT(RaduvPointDetailPopView);

}
