#pragma once

#include "widgets/toolkit/graphics/ui_cache.h"

namespace Engine {
class Button;
class Text;
}

namespace Program::View::Common {

/// A node cache that also finds the node's button and the first text on it or below it.
class ButtonCache : public ::Extension::Lumo3D::UI::UICache {
public:
    ButtonCache() = default;
    explicit ButtonCache(const Handle<Node>& node) { Assign(node); }

    void Assign(const Handle<Node>& node) override;
    const Handle<Engine::Button>& GetButton() const { return button; }
    const Handle<Engine::Text>& Text() const { return buttonLabel; }
    static bool IsUsable(const Ref<ButtonCache>& cache) { return cache && cache->GameObject(); }
    std::string ToString() const override;

private:
    Handle<Engine::Button> button;
    Handle<Engine::Text> buttonLabel;
};

}
