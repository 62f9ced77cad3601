#pragma once

#include "engine/ui/canvas_group.h"
#include "widgets/toolkit/graphics/ui_cache.h"

namespace Program::View::Content::InGame::Unit {

/// A node cache that shows and hides its node through its canvas group's alpha, never by switching it off, so that a
/// digit that comes and goes every frame costs one write. Bound, the node starts hidden.
class UICacheAlpha : public Extension::Lumo3D::UI::UICache {
public:
    UICacheAlpha() = default;
    explicit UICacheAlpha(const Handle<Node>& node) { Assign(node); }

    void Assign(const Handle<Node>& node) override;
    const Handle<CanvasGroup>& GetCanvasGroup() const { return canvasGroup; }
    /// Hidden without a group.
    bool Visible() const { return canvasGroup && canvasGroup->Alpha() > 0; }
    void SetVisible(bool visible) {
        if (canvasGroup) canvasGroup->SetAlpha(visible ? 1.0f : 0.0f);
    }

private:
    Handle<CanvasGroup> canvasGroup;
};

}
