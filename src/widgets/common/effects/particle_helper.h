#pragma once

#include "view/base/base_view.h"

namespace Engine {
class ParticleSystem;
}

namespace Program::View::Extensions {

/// Starts and stops a group of particle systems together, from a control or a clip's event.
///
///     <ParticleHelper particles="sparks, stars"/>
class ParticleHelper : public BaseView {
    COMPONENT(ParticleHelper, BaseView);

public:
    /// Each system in order.
    void Play();
    /// Stops emitting and clears what was emitted, in the systems' children too.
    void Stop();

private:
    List<Handle<Engine::ParticleSystem>> particles;
};

}
