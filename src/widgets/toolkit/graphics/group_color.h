#pragma once

#include "engine/ui/graphic.h"
#include "widgets/managed_ui_component.h"

namespace Extension::Lumo3D::UI {

/// Keeps the colour, or only the alpha, of several graphics equal to one colour, which code or a clip may change. A
/// change is applied in the late frame after it, or at once through SetColor.
class GroupColor : public ManagedUIComponent {
    COMPONENT(GroupColor, ManagedUIComponent);

public:
    List<Handle<Graphic>>& Targets() { return targets; }
    void SetTargets(List<Handle<Graphic>> value) { targets = std::move(value); }
    bool AlphaOnly() const { return alphaOnly; }
    void SetAlphaOnly(bool value) { alphaOnly = value; }

    Color GetColor() const { return color; }
    /// Applies at once, unless it is the colour that is stored.
    void SetColor(Color value) {
        if (color != value) ApplyColor(value);
    }
    /// Applies at once, always.
    void ApplyColor(Color value) {
        color = value;
        UpdateColor();
    }

    void OnLateFrame() override;

private:
    void UpdateColor();

    List<Handle<Graphic>> targets;
    bool alphaOnly = false;
    Color color = Color::White();
    bool isDirty = true;
    Color prevColor;
};

}
