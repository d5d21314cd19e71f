#pragma once
// One item template looked at as the room will use it: made once in a scratch world, then read.

#include <string>
#include <vector>

#include "engine/render/picture.h"
#include "tools/content_check/content_checker.h"
#include "tools/content_check/footprint.h"

namespace tn {
class World;
class Collider2D;
}  // namespace tn

namespace tn::content {

struct TemplateFacts {
    std::string path;  // "Items/Room3/Cup"
    bool exists = false;
    std::string buildError;  // the first error when it cannot be made
    PictureRef picture;      // the root's sprite picture
    int colliders = 0;       // in the whole template
    bool colliderOnRoot = false;
    Box colliderBox;  // the root collider in the template's local units
    // The root collider's outline in the root's own space, before its rotation and scale.
    std::vector<Vec2> colliderOutline;
    bool hasItem = false;
    float snapDistance = 1.13f;  // the Item's SnapItemOffset
    float rotation = 0.f;        // the root's own turn, which the room keeps

    bool usable() const { return exists && buildError.empty(); }
    bool placeholder() const;  // shows one of the grey placeholder pictures
};

// Makes the template at the root of `world`, reads it and destroys it again (at the end of the
// next frame).
TemplateFacts inspectTemplate(World& world, const std::string& resourcePath);

// How the root collider sits on what the picture shows: the share of the picture's ink it
// covers, and the share of itself that lies over ink.
struct InkCover {
    float ofPicture = 1.f;
    float ofCollider = 1.f;
};
InkCover measureInk(const TemplateFacts& facts, const InkMask& inkMask);

// What is wrong with it, each a sentence naming the template: no picture, not exactly one
// collider, a collider that misses much of the picture or reaches past it, no Item. Without an
// ink mask the collider is not measured against the picture.
std::vector<std::string> templateProblems(const TemplateFacts& facts, const InkMask& inkMask);

}  // namespace tn::content
