#pragma once
// A node of the scene graph: name, tag, physics layer, activation, ordered children, a transform
// about the screen axis, and the components that give it behaviour.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tn {

class World;

// Told when an object's local position is written with a new value (an interface rectangle
// adopts the move at its next layout). One per object.
class PositionWatcher {
public:
    virtual void positionWritten() = 0;

protected:
    ~PositionWatcher() = default;
};

// The same number, bit for bit (-0 is not 0; a not-a-number equals itself).
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    World& world() const { return world_; }
    uint64_t id() const { return id_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // Activation. Deactivating stops the routines and timed calls of every component below.
    bool activeFlag() const { return activeFlag_; }
    bool activeInScene() const { return activeInScene_; }
    void setActive(bool active);

    // Hierarchy. Children keep their order; a new child goes last.
    SceneObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    // Child by name, or by a relative path "a/b/c"; inactive objects count. Null when absent.
    SceneObject* findChild(std::string_view path) const;
    size_t siblingIndex() const;
    // Re-parent (null: to the scene root), keeping the world transform or else the local one.
    void setParent(SceneObject* newParent, bool keepWorldTransform = true);
    bool isDescendantOf(const SceneObject& other) const;
    // "Canvas/Menus/Settings", for messages.
    std::string path() const;

    // Transform. Rotation is about the screen axis, in degrees.
    // The world matrix is remembered; writing the very same value again keeps it.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        if (sameBits(p, localPosition_)) return;
        localPosition_ = p;
        transformChanged();
        if (positionWatcher_) positionWatcher_->positionWritten();
    }
    // The one watcher of local position writes (null: none).
    void setPositionWatcher(PositionWatcher* watcher) { positionWatcher_ = watcher; }
    PositionWatcher* positionWatcher() const { return positionWatcher_; }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float deg) {
        if (sameBits(deg, localRotation_)) return;
        localRotation_ = deg;
        transformChanged();
    }
    void rotate(float deg) { setLocalRotation(localRotation_ + deg); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        if (sameBits(s, localScale_)) return;
        localScale_ = s;
        transformChanged();
    }
    Affine localMatrix() const {
        return Affine::fromTRS(localPosition_, localRotation_, localScale_);
    }
    // From the object's own space to the world's: its parents' transforms and its own.
    Affine localToWorld() const;
    Vec3 position() const;
    void setPosition(Vec3 worldPos);
    float rotation() const;
    void setRotation(float worldDeg);
    Vec3 worldScale() const { return localToWorld().scale(); }

    // Components.
    template <class T>
    T* add();
    Component* addComponent(std::unique_ptr<Component> component);
    template <class T>
    T* get() const;
    template <class T>
    std::vector<T*> getAll() const;
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    template <class T>
    T* getInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Destroyed at the end of the frame, with its children.
    void destroy();
    bool destroyPending() const { return destroyPending_; }
    // Survive scene loads (moves the object to the root).
    void keepAcrossScenes();
    bool keptAcrossScenes() const { return keepAcrossScenes_; }

private:
    friend class World;
    friend class SceneBuilder;
    void refreshActiveInScene(bool parentActive);
    // The remembered world matrices of the object and everything below it are out of date.
    // A stale object's children are stale too, so the walk stops at one already marked.
    void transformChanged() {
        if (!worldStale_) markWorldStale();
    }
    void markWorldStale();  // counts a geometry change, then marks
    void markStaleBelow();
    void setParentRaw(SceneObject* parent, size_t index);
    std::shared_ptr<SceneObject> detach();

    // What a frame reads of every object (drawing, hit tests) first, next to the shared
    // pointer's counts just before the object: a scene larger than the cache then costs one
    // or two trips to memory per object, not one per field.
    mutable Affine worldMatrix_;      // localToWorld as last computed
    mutable bool worldStale_ = true;  // worldMatrix_ must be computed again
    bool activeInScene_ = false;      // becomes true once attached under an active parent
    bool activeFlag_ = true;
    bool attached_ = false;
    int layer_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    World& world_;
    uint64_t id_;
    std::string name_;
    std::string tag_;  // empty: no tag
    bool destroyPending_ = false;
    bool keepAcrossScenes_ = false;
    mutable uint64_t place_ = 0;  // its place in the scene, as World::placeOf last numbered it
    std::vector<std::shared_ptr<SceneObject>> children_;
    Vec3 localPosition_;
    float localRotation_ = 0.f;
    Vec3 localScale_{1.f, 1.f, 1.f};
    PositionWatcher* positionWatcher_ = nullptr;
};

template <class T>
T* SceneObject::add() {
    return static_cast<T*>(addComponent(std::make_unique<T>()));
}

template <class T>
T* SceneObject::get() const {
    for (const auto& c : components_)
        if (auto* t = c->template as<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getAll() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = c->template as<T>()) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::getInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInScene_) return nullptr;
    if (T* t = get<T>()) return t;
    for (const auto& c : children_)
        if (T* t = c->getInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* SceneObject::getInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->get<T>()) return t;
    return nullptr;
}

}  // namespace tn
