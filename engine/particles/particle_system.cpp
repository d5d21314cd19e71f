/*
 * Simulates particles on the CPU and draws each as one item. play resets the emission clock and
 * emits the burst; each onUpdate then ages and moves the particles, drops the expired ones and
 * emits what the rate owes for the frame; collect turns the living ones into draw items. Positions
 * are kept in world space or in the emitter's local space according to worldSpace, so
 * emitterPosition, particleWorldPosition and collect must agree on it. emitting_ tells only of
 * emission: particles live on after a stop.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codec.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/picture_field.h"

namespace tn {
namespace {

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color lerpColor(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Finds the nearest systems below an object, passing through objects that have none. It does not
// look beneath a system it finds, because the calls with children go on from there themselves and
// would otherwise reach the deeper ones twice.
void gatherChildSystems(const SceneObject& o, std::vector<ParticleSystem*>& out) {
    for (size_t i = 0; i < o.childCount(); ++i) {
        const SceneObject& c = *o.child(i);
        if (ParticleSystem* ps = c.get<ParticleSystem>())
            out.push_back(ps);
        else
            gatherChildSystems(c, out);
    }
}

}  // namespace

void ParticleSystem::describe(ClassBuilder<ParticleSystem>& c) {
    c.field("playOnFirstFrame", &ParticleSystem::playOnFirstFrame)
        .field("duration", &ParticleSystem::duration)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("burst", &ParticleSystem::burst)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("direction", &ParticleSystem::direction)
        .field("spread", &ParticleSystem::spread)
        .field("radius", &ParticleSystem::radius)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("worldSpace", &ParticleSystem::worldSpace)
        .field("picture", &ParticleSystem::picture)
        .field("sortingLayer", &ParticleSystem::sortingLayer_)
        .field("sortingOrder", &ParticleSystem::sortingOrder);
}

std::vector<ParticleSystem*> ParticleSystem::childSystems() const {
    std::vector<ParticleSystem*> out;
    gatherChildSystems(object(), out);
    return out;
}

void ParticleSystem::play(bool withChildren) {
    // Playing a system that already emits does not restart it, though its children are still told
    // to play.
    if (!emitting_) {
        emitting_ = true;
        emitTime_ = 0.f;
        emitCarry_ = 0.f;
        // Without this, the first update would spread particles along the way from where the
        // emitter was at its last update.
        lastEmitter_ = emitterPosition();
        if (burst > 0) emit(burst, lastEmitter_, lastEmitter_);
    }
    if (withChildren)
        for (ParticleSystem* c : childSystems())
            c->play(true);
}

void ParticleSystem::stop(bool withChildren) {
    emitting_ = false;
    if (withChildren)
        for (ParticleSystem* c : childSystems())
            c->stop(true);
}

void ParticleSystem::clear(bool withChildren) {
    particles_.clear();
    if (withChildren)
        for (ParticleSystem* c : childSystems())
            c->clear(true);
}

bool ParticleSystem::isPlaying(bool withChildren) const {
    if (emitting_ || !particles_.empty()) return true;
    if (withChildren)
        for (const ParticleSystem* c : childSystems())
            if (c->isPlaying(true)) return true;
    return false;
}

Vec3 ParticleSystem::emitterPosition() const {
    return worldSpace ? object().position() : Vec3{};
}

Vec3 ParticleSystem::particleWorldPosition(const Particle& p) const {
    return worldSpace ? p.position : object().localToWorld().apply(p.position);
}

void ParticleSystem::emit(int count, Vec3 from, Vec3 to) {
    Random& random = world().random();
    // Lowering maxParticles below the living count makes the difference negative; it is held at 0,
    // so nothing is emitted and the living ones stay.
    const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    // In world space the emitter's turn turns the direction too.
    const float turn = worldSpace ? object().rotation() : 0.f;
    for (int k = 0; k < count; ++k) {
        Particle p;
        // Spreads the particles along the emitter's path over the frame: 4 of them sit at 1/4,
        // 1/2, 3/4 and the end, so a fast emitter leaves a trail and not clumps.
        const Vec3 at = lerp(from, to, static_cast<float>(k + 1) / static_cast<float>(count));
        const float angle = (direction + turn + (random.value() - 0.5f) * spread) * kDegToRad;
        // The square root spreads particles evenly over the disc's area; a plain random radius
        // would crowd them at the centre.
        const float r = radius * std::sqrt(random.value());
        const float around = random.value() * 2.f * kPi;
        p.position = at + Vec3{r * std::cos(around), r * std::sin(around), 0.f};
        p.velocity = Vec3{std::cos(angle), std::sin(angle), 0.f} * startSpeed;
        // Lifetime, size and velocity are fixed at birth, while collect reads the colours and
        // endSize anew, so changing those alters living particles too.
        p.lifetime = lifetime;
        p.size = startSize;
        particles_.push_back(p);
    }
}

void ParticleSystem::onFirstFrame() {
    // Children are left out, so each system below follows its own playOnFirstFrame.
    if (playOnFirstFrame) play(false);
}

void ParticleSystem::onUpdate() {
    const float dt = world().clock().deltaTime;
    for (Particle& p : particles_) {
        p.age += dt;
        p.position = p.position + p.velocity * dt;
    }
    // Runs before emission, so new particles are neither aged nor moved until the next update.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    const Vec3 emitter = emitterPosition();
    if (emitting_) {
        // Only the part of this frame that lies inside the emission time emits.
        const float remaining = duration > 0.f ? std::max(0.f, duration - emitTime_) : dt;
        // With a duration of 1, 0.95 already spent and a frame of 0.1, only 0.05 counts. A
        // duration of 0 or less has no end, so the whole frame counts.
        const float active = std::min(dt, remaining);
        emitTime_ += dt;
        emitCarry_ += std::max(0.f, emissionRate) * active;
        // The fraction is carried over, so low rates still emit: 10 a second at 0.016 s adds 0.16
        // a frame, reaches 1.12 on the seventh, emits one and keeps 0.12.
        const int count = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(count);
        if (count > 0) emit(count, lastEmitter_, emitter);
        if (duration > 0.f && emitTime_ >= duration) emitting_ = false;
    }
    lastEmitter_ = emitter;
}

void ParticleSystem::collect(RenderContext& ctx) const {
    if (particles_.empty()) return;
    const Affine toScreen =
        worldSpace ? ctx.worldToScreen : ctx.worldToScreen * object().localToWorld();
    const DrawOrder key = drawOrder();  // one place for the whole system: the emitter's
    for (const Particle& p : particles_) {
        // A lifetime of 0 counts as the end of life, which avoids dividing by zero.
        const float t = p.lifetime > 0.f ? p.age / p.lifetime : 1.f;
        // endSize is a factor on the starting size: size 2 with endSize 0.5 is 1.5 at half life.
        const float size = p.size * lerp(1.f, endSize, t);
        DrawItem item;
        item.kind = picture ? DrawItem::Kind::Picture : DrawItem::Kind::Rect;
        item.transform = toScreen * Affine::fromTRS(p.position, 0.f, {size, size, 1.f});
        item.size = picture ? picture->size : Vec2{1.f, 1.f};
        // endColor likewise multiplies startColor: a red of 0.8 with an end red of 0.5 fades to
        // 0.4.
        item.color = multiply(startColor, lerpColor(Color::white(), endColor, t));
        item.picture = picture;
        item.key = key;
        item.source = &object();
        ctx.list.add(std::move(item));
    }
}

}  // namespace tn
