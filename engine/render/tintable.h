#pragma once
// What animation tracks and game code may change on any drawn thing, whatever draws it.

#include "engine/core/math.h"
#include "engine/render/picture.h"

namespace tn {

// Sprite renderers, interface images and texts: a colour whose alpha fades the thing.
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color tint() const = 0;
    virtual void setTint(Color c) = 0;
};

// Sprite renderers and interface images: the picture shown.
class PictureHolder {
public:
    virtual ~PictureHolder() = default;
    virtual PictureRef picture() const = 0;
    virtual void setPicture(PictureRef p) = 0;
};

// A fade over a whole subtree (an interface canvas group): an alpha track on its object sets
// this alpha instead of the tints of the object's own drawn things.
class GroupFade {
public:
    virtual ~GroupFade() = default;
    virtual void setGroupAlpha(float alpha) = 0;
};

}  // namespace tn
