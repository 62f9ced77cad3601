#pragma once

#include "engine/ui/text.h"
#include "widgets/managed_ui_component.h"

namespace Extension::Lumo3D::UI {

/// Puts the characters of its texts into the glyph texture again whenever it is activated, so that they show after the
/// texture began afresh.
class TextRebuilder : public ManagedUIComponent {
    COMPONENT(TextRebuilder, ManagedUIComponent);

public:
    const List<Handle<Text>>& Texts() const { return texts; }
    void DoRebuild();

    void OnEnable() override { DoRebuild(); }

private:
    List<Handle<Text>> texts;
};

}
