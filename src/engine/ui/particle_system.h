#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "runtime/random.h"

namespace Engine {

/// Sprites that are born in the node's rectangle, drift in its space, and fade. A Vector2 that is called a range holds
/// the least and the most of a value that each particle draws for itself.
class ParticleSystem : public Graphic {
    COMPONENT(ParticleSystem, Graphic);

public:
    /// Begins a cycle, here and in the systems below; those that are emitting just go on.
    void Play();
    /// Ends the emission, here and below. The living particles run out, unless they are cleared.
    void Stop(bool clear = false);
    void Emit(int count);
    /// While it emits or a particle lives.
    bool IsPlaying() const { return isEmitting || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }

    /// When it is switched off, the current cycle runs out.
    bool Loops() const { return loop; }
    void SetLoop(bool value) { loop = value; }

    const Ref<Texture>& MainTexture() const override { return DrawnSprite().GetTexture(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

protected:
    void OnPopulateMesh(Mesh& mesh) override;
    bool BuildsOnlyToDraw() const override { return true; }

private:
    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 0, size = 0, angle = 0, spin = 0;
        Color color;
    };

    const Sprite& DrawnSprite() const { return *(sprite ? sprite : Sprite::White()); }
    void Begin();
    void Advance(float seconds);
    template <class Action>
    static void ForEachBelow(const Node& node, const Action& action);

    Ref<Sprite> sprite;
    /// Each particle takes one of these, times the graphic's colour.
    List<Color> colors;
    bool playOnEnable = true;
    bool loop = true;
    /// Starts as if it had been running for a lifetime.
    bool prewarm = false;
    float duration = 1;
    /// Particles a second, and at the start of each cycle.
    float rate = 10;
    int burst = 0;
    int maxParticles = 200;
    Vector2 lifetimeRange{1, 1};
    Vector2 sizeRange{32, 32};
    Vector2 speedRange;
    /// In degrees, anticlockwise from the right.
    Vector2 directionRange{0, 360};
    Vector2 spinRange;
    Vector2 gravity;
    /// The share of its speed that a particle loses in a second, roughly.
    float drag = 0;
    float endScale = 1;
    /// Shares of the lifetime.
    float fadeIn = 0.1f;
    float fadeOut = 0.4f;

    std::vector<Particle> particles;
    Random random;
    bool isEmitting = false;
    float cycleTime = 0;
    float owedParticles = 0;
};

}
