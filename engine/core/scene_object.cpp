/*
 * Keeps one node of the scene tree: its activity, its place in space, its components and its
 * links. Children are owned by their parent's list or by the world's root list, while parent_ is a
 * plain pointer back. Two results are cached: activity is pushed down the tree as soon as it
 * changes, whereas world matrices are only marked stale and worked out when read. Re-parenting
 * goes through detach and setParentRaw, after which setParent brings both up to date.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/object_path.h"
#include "engine/core/world.h"

namespace tn {

SceneObject::SceneObject(World& world, std::string name)
    : world_(world), id_(world.nextId()), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool active) {
    if (activeFlag_ == active) return;
    activeFlag_ = active;
    // For a root, attached_ takes the place of the parent's activity. Under an inactive parent
    // only the flag changes and no hook runs.
    refreshActiveInScene(parent_ ? parent_->activeInScene_ : attached_);
}

void SceneObject::refreshActiveInScene(bool parentActive) {
    const bool now = parentActive && activeFlag_ && attached_;
    // The world is told only when the result changes, so a repeated refresh does not fire the
    // hooks again. An object is reported before its children.
    if (now != activeInScene_) {
        activeInScene_ = now;
        if (now)
            world_.objectBecameActive(*this);
        else
            world_.objectBecameInactive(*this);
    }
    // Index loop: a hook may add children.
    for (size_t i = 0; i < children_.size(); ++i) {
        // Copied down first, because the child's own refresh depends on it. The call below passes
        // the member and not now, since a hook may have changed it meanwhile.
        children_[i]->attached_ = attached_;
        children_[i]->refreshActiveInScene(activeInScene_);
    }
}

// Follows direct children one segment at a time, inactive ones included. Among children of the
// same name the first wins; a missing segment ends the walk with null.
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    forEachPathSegment(path, [&](std::string_view seg) {
        const auto child = std::find_if(at->children_.begin(), at->children_.end(),
                                        [&](const auto& c) { return c->name_ == seg; });
        at = child != at->children_.end() ? child->get() : nullptr;
        return at != nullptr;
    });
    return const_cast<SceneObject*>(at);
}

size_t SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_.rootList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    // Also the answer for an object that is in no list, so 0 does not prove that it comes first.
    return 0;
}

bool SceneObject::isDescendantOf(const SceneObject& other) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

std::string SceneObject::path() const {
    std::string p = name_;
    for (const SceneObject* o = parent_; o; o = o->parent_)
        p = o->name_ + "/" + p;
    return p;
}

Affine SceneObject::localToWorld() const {
    if (worldStale_) {
        // Freshens the parents on the way up, so an object with a fresh matrix has fresh
        // ancestors.
        worldMatrix_ = parent_ ? parent_->localToWorld() * localMatrix() : localMatrix();
        worldStale_ = false;
    }
    return worldMatrix_;
}

void SceneObject::markWorldStale() {
    world_.geometryChanged();
    markStaleBelow();
}

// Stops at children already stale, relying on everything below them being stale too. This keeps
// repeated moves of a large tree cheap.
void SceneObject::markStaleBelow() {
    worldStale_ = true;
    for (const auto& c : children_)
        if (!c->worldStale_) c->markStaleBelow();
}

Vec3 SceneObject::position() const {
    // The world matrix's translation is the parent's matrix applied to the local position,
    // computed the very same way: reading it keeps to the object's own memory.
    const Affine m = localToWorld();
    return {m.tx, m.ty, m.tz};
}

void SceneObject::setPosition(Vec3 worldPos) {
    setLocalPosition(parent_ ? parent_->localToWorld().inverse().apply(worldPos) : worldPos);
}

float SceneObject::rotation() const {
    return localToWorld().rotationDeg();
}

void SceneObject::setRotation(float worldDeg) {
    // With the parent turned 30 degrees, a world rotation of 90 is stored as 60.
    setLocalRotation(parent_ ? worldDeg - parent_->localToWorld().rotationDeg() : worldDeg);
}

Component* SceneObject::addComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    // Falls back to a shared entry for unregistered classes, so info_ is set before casts() is
    // read from it.
    if (!c->info_) {
        const ClassInfo* info = world_.types().find(typeid(*c));
        c->info_ = info ? info : &world_.types().unregistered();
    }
    c->casts_ = c->info_->casts();
    components_.push_back(std::move(component));
    world_.structureChanged();
    world_.registerComponent(*c);
    // Nothing is woken here while the object is inactive or the lifecycle is suspended.
    if (activeInScene_ && world_.lifecycleSuspended_ == 0) world_.wake(*this);
    return c;
}

// The caller receives the list's ownership and must hold it, or the object may be freed. Null
// means that no list held it.
std::shared_ptr<SceneObject> SceneObject::detach() {
    world_.structureChanged();
    std::shared_ptr<SceneObject> self;
    if (!parent_) {
        self = world_.takeRoot(*this);
    } else {
        auto& list = parent_->children_;
        const auto it =
            std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == this; });
        if (it != list.end()) {
            self = std::move(*it);
            list.erase(it);
        }
    }
    parent_ = nullptr;
    transformChanged();
    return self;
}

void SceneObject::setParentRaw(SceneObject* parent, size_t index) {
    world_.structureChanged();
    auto self = detach();
    // An object that was in no list, such as a freshly built template, supplies its own owner. It
    // must already be held by a shared_ptr.
    if (!self) self = shared_from_this();
    auto& list = parent ? parent->children_ : world_.rootList();
    // The index counts after removal: moving A to 1 in A, B, C gives B, A, C. Larger values
    // append.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())),
                std::move(self));
    parent_ = parent;
    transformChanged();
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldTransform) {
    // Moving an object below itself would close the tree into a loop.
    if (newParent == parent_ || newParent == this ||
        (newParent && newParent->isDescendantOf(*this)))
        return;
    // Read before the move, which marks the matrix stale.
    const Affine world = localToWorld();
    const bool wasAttached = attached_;
    setParentRaw(newParent, SIZE_MAX);
    if (keepWorldTransform) {
        // An object at x = 12 under an unturned, unscaled parent at x = 10 gets a local x of 2.
        const Affine local = newParent ? newParent->localToWorld().inverse() * world : world;
        localPosition_ = {local.tx, local.ty, local.tz};
        localRotation_ = local.rotationDeg();
        localScale_ = local.scale();
        transformChanged();
        if (positionWatcher_) positionWatcher_->positionWritten();
    }
    attached_ = newParent ? newParent->attached_ : wasAttached;
    refreshActiveInScene(newParent ? newParent->activeInScene_ : attached_);
}

void SceneObject::destroy() {
    world_.requestDestroy(*this);
}

void SceneObject::keepAcrossScenes() {
    if (parent_) setParent(nullptr, true);
    keepAcrossScenes_ = true;
}

}  // namespace tn
