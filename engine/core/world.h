#pragma once
// The running game: the scene graph, the frame loop, scene and template loading, lookups,
// messages, the clock, random numbers and the debug log.
//
// One frame (World::step), in this order:
//   1. input: pointer events routed and dispatched; back key sampled      (systems' onInput)
//   2. a pending scene load replaces the scene (survivors stay); onSceneLoaded hooks run
//   3. first-frame steps of components that have not had theirs (repeated until none is left, so
//      components made by a first-frame step start in the same frame)
//   4. per-frame steps (onUpdate), in the order the components were created
//   5. routines waiting for the next frame or for seconds resume; then timed calls fire
//   6. after-all-updates steps (onLateUpdate)
//   7. the render list is built and handed to the backend                   (systems' onRender)
//   8. routines waiting for the end of the frame resume
//   9. objects marked for destruction are destroyed (onDisabled, onDestroyed, routines end)
// A component's onCreated runs as soon as its object is active for the first time with its
// fields set: when a scene or template has been built, or at once for objects made in code.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/scheduler.h"
#include "engine/core/type_registry.h"
#include "engine/core/value.h"
#include "engine/core/world_system.h"

namespace tn {

class Preferences;
class LocalClock;

struct ScreenSize {
    int width = 1280;
    int height = 720;
};

// The parts of the screen that a notch, rounded corners or a system bar cover, in pixels from
// each edge: what the player must be able to touch stays inside.
struct ScreenInsets {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    bool operator==(const ScreenInsets&) const = default;
};

// Platform services the game reaches through the engine. The host fills them in; the
// preference store is required.
struct PlatformServices {
    Preferences* preferences = nullptr;
    const LocalClock* localClock = nullptr;
    std::function<void(const std::string& url)> openUrl;
    std::function<void(bool neverSleep)> setScreenNeverSleeps;
    // Vibrates the device: milliseconds on, off, on... Left empty where nothing vibrates.
    std::function<void(const std::vector<int>& pattern)> vibrate;
};

struct WorldConfig {
    std::string assetDir = "assets";
    std::vector<std::string> assetOverlays;  // searched first (tests add their own content)
    uint32_t randomSeed = 5489u;
    ScreenSize screen;
    // Content packs made from assetDir at build time (Resources); empty: the loose files.
    std::string packDir;
};

class World {
public:
    World(WorldConfig config, PlatformServices services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that is running now: the game's static operations reach the engine through it.
    static World* current();

    // --- the frame ---
    // Runs one frame of `frameTime` seconds. A frame counts for kMaxFrameTime at most, so a
    // tab back from the background or a stop in the debugger resumes where it was rather than
    // jumping the clock (timers and waits see a quarter-second frame); a negative or
    // not-a-number time counts as 0.
    void step(float frameTime);
    static constexpr float kMaxFrameTime = 0.25f;
    const FrameClock& clock() const { return clock_; }
    void setTimeScale(float s) { clock_.timeScale = s; }
    ScreenSize screen() const { return screen_; }
    void setScreen(ScreenSize s) { screen_ = s; }
    // The safe area's insets as last set, each clamped to a quarter of its side of the screen
    // (a negative or not-a-number one to 0): at least half the screen stays either way.
    ScreenInsets safeArea() const;
    void setSafeArea(ScreenInsets insets) { safeArea_ = insets; }
    // Screen pixels per CSS pixel (a browser's device pixel ratio; 1 elsewhere): how large a
    // fingertip is on this screen. Anything not above 0 counts as 1.
    float pixelsPerCssPixel() const { return pixelsPerCssPixel_; }
    void setPixelsPerCssPixel(float ratio) { pixelsPerCssPixel_ = ratio > 0.f ? ratio : 1.f; }
    // The application goes to the background or comes back, or quits. Systems hear of a pause
    // first (input cancels the pointers that are down), then the components (the host then
    // flushes the preference store).
    void applicationPaused(bool paused);
    void applicationQuitting();

    // --- services ---
    Log& log() { return log_; }
    Random& random() { return random_; }
    Resources& resources() { return resources_; }
    TypeRegistry& types() { return types_; }
    Scheduler& scheduler() { return scheduler_; }
    const PlatformServices& platform() const { return services_; }
    Preferences& preferences();

    template <class T, class... Args>
    T& addSystem(Args&&... args);
    template <class T>
    T* system() const;

    // --- objects ---
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<std::shared_ptr<SceneObject>>& roots() const { return rootList(); }

    // --- scenes and templates ---
    // Replaces the scene at step 2 of the next frame. False (with `error`) when the scene's file
    // is missing or unreadable; the current scene then stays.
    bool loadScene(std::string_view name, std::string* error = nullptr);
    // Replaces the scene at once, from set-up code and tests between frames. Called while game
    // code runs (any frame step, a routine, a message, a pause or quit hook) it would destroy
    // the caller under its own feet: it logs an error and acts as loadScene instead.
    bool loadSceneNow(std::string_view name, std::string* error = nullptr);
    const std::string& sceneName() const { return sceneName_; }
    bool sceneLoadPending() const { return pendingScene_.has_value(); }
    // A deep copy of the template at the resource path; null (errors logged) on bad data.
    SceneObject* instantiate(std::string_view resourcePath, SceneObject* parent = nullptr,
                             std::string* error = nullptr);

    // --- lookups (active objects only, depth-first in child order) ---
    // "A/B/C": an object C whose parent is B whose parent is A; "/A/B": A must be a root.
    SceneObject* find(std::string_view path) const;
    // As find, inactive objects too (tools and tests looking for what is hidden).
    SceneObject* findIncludingInactive(std::string_view path) const;
    SceneObject* findByName(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent() const;
    template <class T>
    std::vector<T*> findComponents() const;
    // The same into `out` (cleared first), for a caller that asks every frame and keeps it.
    template <class T>
    void findComponents(std::vector<T*>& out) const;
    // Every component that is a T, active or not, in creation order, into `out` (cleared).
    template <class T>
    void allComponents(std::vector<T*>& out) const;
    // The object tagged "MainCamera".
    SceneObject* mainCameraObject() const { return findWithTag("MainCamera"); }
    // Counts changes of the scene's shape: objects made, re-parented or destroyed, components
    // added. What caches its neighbours (an interface element its parent) looks again when it
    // moves on.
    uint64_t structureVersion() const { return structureVersion_; }
    void structureChanged() { ++structureVersion_; }
    // Counts writes that may move or reshape what a pointer hits: an object's remembered world
    // matrix going out of date (its transform or a parent's written, a re-parenting) and a
    // collider's shape set. Whatever keeps world boxes of things looks again when it moves on.
    uint64_t geometryVersion() const { return geometryVersion_; }
    void geometryChanged() { ++geometryVersion_; }
    // The object's place in the scene: depth-first, roots in order, children in order, active or
    // not, counting from 1 (the number DrawOrder::sequence holds). Numbered again only after
    // the scene's shape has changed.
    uint64_t placeOf(const SceneObject& o) const;
    // Calls `visit` on every object in the scene, active or not, depth-first.
    void forEachObject(const std::function<void(SceneObject&)>& visit) const;

    // --- named messages ---
    // Calls the method of that name on every component of the object that has one. A missing
    // receiver is no error; an argument of the wrong type is logged. Returns the receivers.
    int sendMessage(SceneObject& target, std::string_view name, const Value& arg = {});

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneBuilder;

    void registerComponent(Component& c);
    void objectBecameActive(SceneObject& o);
    void objectBecameInactive(SceneObject& o);
    void componentEnabledChanged(Component& c);
    void requestDestroy(SceneObject& o);
    void destroyNow(SceneObject& o);
    void teardown(SceneObject& o);
    void wake(SceneObject& o);
    void attachRoot(std::shared_ptr<SceneObject> o);
    bool applyPendingScene(std::string* error = nullptr);
    void runFirstFrames();
    void compactComponents();
    // A frame step, a routine, a message or an application hook is running.
    bool runningGameCode() const;
    uint64_t nextId() { return ++lastId_; }

    WorldConfig config_;
    PlatformServices services_;
    FrameClock clock_;
    Log log_;
    Random random_;
    Resources resources_;
    TypeRegistry types_;
    Scheduler scheduler_;
    ScreenSize screen_;
    ScreenInsets safeArea_;
    float pixelsPerCssPixel_ = 1.f;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    // system<T>() answers, by kTypeKey<T>: the system as a T, or null. Cleared by addSystem.
    mutable std::vector<std::pair<const void*, void*>> systemLookups_;
    // A root taken out anywhere but at the end leaves a hole (null) that the next read of the
    // list closes, in one pass keeping the order: a scene change takes out thousands of roots,
    // one by one and in order, without moving all the others each time. Read through rootList.
    mutable std::vector<std::shared_ptr<SceneObject>> roots_;
    mutable bool rootHoles_ = false;
    // Where the root after the last hole is: likely the next to go.
    mutable size_t rootAfterHole_ = 0;
    // The roots in order, holes closed.
    std::vector<std::shared_ptr<SceneObject>>& rootList() const;
    // Takes the root out of the list; null when it is not a root.
    std::shared_ptr<SceneObject> takeRoot(const SceneObject& o);
    std::vector<Component*> components_;  // creation order; null where destroyed
    // The components whose class has a per-frame step, and those with an after-all-updates
    // step: the same order, nulls where destroyed, compacted with components_. A frame walks
    // these, not every component.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    bool componentsDestroyed_ = false;  // the lists hold nulls to compact
    // A component may have gone live without its first-frame step since the last scan found
    // none: the next frame scans for them again.
    bool unstarted_ = false;
    // Counts components added and destroyed: what componentsOfType keeps is of one count.
    uint64_t componentsVersion_ = 0;
    // The components that are a T, by kTypeKey<T>, in creation order, as of a count of
    // componentsVersion_: a lookup asked every frame walks these, not every component.
    struct ComponentsOfType {
        const void* key;
        uint64_t version;
        std::vector<Component*> components;
    };
    mutable std::vector<ComponentsOfType> componentsOfType_;
    template <class T>
    const std::vector<Component*>& componentsOfType() const;
    std::vector<std::weak_ptr<SceneObject>> pendingDestroy_;
    std::optional<std::string> pendingScene_;
    std::string sceneName_;
    uint64_t lastId_ = 0;
    uint64_t structureVersion_ = 0;
    uint64_t geometryVersion_ = 0;
    mutable uint64_t placesNumbered_ = UINT64_MAX;  // the structure version places are of
    int lifecycleSuspended_ = 0;
    int hookDepth_ = 0;  // messages and application hooks being dispatched outside a frame
    World* previousCurrent_ = nullptr;
};

template <class T, class... Args>
T& World::addSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    systems_.push_back(std::move(s));
    systemLookups_.clear();
    return ref;
}

template <class T>
T* World::system() const {
    for (const auto& [key, system] : systemLookups_)
        if (key == &kTypeKey<T>) return static_cast<T*>(system);
    T* found = nullptr;
    for (const auto& s : systems_)
        if ((found = dynamic_cast<T*>(s.get()))) break;
    systemLookups_.emplace_back(&kTypeKey<T>, found);
    return found;
}

template <class T>
T* World::findComponent() const {
    for (Component* c : components_)
        if (c && c->object().activeInScene())
            if (auto* t = c->template as<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> World::findComponents() const {
    std::vector<T*> out;
    findComponents(out);
    return out;
}

template <class T>
const std::vector<Component*>& World::componentsOfType() const {
    auto entry = std::find_if(componentsOfType_.begin(), componentsOfType_.end(),
                              [](const ComponentsOfType& e) { return e.key == &kTypeKey<T>; });
    if (entry == componentsOfType_.end())
        entry = componentsOfType_.insert(componentsOfType_.end(),
                                         {&kTypeKey<T>, componentsVersion_ - 1, {}});
    if (entry->version != componentsVersion_) {
        entry->components.clear();
        for (Component* c : components_)
            if (c && c->template as<T>()) entry->components.push_back(c);
        entry->version = componentsVersion_;
    }
    return entry->components;
}

template <class T>
void World::allComponents(std::vector<T*>& out) const {
    out.clear();
    for (Component* c : componentsOfType<T>())
        out.push_back(c->template as<T>());
}

template <class T>
void World::findComponents(std::vector<T*>& out) const {
    out.clear();
    for (Component* c : componentsOfType<T>())
        if (c->object().activeInScene()) out.push_back(c->template as<T>());
}

}  // namespace tn
