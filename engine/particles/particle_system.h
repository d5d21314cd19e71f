#pragma once
// A particle effect: emits particles from its object, moves them in a straight line at their
// start speed, fades their colour and size over their life, and draws them as pictures (or
// plain squares without one) on its sorting layer. Particles live in world space by default:
// once emitted they stay where they were while the system moves on. Its random numbers come
// from World::random(), so a seeded run repeats exactly. Data fields:
//   "playOnFirstFrame" false     start playing on the first frame
//   "duration" 0            seconds of emission after play; 0 emits until stopped
//   "emissionRate" 10       particles per second while emitting
//   "burst" 0               particles emitted at once when play starts
//   "maxParticles" 100      live particles at most; emission waits for room
//   "lifetime" 1            seconds
//   "startSpeed" 1          world units per second
//   "direction" 90, "spread" 360   degrees: particles leave within spread/2 of direction
//   "radius" 0              emitted at a random point of a circle of this radius
//   "startSize" 0.2         world units (times the picture's size)
//   "endSize" 1             size multiplier at the end of a particle's life
//   "startColor" white      colour at emission
//   "endColor" [1,1,1,0]    colour multiplier at the end of life (the default fades out)
//   "worldSpace" true       false: particles move with the system
//   "picture", "sortingLayer", "sortingOrder"
// Child systems are the ParticleSystems of the object's descendants (the nearest one down each
// branch, which then takes its own children along).

#include <cstdint>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/layered_renderer.h"
#include "engine/render/picture.h"

namespace tn {

class ParticleSystem : public Component, public LayeredRenderer {
public:
    struct Particle {
        Vec3 position;  // world, or the system's local space without worldSpace
        Vec3 velocity;
        float age = 0.f;
        float lifetime = 1.f;
        float size = 1.f;
    };

    bool playOnFirstFrame = false;
    float duration = 0.f;
    float emissionRate = 10.f;
    int32_t burst = 0;
    int32_t maxParticles = 100;
    float lifetime = 1.f;
    float startSpeed = 1.f;
    float direction = 90.f;
    float spread = 360.f;
    float radius = 0.f;
    float startSize = 0.2f;
    float endSize = 1.f;
    Color startColor;
    Color endColor{1.f, 1.f, 1.f, 0.f};
    bool worldSpace = true;
    PictureRef picture;

    static void describe(ClassBuilder<ParticleSystem>& c);

    // Starts emitting (a burst first, when set). Playing an emitting system changes nothing.
    void play(bool withChildren = true);
    // Stops emitting; live particles finish their life.
    void stop(bool withChildren = true);
    // Removes every live particle (emission goes on if playing).
    void clear(bool withChildren = true);

    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still alive; with children, in any child system too.
    bool isPlaying(bool withChildren = false) const;
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Where a particle is in the world now.
    Vec3 particleWorldPosition(const Particle& p) const;
    std::vector<ParticleSystem*> childSystems() const;

    void onFirstFrame() override;
    void onUpdate() override;
    void collect(RenderContext& ctx) const override;

protected:
    const SceneObject& rendererObject() const override { return object(); }

private:
    void emit(int count, Vec3 from, Vec3 to);
    Vec3 emitterPosition() const;

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emitTime_ = 0.f;   // seconds since play
    float emitCarry_ = 0.f;  // fraction of a particle owed to the next frame
    Vec3 lastEmitter_;       // where the emitter was at the last emission
};

}  // namespace tn
