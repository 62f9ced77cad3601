#pragma once

#include "widgets/toolkit/responsive/responsive_ui.h"

namespace Extension::Lumo3D::UI {

/// Makes its rectangle cover the whole canvas, the safe area ignored, whatever the screen's size.
class ResponsiveScreenArea : public ResponsiveUI {
    COMPONENT(ResponsiveScreenArea, ResponsiveUI);

public:
    /// A safe area in screen pixels, in the units of the viewport's canvas.
    static Rect CalcWithScreen(Rect safeAreaRect);

protected:
    int Order() const override { return 0; }
    void OnResize() override;
};

}
