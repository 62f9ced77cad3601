#pragma once

#include "engine/scene/component.h"

namespace Program {

/// In the scene "Restart": lets the old run drain for some frames, then loads the first scene again.
class Restart : public Engine::Component {
    COMPONENT(Restart, Engine::Component);

public:
    /// For App::Reset.
    static void Open();
    static bool IsRestarting();
    /// Counts the finished restarts.
    static int32_t Generation();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    int frameCount = 0;
};

}
