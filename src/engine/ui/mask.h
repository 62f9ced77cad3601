#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// Cuts drawing and hits, on its node and below, to the upright rectangle around the node. It is the cheap mask: use
/// it for lists.
class RectMask final : public Component {
    COMPONENT(RectMask, Component);
};

/// Cuts the drawing below its node to where the node's graphic is at least half opaque, and hits to its rectangle.
class Mask final : public Component {
    COMPONENT(Mask, Component);

public:
    bool ShowsMaskGraphic() const { return showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic = value; }

private:
    bool showMaskGraphic = true;
};

}
