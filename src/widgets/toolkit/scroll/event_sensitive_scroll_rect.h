#pragma once

#include "engine/ui/controls/scroll_view.h"
#include "foundation/namespaces.h"

namespace Extension::Lumo3D::UI {

/// On the list of a drop-down: when the list opens, it scrolls once so that the chosen option shows, with a margin.
class EventSensitiveScrollRect : public Component {
    COMPONENT(EventSensitiveScrollRect, Component);

public:
    /// Of an option's height.
    static constexpr float SCROLL_MARGIN = 0.3f;

    void OnCreate() override { sr = GetComponent<ScrollView>(); }
    void OnFrame() override;

private:
    Handle<ScrollView> sr;
    bool oneFrame = false;
};

}
