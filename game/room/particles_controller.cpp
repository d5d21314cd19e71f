/*
 * Gives each finished task a free particle system and moves it in a straight line from start to
 * end. ShootPS picks the first system whose flag is clear, and MovePS holds that flag for the
 * length of the flight. After a short wait MovePS recomputes the shared RoomSceneFlags::bTaskAnim
 * from the three flight flags and the tool's and items' cleaning flags.
 */
#include "game/room/particles_controller.h"

#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "game/state/play_flags.h"
#include "game/state/player_options.h"

void ParticlesController::describe(tn::ClassBuilder<ParticlesController>& c) {
    c.field("PS1", &ParticlesController::PS1)
        .field("PS2", &ParticlesController::PS2)
        .field("PS3", &ParticlesController::PS3);
}

tn::ParticleSystem* ParticlesController::systemAt(int system) const {
    switch (system) {
        case 1:
            return PS1.get();
        case 2:
            return PS2.get();
        default:
            return PS3.get();
    }
}

// Any number other than 1 or 2 means the third system, here and in systemAt, so a system and its
// flag stay paired.
bool& ParticlesController::flagOf(int system) {
    switch (system) {
        case 1:
            return bPS1Active;
        case 2:
            return bPS2Active;
        default:
            return bPS3Active;
    }
}

bool ParticlesController::flying(int system) const {
    return const_cast<ParticlesController*>(this)->flagOf(system);
}

void ParticlesController::onFirstFrame() {
    for (int s = 1; s <= 3; ++s)
        if (tn::ParticleSystem* ps = systemAt(s)) ps->setSortingLayer("TOOL");
    // Children are matched by index: the second and third systems have at least as many
    // children as the first.
    if (tn::ParticleSystem* first = PS1.get()) {
        for (size_t i = 0; i < first->object().childCount(); ++i) {
            for (int s = 1; s <= 3; ++s) {
                tn::ParticleSystem* ps = systemAt(s);
                if (!ps || i >= ps->object().childCount()) continue;
                if (auto* child = ps->object().child(i)->get<tn::ParticleSystem>())
                    child->setSortingLayer("TOOL");
            }
        }
    }
    // Keeps the systems quiet until a flight calls play.
    for (int s = 1; s <= 3; ++s)
        if (tn::ParticleSystem* ps = systemAt(s)) ps->stop();
}

void ParticlesController::ShootPS(tn::Vec3 startPos, tn::Vec3 endPos) {
    const tn::Vec3 s{startPos.x, startPos.y, -1.f};
    const tn::Vec3 e{endPos.x, endPos.y, -1.f};
    if (!bPS1Active)
        startRoutine(MovePS1(s, e), "MovePS1");
    else if (!bPS2Active)
        startRoutine(MovePS2(s, e), "MovePS2");
    else if (!bPS3Active)
        startRoutine(MovePS3(s, e), "MovePS3");
    // All three in flight: this task shows no particles; it still counts.
}

tn::Routine ParticlesController::MovePS1(tn::Vec3 startPos, tn::Vec3 endPos) {
    return MovePS(1, startPos, endPos);
}
tn::Routine ParticlesController::MovePS2(tn::Vec3 startPos, tn::Vec3 endPos) {
    return MovePS(2, startPos, endPos);
}
tn::Routine ParticlesController::MovePS3(tn::Vec3 startPos, tn::Vec3 endPos) {
    return MovePS(3, startPos, endPos);
}

// Progress follows the clock: at 0.02 s a frame and pace 2, t grows by 0.04, giving about 25
// frames. A system that is not set still runs through the timing and the final recount.
tn::Routine ParticlesController::MovePS(int system, tn::Vec3 startPos, tn::Vec3 endPos) {
    flagOf(system) = true;
    if (system == 1)
        if (tn::ParticleSystem* ps = systemAt(1)) ps->object().setPosition(startPos);
    co_await tn::endOfFrame();
    if (tn::ParticleSystem* ps = systemAt(system)) ps->play();
    // Half a second to the counter; a fifth of one with reduced motion.
    const float pace = nest::PlayerOptions::On(nest::PlayerOption::ReducedMotion) ? 5.f : 2.f;
    float t = 0.f;
    while (t < 1.f) {
        if (tn::ParticleSystem* ps = systemAt(system))
            ps->object().setPosition(tn::lerp(startPos, endPos, t));
        t += pace * world().clock().deltaTime;
        co_await tn::endOfFrame();
    }
    if (tn::ParticleSystem* ps = systemAt(system)) {
        ps->object().setPosition(endPos);
        ps->stop();
    }
    // Cleared before the wait, so the system can be used again while this routine is still
    // waiting.
    flagOf(system) = false;
    co_await tn::seconds(CleaningToolFlags::bCleaning ? 0.7f : 0.3f);
    // A flight still under way keeps the flag on, and the end of that flight works it out again,
    // so the last one to finish decides.
    RoomSceneFlags::bTaskAnim = bPS1Active || bPS2Active || bPS3Active ||
                                CleaningToolFlags::bCleaning || ItemFlags::bCleaning;
}
