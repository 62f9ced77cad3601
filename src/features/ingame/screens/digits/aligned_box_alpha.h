#pragma once

#include "features/ingame/screens/units/ui_cache_alpha.h"
#include "widgets/toolkit/layout/aligned_box.h"

namespace Program::View::Content::InGame::Unit {

/// A row (or column) of nodes that come and go by alpha, laid out from the box's right (or top) edge towards negative
/// coordinates and aligned inside the box, shrunk to fit when asked. The elements live under `alignBase`, which
/// aligning moves and scales; nothing is ever switched off, so showing and hiding costs no layout.
class AlignedBoxAlpha : public Extension::Lumo3D::UI::AlignedBoxOf<UICacheAlpha> {
    COMPONENT(AlignedBoxAlpha, Extension::Lumo3D::UI::AlignedBoxOf<UICacheAlpha>);

public:
    /// Shown and hidden by the canvas group's alpha.
    static bool IsShown(const Element& element) { return element->Visible(); }
    static void SetShown(const Element& element, bool shown) { element->SetVisible(shown); }

protected:
    void OnCreate() override;
    /// Elements bound from a file take their canvas groups, and start hidden.
    static void Assign(const List<Element>& list);
};

}
