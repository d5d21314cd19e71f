#pragma once
// Weak references to scene objects and their components: they read as empty once the object has
// been destroyed, so a stored reference never dangles.

#include <memory>

namespace tn {

class SceneObject;

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(SceneObject* object);  // NOLINT: a raw object converts to a reference
    SceneObject* get() const { return ref_.lock().get(); }
    SceneObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }

private:
    std::weak_ptr<SceneObject> ref_;
};

template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* component);  // NOLINT: a raw component converts to a reference
    T* get() const { return owner_.lock() ? component_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::weak_ptr<SceneObject> owner_;
    T* component_ = nullptr;
};

}  // namespace tn

#include "engine/core/scene_object.h"

namespace tn {

inline ObjectRef::ObjectRef(SceneObject* object) {
    if (object) ref_ = object->weak_from_this();
}

template <class T>
ComponentRef<T>::ComponentRef(T* component) {
    if (component) {
        owner_ = component->object().weak_from_this();
        component_ = component;
    }
}

}  // namespace tn
