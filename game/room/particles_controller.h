#pragma once
// Flies one of three sparkle systems from a finished item to the task counter, and when a
// flight is over works out again whether any task animation is still under way.

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/particles/particle_system.h"

class ParticlesController : public tn::Component {
public:
    tn::ComponentRef<tn::ParticleSystem> PS1;
    tn::ComponentRef<tn::ParticleSystem> PS2;
    tn::ComponentRef<tn::ParticleSystem> PS3;

    static void describe(tn::ClassBuilder<ParticlesController>& c);

    void onFirstFrame() override;

    // Both in world space; the flight happens at depth -1, in front of the room.
    void ShootPS(tn::Vec3 startPos, tn::Vec3 endPos);

    tn::Routine MovePS1(tn::Vec3 startPos, tn::Vec3 endPos);
    tn::Routine MovePS2(tn::Vec3 startPos, tn::Vec3 endPos);
    tn::Routine MovePS3(tn::Vec3 startPos, tn::Vec3 endPos);

    bool flying(int system) const;

private:
    tn::Routine MovePS(int system, tn::Vec3 startPos, tn::Vec3 endPos);
    tn::ParticleSystem* systemAt(int system) const;
    bool& flagOf(int system);

    bool bPS1Active = false;
    bool bPS2Active = false;
    bool bPS3Active = false;
};
