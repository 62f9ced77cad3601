#pragma once

#include "view/numbers/number_box_nuvo.h"
#include "widgets/common/effects/number_box_colors.h"

namespace Program::View::Extensions {

/// The result screens' sprite-digit numbers, in one fill colour with coloured outlines.
class NumberBoxExt_NUVO : public NumberBoxColors<::Extension::Lumo3D::UI::NumberBox_NUVO> {
    COMPONENT(NumberBoxExt_NUVO, NumberBoxColors<::Extension::Lumo3D::UI::NumberBox_NUVO>);
};

}
