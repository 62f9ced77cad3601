#pragma once

#include "engine/scene/component.h"

namespace Program::View {

/// Takes every touch while someone holds a block, such as a screen that must not be touched during its animation.
/// Blocks are counted.
class TouchBlockView : public Engine::Component {
    COMPONENT(TouchBlockView, Engine::Component);

public:
    static void Block(bool enable);
    /// Drops every block.
    static void Close();
    static bool IsBlock();

    void OnCreate() override;
    void OnDestroy() override;

private:
    int32_t refCount = 0;
};

}
