/*
 * Makes a template once, copies what matters about it into plain facts and judges those facts
 * afterwards. inspectTemplate needs a world and fills TemplateFacts; measureInk and
 * templateProblems work from the facts and the ink mask alone, so they can run after the object is
 * gone. measureInk samples the picture on a pixel grid and compares it with the collider's
 * outline, both in the root's own space.
 */
#include "tools/content_check/template_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/room/item.h"

namespace tn::content {

namespace {

// A collider must cover this share of what the picture shows...
constexpr float kMinCover = 0.7f;
// ...and may reach past the picture's box by this share of the box's size on each side.
constexpr float kOutgrowSlack = 0.1f;
// A pixel of the drawn picture counts as ink from this alpha on.
constexpr uint8_t kInkAlpha = 64;
// The drawn picture's longer side, in pixels.
constexpr int kMaskPixels = 128;

// Counts the object's own colliders and then those of each child, at any depth: one on the root
// and one on each of two children make 3.
int countColliders(const SceneObject& o) {
    int n = static_cast<int>(o.getAll<Collider2D>().size());
    for (size_t i = 0; i < o.childCount(); ++i)
        n += countColliders(*o.child(i));
    return n;
}

// Rounds to a whole percent, so a share of 0.698 reads as 70% although it lies below kMinCover.
std::string percent(float share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", share * 100.f);
    return text;
}

}  // namespace

// Searching backwards from position 0 can match only at the very start, so this is a plain prefix
// test. A template without a picture is not a placeholder.
bool TemplateFacts::placeholder() const {
    return picture && picture->path.rfind("Rooms/Placeholder/", 0) == 0;
}

TemplateFacts inspectTemplate(World& world, const std::string& resourcePath) {
    TemplateFacts facts;
    facts.path = resourcePath;
    facts.exists = world.resources().exists(Resources::resourceFile(resourcePath));
    if (!facts.exists) return facts;
    std::string error;
    SceneObject* root = world.instantiate(resourcePath, nullptr, &error);
    if (!root) {
        // The text must not be empty: usable() and templateProblems take an empty buildError to
        // mean that the template could be made.
        facts.buildError = error.empty() ? "it cannot be made" : error;
        return facts;
    }
    if (const SpriteRenderer* sprite = root->get<SpriteRenderer>())
        facts.picture = sprite->picture();
    facts.colliders = countColliders(*root);
    if (const Collider2D* collider = root->get<Collider2D>()) {
        facts.colliderOnRoot = true;
        facts.colliderBox = colliderBox(*collider);
        facts.colliderOutline = colliderOutline(*collider, Affine{});
    }
    // Without an Item, snapDistance keeps the default from its declaration.
    if (const Item* item = root->get<Item>()) {
        facts.hasItem = true;
        facts.snapDistance = item->SnapItemOffset;
    }
    facts.rotation = root->localRotation();
    root->destroy();
    return facts;
}

InkCover measureInk(const TemplateFacts& facts, const InkMask& inkMask) {
    InkCover cover;
    // The untouched cover is 1 for both shares, so a template that cannot be measured counts as
    // fully covered and raises no complaint about it.
    if (!inkMask || !facts.picture || !facts.colliderOnRoot) return cover;
    const Vec2 size = facts.picture->size;
    // The longer side gets kMaskPixels: a picture of 4 by 2 units has 32 pixels to the unit and a
    // mask of 128 by 64.
    const float perUnit = static_cast<float>(kMaskPixels) / std::max(size.x, size.y);
    // At least one pixel each way, for very thin pictures: 10 by 0.02 units would otherwise round
    // to a height of 0.
    const int width = std::max(1, static_cast<int>(std::lround(size.x * perUnit)));
    const int height = std::max(1, static_cast<int>(std::lround(size.y * perUnit)));
    const std::vector<uint8_t> alpha = inkMask(*facts.picture, width, height);
    // A mask of another size cannot be indexed by row and column below, so it counts as not
    // measured.
    if (alpha.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return cover;
    int ink = 0, inkInside = 0, inside = 0;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            // The middle of the pixel in units, with the picture centred on the origin and y
            // pointing up while rows run down. In a 4 by 2 picture the first pixel lies at about
            // (-1.984, 0.984).
            const Vec2 p{(static_cast<float>(column) + 0.5f) / perUnit - size.x * 0.5f,
                         size.y * 0.5f - (static_cast<float>(row) + 0.5f) / perUnit};
            const bool isInk = alpha[static_cast<size_t>(row * width + column)] >= kInkAlpha;
            const bool isInside = insideOutline(facts.colliderOutline, p);
            ink += isInk;
            inside += isInside;
            inkInside += isInk && isInside;
        }
    // With 1000 ink pixels, 1600 pixels inside the outline and 800 that are both, the shares are
    // 0.8 and 0.5. A count of zero leaves its share at 1 and avoids dividing by it.
    if (ink > 0) cover.ofPicture = static_cast<float>(inkInside) / static_cast<float>(ink);
    if (inside > 0) cover.ofCollider = static_cast<float>(inkInside) / static_cast<float>(inside);
    return cover;
}

std::vector<std::string> templateProblems(const TemplateFacts& facts, const InkMask& inkMask) {
    const std::string name = "the template \"" + facts.path + "\"";
    // These two cases return alone, because the remaining facts were never read and would only add
    // misleading complaints.
    if (!facts.exists) return {"no template \"" + facts.path + "\""};
    if (!facts.buildError.empty()) return {name + " cannot be made: " + facts.buildError};
    std::vector<std::string> out;
    // A picture without shapes counts as no picture. The flag also guards the uses of
    // facts.picture further down.
    const bool drawn = facts.picture && !facts.picture->shapes.empty();
    if (!drawn) out.push_back(name + " has no picture (a SpriteRenderer with a picture)");
    if (facts.colliders != 1)
        out.push_back(name + " has " + std::to_string(facts.colliders) +
                      " colliders; it needs exactly one");
    else if (!facts.colliderOnRoot)
        out.push_back(name + " has its collider on a child; it belongs on the item itself");
    if (drawn && facts.colliderOnRoot) {
        const InkCover cover = measureInk(facts, inkMask);
        if (cover.ofPicture < kMinCover)
            out.push_back(name + ": its collider covers only " + percent(cover.ofPicture) +
                          " of what its picture \"" + facts.picture->path + "\" shows");
        // The slack is taken from the longer side for both directions: a picture of 4 by 2 units
        // allows 0.4 on each side, so the collider may reach 2.4 across and 1.4 up or down from
        // the centre. This test needs no ink mask.
        const Box limit =
            Box::around({}, facts.picture->size)
                .grown(kOutgrowSlack * std::max(facts.picture->size.x, facts.picture->size.y));
        if (!limit.contains(facts.colliderBox))
            out.push_back(name + ": its collider reaches past its picture \"" +
                          facts.picture->path + "\"");
    }
    if (!facts.hasItem) out.push_back(name + " has no Item");
    return out;
}

}  // namespace tn::content
