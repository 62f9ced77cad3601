/*
 * Simulates particles and draws each as a quad. Play and Stop also reach the systems below, while
 * OnEnable starts just its own system through Begin. From then on OnLateFrame calls Advance while
 * the system is playing: it moves the particles, removes the expired and emits new ones, and
 * OnPopulateMesh builds quads from those that are left.
 */
#include "engine/ui/particle_system.h"

#include "engine/scene/frame_time.h"
#include "engine/scene/rect_transform.h"

namespace Engine {

REGISTER_COMPONENT(ParticleSystem, sprite, colors, playOnEnable, loop, prewarm, duration, rate, burst, maxParticles,
                   lifetimeRange, sizeRange, speedRange, directionRange, spinRange, gravity, drag, endScale, fadeIn,
                   fadeOut);

namespace {

constexpr int PrewarmSteps = 30;

Vector2 Heading(float degrees) {
    return {std::cos(degrees * Math::DegreesToRadians), std::sin(degrees * Math::DegreesToRadians)};
}

}

template <class Action>
void ParticleSystem::ForEachBelow(const Node& node, const Action& action) {
    if (const auto system = node.GetComponent<ParticleSystem>()) action(*system);
    for (const Ref<Node>& child : node.ChildSpan()) ForEachBelow(*child, action);
}

void ParticleSystem::Play() {
    ForEachBelow(*GetNode(), [](ParticleSystem& system) { system.Begin(); });
}

void ParticleSystem::Stop(bool clear) {
    ForEachBelow(*GetNode(), [clear](ParticleSystem& system) {
        system.isEmitting = false;
        if (clear) system.particles.clear();
        system.SetVerticesDirty();
    });
}

void ParticleSystem::Begin() {
    // A running cycle is left alone, so repeated calls to Play add no second burst.
    if (isEmitting || !IsActiveAndEnabled()) return;
    isEmitting = true;
    cycleTime = owedParticles = 0;
    Emit(burst);
    // Runs through the longest lifetime in equal steps: 0.1 seconds each for a lifetime of 3.
    for (int step = 0; prewarm && step < PrewarmSteps; ++step) Advance(lifetimeRange.y / PrewarmSteps);
}

void ParticleSystem::Emit(int count) {
    const auto within = [this](Vector2 range) { return Math::Lerp(range.x, range.y, random.FloatValue()); };
    // Particles over the cap are dropped, not owed; Advance has already taken them off its
    // account.
    for (; count > 0 && ParticleCount() < maxParticles; --count) {
        // The floor under the lifetime keeps OnPopulateMesh from dividing by zero.
        particles.push_back({
            .position = Placement().LocalRect().PointAt({random.FloatValue(), random.FloatValue()}),
            .velocity = Heading(within(directionRange)) * within(speedRange),
            .lifetime = std::max(within(lifetimeRange), 0.001f),
            .size = within(sizeRange),
            .angle = spinRange == Vector2() ? 0 : within({0, 360}),
            .spin = within(spinRange),
            .color = colors.Count() > 0 ? colors[random.Range(0, colors.Count())] : Color::White(),
        });
    }
    SetVerticesDirty();
}

void ParticleSystem::Advance(float seconds) {
    for (Particle& particle : particles) {
        particle.age += seconds;
        // Dividing by the drag slows a particle without turning it round, however long the step:
        // drag 1 over one second halves the speed.
        particle.velocity = (particle.velocity + gravity * seconds) / (1 + drag * seconds);
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    SetVerticesDirty();
    if (!isEmitting) return;

    // Whole particles are emitted and the fraction is carried over: at rate 10 and steps of 0.25
    // seconds, 2.5 gives 2, then 3.0 gives 3.
    owedParticles += rate * seconds;
    const int due = Math::FloorToInt(owedParticles);
    owedParticles -= due;
    Emit(due);
    cycleTime += seconds;
    if (cycleTime < duration) return;
    // The overshoot counts toward the next cycle.
    cycleTime -= duration;
    isEmitting = loop;
    if (loop) Emit(burst);
}

void ParticleSystem::OnEnable() {
    Graphic::OnEnable();
    if (playOnEnable) Begin();
}

void ParticleSystem::OnDisable() {
    Graphic::OnDisable();
    // Begin returns early while this is set, so a leftover true would keep the next OnEnable from
    // starting a cycle.
    isEmitting = false;
    particles.clear();
}

void ParticleSystem::OnLateFrame() {
    if (IsPlaying()) Advance(FrameTime::Delta());
}

void ParticleSystem::OnPopulateMesh(Mesh& mesh) {
    const Rect uv = DrawnSprite().UvRect();
    const float aspect = DrawnSprite().NativeSize().y / DrawnSprite().NativeSize().x;
    for (const Particle& particle : particles) {
        const float t = particle.age / particle.lifetime;
        // A fade of 0 skips its division, since t runs from 0 to below 1. With fadeIn at 0.1, a t
        // of 0.05 gives half.
        const float alpha = (t < fadeIn ? t / fadeIn : 1) * (1 - t < fadeOut ? (1 - t) / fadeOut : 1);
        const Color32 color = particle.color * GetColor() * Color(1, 1, 1, alpha);
        const Vector2 right = Heading(particle.angle) * particle.size * Math::Lerp(1, endScale, t);
        // The size is the width: a 64 by 32 sprite at size 32 is 16 high.
        const Vector2 up = Vector2(-right.y, right.x) * aspect;
        const auto corner = [&](Vector2 at) {
            return Vertex{particle.position + right * (at.x - 0.5f) + up * (at.y - 0.5f), color, uv.PointAt(at), at};
        };
        mesh.AddQuad(corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0}));
    }
}

}
