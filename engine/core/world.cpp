/*
 * Runs a scene: one call to step carries the world through the phases of a frame, in an order the
 * component hooks rely on. Objects enter through createObject, instantiate or a scene load, are
 * linked and marked active, and only then woken, which runs their hooks. registerComponent puts
 * components into flat lists that the frame walks by index. Leaving is the reverse: requestDestroy
 * queues an object, teardown runs its hooks and blanks its list slots, and compactComponents
 * closes the gaps at the end of the frame. lifecycleSuspended_ holds back creating and enabling
 * hooks while a tree is being put together.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object_path.h"
#include "engine/core/scene_builder.h"

namespace tn {

namespace {
World* gCurrent = nullptr;  // the running world; set for the world's lifetime
}  // namespace

World::World(WorldConfig config, PlatformServices services)
    : config_(std::move(config)),
      services_(std::move(services)),
      random_(config_.randomSeed),
      resources_(config_.assetDir, config_.assetOverlays, config_.packDir),
      scheduler_(clock_),
      screen_(config_.screen),
      previousCurrent_(gCurrent) {
    // previousCurrent_ was taken in the initialiser list, before this write, so worlds can nest.
    // Each destructor puts back what its constructor found, which expects worlds to end in the
    // reverse order of their making.
    gCurrent = this;
}

World::~World() {
    // Tear the scene down while the world is still whole, so onDestroyed hooks can use it.
    ++lifecycleSuspended_;
    // The count raised above is never lowered, so nothing that hooks add from here on is created
    // or enabled. rootList is asked again each round because it drops holes, and back() must not
    // be a null slot.
    while (!rootList().empty())
        destroyNow(*roots_.back());
    gCurrent = previousCurrent_;
}

World* World::current() {
    return gCurrent;
}

Preferences& World::preferences() {
    return *services_.preferences;
}

// ---------------------------------------------------------------- the frame

void World::step(float frameTime) {
    // Remembered so that a step made from inside another world's code hands current() back to that
    // world.
    World* const outer = gCurrent;
    gCurrent = this;
    // Not-a-number is tested apart because clamp would pass it through, and it would then spoil
    // clock_.time for good. A negative time becomes 0 and a long stall counts as kMaxFrameTime.
    const float dt = std::isnan(frameTime) ? 0.f : std::clamp(frameTime, 0.f, kMaxFrameTime);
    clock_.unscaledDeltaTime = dt;
    // With a time scale of 0.5, a frame of 0.02 s advances the game clock by 0.01 s while
    // unscaledDeltaTime stays 0.02.
    clock_.deltaTime = dt * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    ++clock_.frameCount;

    clock_.phase = FramePhase::Input;
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->onInput(*this);

    clock_.phase = FramePhase::SceneLoad;
    // Comes before the first-frame step, so components of a newly loaded scene get onFirstFrame
    // and their first onUpdate within this same frame.
    applyPendingScene();

    clock_.phase = FramePhase::FirstFrame;
    runFirstFrames();

    clock_.phase = FramePhase::Update;
    // The size is read each round because an update may add components. One added here is visited
    // but skipped, since started_ is still false until the next first-frame step. A null slot is a
    // component torn down earlier in the frame.
    for (size_t i = 0; i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (c && c->live_ && c->started_) c->onUpdate();
    }

    clock_.phase = FramePhase::Routines;
    scheduler_.resumeTimed();
    scheduler_.fireTimedCalls();

    clock_.phase = FramePhase::LateUpdate;
    for (size_t i = 0; i < lateUpdaters_.size(); ++i) {
        Component* c = lateUpdaters_[i];
        if (c && c->live_ && c->started_) c->onLateUpdate();
    }

    clock_.phase = FramePhase::Render;
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->onRender(*this);

    clock_.phase = FramePhase::EndOfFrame;
    scheduler_.resumeEndOfFrame();

    clock_.phase = FramePhase::Destruction;
    // Destroying may mark more objects (a hook destroying another); keep going until calm.
    while (!pendingDestroy_.empty()) {
        // The batch is moved out so that hooks can queue more objects without disturbing the loop
        // over it. The entries are weak: if a parent and its child were both queued and the child
        // went with the parent, lock gives null and the entry is passed over.
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& w : batch)
            if (auto o = w.lock()) destroyNow(*o);
    }
    // Runs after the frame's loops because it shifts indices. Closing gaps during the update loop
    // would make it skip components.
    compactComponents();
    clock_.phase = FramePhase::Idle;
    gCurrent = outer;
}

// Repeats until a pass starts nothing. If the component at index 5 enables one at index 2, this
// pass has already gone by it and the next one finds it. The limit of 16 passes bounds an endless
// chain; unstarted_ then stays true and the rest start next frame.
void World::runFirstFrames() {
    // Components enabled or made by a first-frame step start in the same frame.
    for (int pass = 0; pass < 16 && unstarted_; ++pass) {
        unstarted_ = false;  // set again by whatever goes live during this pass
        bool any = false;
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (c && c->live_ && !c->started_) {
                // Set before the call, so the hook cannot be run a second time for the same
                // component.
                c->started_ = true;
                any = true;
                c->onFirstFrame();
            }
        }
        if (!any) return;
        unstarted_ = true;  // a step may have started more at places already passed
    }
}

namespace {

// Counts a dispatch of game code for as long as it lasts.
class DepthScope {
public:
    // A depth rather than a flag, because dispatches nest: a message handler that sends another
    // message takes it to 2, and the end of the inner one leaves 1, so runningGameCode still
    // answers true.
    explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
    ~DepthScope() { --depth_; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    int& depth_;
};

}  // namespace

// The phase covers work inside step. The other two cover code run between frames: a routine's
// first stretch, which Scheduler::start runs at once, and dispatches held by a DepthScope.
bool World::runningGameCode() const {
    return clock_.phase != FramePhase::Idle || scheduler_.insideRoutine() || hookDepth_ > 0;
}

ScreenInsets World::safeArea() const {
    // A browser may report anything: a negative or not-a-number inset counts as none, and none
    // takes more than a quarter of its side, whatever size the screen has now.
    const auto clamp = [](float v, int side) {
        const float most = 0.25f * static_cast<float>(side);
        // Any comparison with not-a-number is false, so it falls to 0 here. On a side of 800 the
        // most is 200, so an inset of 300 gives 200.
        return v > 0.f ? std::min(v, most) : 0.f;
    };
    const ScreenInsets& i = safeArea_;
    return {clamp(i.left, screen_.width), clamp(i.right, screen_.width),
            clamp(i.top, screen_.height), clamp(i.bottom, screen_.height)};
}

void World::applicationPaused(bool paused) {
    const DepthScope dispatching(hookDepth_);
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->onApplicationPause(*this, paused);
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->live_) c->onApplicationPause(paused);
}

void World::applicationQuitting() {
    const DepthScope dispatching(hookDepth_);
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->live_) c->onApplicationQuit();
}

// ---------------------------------------------------------------- objects and lifecycle

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    auto o = std::make_shared<SceneObject>(*this, std::move(name));
    SceneObject& ref = *o;
    structureChanged();
    if (parent) {
        parent->children_.push_back(std::move(o));
        ref.parent_ = parent;
        ref.attached_ = parent->attached_;
        // The object has no components yet, so no wake is needed. attached_ is copied from the
        // parent, so a child of a tree outside the scene stays outside too.
        ref.refreshActiveInScene(parent->activeInScene_);
    } else {
        attachRoot(std::move(o));
    }
    return ref;
}

void World::attachRoot(std::shared_ptr<SceneObject> o) {
    SceneObject& ref = *o;
    structureChanged();
    roots_.push_back(std::move(o));
    ref.parent_ = nullptr;
    ref.transformChanged();
    ref.attached_ = true;
    // While the count is up, objectBecameActive returns at once, so activity is settled through
    // the whole tree before the first hook runs. If a caller holds the count as well, as
    // applyPendingScene does, waking is left to that caller.
    ++lifecycleSuspended_;
    ref.refreshActiveInScene(true);
    --lifecycleSuspended_;
    if (lifecycleSuspended_ == 0) wake(ref);
}

std::vector<std::shared_ptr<SceneObject>>& World::rootList() const {
    if (rootHoles_) {
        std::erase(roots_, nullptr);
        rootHoles_ = false;
        // Erasing shifts the roots, so the remembered position no longer means anything.
        rootAfterHole_ = 0;
    }
    return roots_;
}

// Takes a root out without shifting those behind it, leaving a null slot that rootList removes
// later. With roots A, B, C, D, taking A sets rootAfterHole_ to 1, and B is then found at the
// first probe. Removing many roots in order thus costs one pass, not one per root. Gives null when
// the object is not a root.
std::shared_ptr<SceneObject> World::takeRoot(const SceneObject& o) {
    const auto is = [&](size_t i) { return roots_[i].get() == &o; };
    const size_t n = roots_.size();
    size_t at = n;
    if (n > 0 && is(n - 1)) {
        at = n - 1;  // the last: nothing to move
    } else {
        // From where the last one went, then from the start: a scene's roots go in order.
        for (size_t i = rootAfterHole_; i < n && at == n; ++i)
            if (is(i)) at = i;
        for (size_t i = 0; i < std::min(rootAfterHole_, n) && at == n; ++i)
            if (is(i)) at = i;
    }
    if (at == n) return nullptr;
    std::shared_ptr<SceneObject> self = std::move(roots_[at]);
    if (at + 1 == n) {
        roots_.pop_back();
    } else {
        rootHoles_ = true;
        rootAfterHole_ = at + 1;
    }
    return self;
}

void World::registerComponent(Component& c) {
    // The component remembers its slot in each list, so teardown can blank it without a search.
    // Classes that leave onUpdate or onLateUpdate to Component stay out of those lists.
    c.worldIndex_ = components_.size();
    components_.push_back(&c);
    if (c.info_->updates()) {
        c.updateIndex_ = static_cast<uint32_t>(updaters_.size());
        updaters_.push_back(&c);
    }
    if (c.info_->lateUpdates()) {
        c.lateUpdateIndex_ = static_cast<uint32_t>(lateUpdaters_.size());
        lateUpdaters_.push_back(&c);
    }
    ++componentsVersion_;
}

void World::wake(SceneObject& o) {
    // Asked again at every level, since a hook run higher up may have deactivated this part of the
    // tree. Parents wake before their children.
    if (!o.activeInScene_) return;
    objectBecameActive(o);
    for (size_t i = 0; i < o.children_.size(); ++i)
        wake(*o.children_[i]);
}

void World::objectBecameActive(SceneObject& o) {
    if (lifecycleSuspended_ > 0) return;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.created_) {
            c.created_ = true;
            c.onCreated();
        }
        // Read after onCreated, which may have disabled the component or deactivated its object.
        if (c.enabled_ && !c.live_ && o.activeInScene_) {
            // Set before onEnabled: if that hook disables its own component,
            // componentEnabledChanged sees it live and runs onDisabled.
            c.live_ = true;
            if (!c.started_) unstarted_ = true;
            c.onEnabled();
        }
    }
}

void World::objectBecameInactive(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.live_) {
            c.live_ = false;
            c.onDisabled();
        }
        // Outside the live_ test on purpose: a disabled component keeps its routines, and they
        // must end here as well.
        scheduler_.dropOwner(c);  // routines and timed calls alike
    }
}

void World::componentEnabledChanged(Component& c) {
    SceneObject& o = c.object();
    // Nothing is lost by returning: enabled_ keeps the new setting, and objectBecameActive reads
    // it when the object wakes.
    if (!o.activeInScene_ || lifecycleSuspended_ > 0) return;
    if (c.enabled_ && !c.live_) {
        if (!c.created_) {
            c.created_ = true;
            c.onCreated();
        }
        c.live_ = true;
        if (!c.started_) unstarted_ = true;
        c.onEnabled();
    } else if (!c.enabled_ && c.live_) {
        // The scheduler is not told, so routines and timed calls outlast a mere disabling.
        c.live_ = false;
        c.onDisabled();
    }
}

void World::requestDestroy(SceneObject& o) {
    if (o.destroyPending_) return;
    o.destroyPending_ = true;
    pendingDestroy_.push_back(o.weak_from_this());
}

void World::destroyNow(SceneObject& o) {
    // Holds the object until its teardown is over, as unlinking may have given up the scene's own
    // reference.
    std::shared_ptr<SceneObject> keep = o.detach();
    if (!keep) keep = o.shared_from_this();
    teardown(*keep);
}

void World::teardown(SceneObject& o) {
    structureChanged();
    // Children go first, so their hooks still find the parent's components in place.
    for (size_t i = 0; i < o.children_.size(); ++i)
        teardown(*o.children_[i]);
    for (auto& cp : o.components_) {
        Component& c = *cp;
        if (c.live_) {
            c.live_ = false;
            c.onDisabled();
        }
        // Only components that had onCreated get onDestroyed. dropOwner follows the hooks, so that
        // work they start is dropped too.
        if (c.created_) c.onDestroyed();
        scheduler_.dropOwner(c);
        // The slot must still point to this component. One that was never registered, or was
        // already removed, leaves the lists alone.
        if (c.worldIndex_ < components_.size() && components_[c.worldIndex_] == &c) {
            components_[c.worldIndex_] = nullptr;
            if (c.updateIndex_ != Component::kNoStep) updaters_[c.updateIndex_] = nullptr;
            if (c.lateUpdateIndex_ != Component::kNoStep)
                lateUpdaters_[c.lateUpdateIndex_] = nullptr;
            componentsDestroyed_ = true;
            ++componentsVersion_;
        }
    }
    o.attached_ = false;
    o.activeInScene_ = false;
}

// Keeps the remaining order, and so the order of updates, then renumbers: in A, null, C the index
// of C goes from 2 to 1. Without that, teardown would look in the wrong slot.
void World::compactComponents() {
    if (!componentsDestroyed_) return;
    componentsDestroyed_ = false;
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i)
        components_[i]->worldIndex_ = i;
    std::erase(updaters_, nullptr);
    for (size_t i = 0; i < updaters_.size(); ++i)
        updaters_[i]->updateIndex_ = static_cast<uint32_t>(i);
    std::erase(lateUpdaters_, nullptr);
    for (size_t i = 0; i < lateUpdaters_.size(); ++i)
        lateUpdaters_[i]->lateUpdateIndex_ = static_cast<uint32_t>(i);
}

// ---------------------------------------------------------------- scenes and templates

bool World::loadScene(std::string_view name, std::string* error) {
    std::string e;
    // Loading the file now lets the caller hear of a failure while the current scene carries on. A
    // later request before the load step replaces the name.
    if (!resources_.load(Resources::sceneFile(name), e)) {
        log_.error("Scene '" + std::string(name) + "' can't be loaded: " + e);
        if (error) *error = e;
        return false;
    }
    pendingScene_ = std::string(name);
    return true;
}

bool World::loadSceneNow(std::string_view name, std::string* error) {
    if (runningGameCode()) {
        log_.error("loadSceneNow('" + std::string(name) +
                   "') was called from game code, which the load would destroy while it runs; "
                   "the scene loads at the next scene-load step instead");
        // Success here means only that the load is queued.
        return loadScene(name, error);
    }
    if (!loadScene(name, error)) return false;
    return applyPendingScene(error);
}

bool World::applyPendingScene(std::string* error) {
    if (!pendingScene_) return true;
    const std::string name = std::move(*pendingScene_);
    // Cleared before building, so a broken scene is not tried again every frame, and a loadScene
    // made by a hook below stays queued for the next load step.
    pendingScene_.reset();

    SceneBuilder builder(*this);
    std::vector<std::shared_ptr<SceneObject>> built;
    std::vector<std::string> errors;
    // The new scene is built in full before the old one is touched, so a failure leaves the
    // running scene as it was.
    if (!builder.buildScene(name, built, errors)) {
        for (const auto& e : errors)
            log_.error(e);
        log_.error("Scene '" + name + "' was not loaded");
        if (error) *error = errors.empty() ? "the scene could not be built" : errors.front();
        return false;
    }
    // Everything not marked to survive goes.
    std::vector<SceneObject*> doomed;
    for (const auto& r : rootList())
        if (!r->keepAcrossScenes_) doomed.push_back(r.get());
    // A separate list, because destroying takes objects out of the root list just walked.
    for (SceneObject* o : doomed)
        destroyNow(*o);

    sceneName_ = name;
    // Every new root is attached before any wakes, so an onCreated hook can already look up
    // objects under the other roots.
    ++lifecycleSuspended_;
    std::vector<SceneObject*> added;
    for (auto& o : built) {
        added.push_back(o.get());
        attachRoot(std::move(o));
    }
    --lifecycleSuspended_;
    for (SceneObject* o : added)
        wake(*o);
    // Reaches live components of surviving objects as well as the new ones, after the new ones
    // have woken.
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->live_) c->onSceneLoaded(sceneName_);
    return true;
}

SceneObject* World::instantiate(std::string_view resourcePath, SceneObject* parent,
                                std::string* error) {
    SceneBuilder builder(*this);
    std::vector<std::string> errors;
    std::shared_ptr<SceneObject> root = builder.buildTemplate(resourcePath, errors);
    if (!root) {
        for (const auto& e : errors)
            log_.error(e);
        if (error) *error = errors.empty() ? "template could not be built" : errors.front();
        return nullptr;
    }
    SceneObject& ref = *root;
    structureChanged();
    if (parent) {
        parent->children_.push_back(std::move(root));
        ref.parent_ = parent;
        ref.attached_ = parent->attached_;
        // Same order as in attachRoot: settle activity through the template's tree first, then run
        // its hooks.
        ++lifecycleSuspended_;
        ref.refreshActiveInScene(parent->activeInScene_);
        --lifecycleSuspended_;
        if (lifecycleSuspended_ == 0) wake(ref);
    } else {
        attachRoot(std::move(root));
    }
    return &ref;
}

// ---------------------------------------------------------------- lookups

namespace {

// Whether the object's name and its parents' names end with `parts`; with `fromRoot` the first
// part must name a root.
bool endsWithPath(const SceneObject& o, const std::vector<std::string_view>& parts, bool fromRoot) {
    const SceneObject* at = &o;
    // Compares from the last part upwards. For Canvas/Menus, the object must be called Menus and
    // its parent Canvas. The climb stops at the first part, so the test after the loop asks
    // whether that object is a root.
    for (size_t i = parts.size(); i-- > 0;) {
        if (!at || at->name() != parts[i]) return false;
        if (i > 0) at = at->parent();
    }
    return !fromRoot || at->parent() == nullptr;
}

template <class Pred>
SceneObject* firstActiveIn(SceneObject& o, const Pred& pred) {
    // An inactive object hides everything below it. The search is depth first, a parent before its
    // children and children in order.
    if (!o.activeInScene()) return nullptr;
    if (pred(o)) return &o;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (SceneObject* hit = firstActiveIn(*o.child(i), pred)) return hit;
    return nullptr;
}

template <class Pred>
SceneObject* firstActive(const std::vector<std::shared_ptr<SceneObject>>& roots, const Pred& pred) {
    for (size_t i = 0; i < roots.size(); ++i)
        if (SceneObject* hit = firstActiveIn(*roots[i], pred)) return hit;
    return nullptr;
}

void visitAll(SceneObject& o, const std::function<void(SceneObject&)>& visit) {
    visit(o);
    for (size_t i = 0; i < o.childCount(); ++i)
        visitAll(*o.child(i), visit);
}

}  // namespace

SceneObject* World::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const bool fromRoot = path.front() == '/';
    if (fromRoot) path.remove_prefix(1);
    const auto parts = splitPath(path);
    return firstActive(rootList(),
                       [&](const SceneObject& o) { return endsWithPath(o, parts, fromRoot); });
}

SceneObject* World::findIncludingInactive(std::string_view path) const {
    const bool fromRoot = !path.empty() && path.front() == '/';
    if (fromRoot) path.remove_prefix(1);
    if (path.empty()) return nullptr;
    const auto parts = splitPath(path);
    SceneObject* found = nullptr;
    forEachObject([&](SceneObject& o) {
        // forEachObject cannot stop early, so the test on found keeps the first match in scene
        // order.
        if (!found && endsWithPath(o, parts, fromRoot)) found = &o;
    });
    return found;
}

SceneObject* World::findByName(std::string_view name) const {
    return firstActive(rootList(), [&](const SceneObject& o) { return o.name() == name; });
}

SceneObject* World::findWithTag(std::string_view tag) const {
    return firstActive(rootList(), [&](const SceneObject& o) { return o.tag() == tag; });
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    forEachObject([&](SceneObject& o) {
        if (o.activeInScene() && o.tag() == tag) out.push_back(&o);
    });
    return out;
}

uint64_t World::placeOf(const SceneObject& o) const {
    // One walk numbers the whole scene from 1, parents before children, and serves every call
    // until structureVersion_ moves. An object outside the scene is not visited and keeps its
    // earlier number, 0 if it never had one.
    if (placesNumbered_ != structureVersion_) {
        uint64_t place = 0;
        forEachObject([&](SceneObject& each) { each.place_ = ++place; });
        placesNumbered_ = structureVersion_;
    }
    return o.place_;
}

void World::forEachObject(const std::function<void(SceneObject&)>& visit) const {
    // A visit may take a root out (a hole) or put one in: the loop reads the list as it is.
    const auto& roots = rootList();
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i]) visitAll(*roots[i], visit);
}

// ---------------------------------------------------------------- messages

int World::sendMessage(SceneObject& target, std::string_view name, const Value& arg) {
    if (!target.activeInScene()) return 0;
    const DepthScope dispatching(hookDepth_);
    int receivers = 0;
    for (size_t i = 0; i < target.components_.size(); ++i) {
        Component& c = *target.components_[i];
        const ClassInfo::Message* m = c.info_->message(name);
        if (!m) continue;
        // Counted even when the argument turns out to be of the wrong type, which only logs a
        // warning. live_ is not asked, so disabled components receive messages too.
        ++receivers;
        if (!m->call(c, arg))
            log_.warning("Message '" + std::string(name) + "' to '" + target.path() + "' expects " +
                         m->argType + ", got " + valueTypeName(arg));
    }
    return receivers;
}

}  // namespace tn
