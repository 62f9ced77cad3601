#pragma once

#include "foundation/screen/responsive.h"

namespace Extension::Lumo3D {

/// Keeps its node active only while its area's width over height lies in a range.
class ResponsiveVisible : public Responsive {
    COMPONENT(ResponsiveVisible, Responsive);

public:
    int Order() const override { return 1; }

    bool ContainsAspectRatio(float aspectRatio) const;
    void ResetState();

protected:
    void OnResize() override { ResetState(); }

private:
    float startAspectRatio = 0;
    float endAspectRatio = 99;
};

}
