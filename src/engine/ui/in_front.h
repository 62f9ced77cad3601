#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// Puts its node in front of its siblings each time it is shown, so that it is drawn and touched above whatever a
/// template's user adds beside it later: a dialog's close button over the dialog's contents. Without it a list
/// stretched over the dialog would take the presses on the part of the button that it overlaps, clear as it is.
class InFront final : public Component {
    COMPONENT(InFront, Component);

public:
    void OnEnable() override { GetNode()->SetAsLastSibling(); }
};

}
