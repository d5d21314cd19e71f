/*
 * Equips a world with the engine's parts by handing it to each part's install or register function
 * in turn.
 */
#include "engine/engine_setup.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input_setup.h"
#include "engine/particles/particles_setup.h"
#include "engine/physics/physics_setup.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/view_edge_anchor.h"
#include "engine/ui/ui_install.h"

namespace tn {

void installEngine(World& world) {
    // The world calls systems in the order they were added, so reordering these lines can change
    // which onInput or onRender runs first.
    installPhysics(world);
    registerCamera(world);
    registerViewEdgeAnchor(world);
    installInput(world);
    installAudio(world);
    installAnimation(world);
    installRendering(world);
    installParticles(world);
    installUi(world);
}

}  // namespace tn
