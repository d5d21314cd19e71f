#pragma once
// Settings shared by everything below an object: `alpha` multiplies the alpha of every image
// and text below (nested groups multiply), `blocksPointer` false lets the pointer pass through
// everything below, `interactable` false makes every button below refuse taps.
// A full-screen transparent raycast-target image under a group that blocks the pointer swallows
// all input; game code switches blocking on and off through `blocksPointer`.

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/render/tintable.h"

namespace tn {

class SceneObject;

class CanvasGroup : public Component, public GroupFade {
public:
    float alpha = 1.f;
    bool blocksPointer = true;
    bool interactable = true;

    static void describe(ClassBuilder<CanvasGroup>& c);
    void setGroupAlpha(float a) override { alpha = a; }

    // The product of the alphas of the enabled groups on the object and above it.
    static float alphaAt(const SceneObject& o);
    // False when an enabled group on the object or above it lets the pointer through.
    static bool pointerBlockedAt(const SceneObject& o);
    // False when an enabled group on the object or above it is not interactable.
    static bool interactableAt(const SceneObject& o);
};

}  // namespace tn
