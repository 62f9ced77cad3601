#pragma once

#include "foundation/components/managed_component.h"

namespace Program {

/// Gives the screen layout its design size.
class AreaComponent : public ManagedComponent {
    COMPONENT(AreaComponent, ManagedComponent);

public:
    void OnCreate() override;

private:
    Vector2 viewportAreaSize{1080, 1920};
};

}
