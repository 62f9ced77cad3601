#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// Fades everything below it, or takes it out of the player's reach. No mesh is rebuilt for that.
class CanvasGroup final : public Component {
    COMPONENT(CanvasGroup, Component);

public:
    /// Whether the groups on and above the node let its controls work.
    static bool AllowsInteraction(const Node& node);

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = Math::Clamp01(value); }
    /// When false, controls ignore the finger but still shield what lies behind them.
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    /// When false, the finger passes through.
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    bool IgnoresParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}
