#pragma once

#include "engine/scene/component.h"

namespace Program {

/// Has the components on the inactive nodes below it created along with it.
class ForceAwakeComponent : public Engine::Component {
    COMPONENT(ForceAwakeComponent, Engine::Component);

public:
    void OnCreate() final;

protected:
    virtual void OnAwake() {}
};

}
