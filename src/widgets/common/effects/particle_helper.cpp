/*
 * Passes one call on to a list of particle systems, skipping missing ones so that a gap does not
 * hold back the rest.
 */
#include "widgets/common/effects/particle_helper.h"

#include "engine/ui/particle_system.h"

namespace Program::View::Extensions {

void ParticleHelper::Play() {
    for (const Handle<Engine::ParticleSystem>& system : particles) {
        if (system) system->Play();
    }
}

void ParticleHelper::Stop() {
    for (const Handle<Engine::ParticleSystem>& system : particles) {
        if (system) system->Stop(true);
    }
}

REGISTER_COMPONENT(ParticleHelper, particles);

}
