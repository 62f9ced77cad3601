#pragma once

#include "foundation/screen/responsive.h"

namespace Extension::Lumo3D {

/// Scales its node, within limits, against the scale at which the design fits into the safe area.
class ResponsiveScale : public Responsive {
    COMPONENT(ResponsiveScale, Responsive);

public:
    int Order() const override { return 1; }

protected:
    void OnResize() override;

private:
    bool horizontal = false;
    bool vertical = false;
    Vector2 minScale{-1, -1};
    Vector2 maxScale{1, 1};
    Vector2 originScale{1, 1};
};

}
