#pragma once
// A behaviour attached to a scene object. The engine calls its hooks; see World for the order.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/cast_cache.h"
#include "engine/core/pointer_event.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"

namespace tn {

class SceneObject;
class World;
class ClassInfo;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    World& world() const;
    const ClassInfo& classInfo() const { return *info_; }

    // This component as a T (a base class or an interface it implements), or null. Answered by
    // the class's cast cache once the class has been asked about T.
    template <class T>
    T* as();
    template <class T>
    const T* as() const {
        return const_cast<Component*>(this)->as<T>();
    }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object that is active in the scene.
    bool enabledInScene() const;

    // Routines (engine/core/routine.h) and timed calls both stop for good when the object is
    // deactivated or destroyed, and go on while the component is only disabled. Neither can be
    // started on an inactive object (a warning says so).
    //
    // Routines. By name: looked up in the class's routine table (Value gives the one argument).
    bool startRoutine(std::string_view name, const Value& arg = {});
    // A routine object made by calling the member function directly; name it to stop it by name.
    void startRoutine(Routine routine, std::string name = {});
    void stopRoutine(std::string_view name);
    void stopAllRoutines();
    bool isRunning(std::string_view name) const;

    // Timed calls of a method registered as a message without argument: once after `delay`
    // seconds, or first after `delay` and then every `interval` seconds.
    bool callLater(std::string_view method, float delay);
    bool callRepeating(std::string_view method, float delay, float interval);
    void cancelCall(std::string_view method);  // every pending call of the method
    void cancelAllCalls();
    bool isCallPending(std::string_view method) const;

    // Hooks, in the order of a component's life.
    virtual void onCreated() {}     // the object is active for the first time (fields are set)
    virtual void onEnabled() {}     // enabled and active in the scene
    virtual void onFirstFrame() {}  // before the first per-frame step
    virtual void onUpdate() {}      // every frame
    virtual void onLateUpdate() {}  // every frame, after all per-frame steps and routines
    virtual void onDisabled() {}
    virtual void onDestroyed() {}
    virtual void onSceneLoaded(const std::string& /*sceneName*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

    // Pointer events, routed by the engine to the topmost object that handles them.
    virtual PointerMask pointerEvents() const { return 0; }
    virtual void onTap(const PointerEvent&) {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}

    // A method the component's data has it call by name on an object (a button's click, an
    // animation's event): the receiving object, the method, and the field that names it. The
    // scene builder checks each against the receiver's components once a file is built
    // (bound_methods.h); a class that sends no method named by data lists none.
    struct BoundMethod {
        const SceneObject* receiver = nullptr;
        std::string_view method;
        std::string_view field;
    };
    virtual void boundMethods(std::vector<BoundMethod>& /*out*/) const {}

protected:
    // The object, or null before the component is added to one.
    SceneObject* maybeObject() const { return object_; }

private:
    bool addTimedCall(std::string_view method, float delay, float interval);

    friend class SceneObject;
    friend class World;
    friend class TypeRegistry;
    friend class SceneBuilder;
    friend class Scheduler;
    SceneObject* object_ = nullptr;
    const ClassInfo* info_ = nullptr;
    CastCache* casts_ = nullptr;  // the class's own; null for classes nobody registered
    size_t worldIndex_ = 0;       // its place in the world's list of components
    // Its places in the world's lists of components with a per-frame step and with an
    // after-all-updates step (kNoStep: its class has none).
    static constexpr uint32_t kNoStep = UINT32_MAX;
    uint32_t updateIndex_ = kNoStep;
    uint32_t lateUpdateIndex_ = kNoStep;
    int scheduled_ = 0;  // routines and timed calls the scheduler holds for it
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  // onEnabled was called and onDisabled not yet
};

template <class T>
T* Component::as() {
    if constexpr (std::is_base_of_v<T, Component>) {
        return this;
    } else {
        if (!casts_) return dynamic_cast<T*>(this);
        char* const self = reinterpret_cast<char*>(this);
        std::ptrdiff_t offset = 0;
        if (!casts_->find(&kTypeKey<T>, offset)) {
            T* const t = dynamic_cast<T*>(this);
            offset = t ? reinterpret_cast<char*>(t) - self : CastCache::kNotA;
            casts_->remember(&kTypeKey<T>, offset);
        }
        return offset == CastCache::kNotA ? nullptr : reinterpret_cast<T*>(self + offset);
    }
}

}  // namespace tn
