#include "tools/scenario/scenario_runner.h"

#include <cstdio>

#include "engine/input/input_system.h"
#include "engine/physics/physics_layers.h"
#include "host/frame_stepper.h"

namespace tn::scenario {

namespace {

std::string vec(Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%g, %g, %g)", v.x, v.y, v.z);
    return buf;
}

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

Runner::Runner(FrameStepper& backend, Output print)
    : backend_(backend),
      input_(backend),
      print_(std::move(print)),
      logCursor_(backend.world().log().total()) {}

bool Runner::runText(std::string_view text, Failure& failure) {
    std::vector<Command> commands;
    return parseScript(text, commands, failure) && run(commands, failure);
}

bool Runner::run(const std::vector<Command>& commands, Failure& failure) {
    for (const Command& c : commands) {
        std::string error;
        if (!step(c, error)) {
            failure = {c.line, error};
            return false;
        }
    }
    return true;
}

bool Runner::aim(const Target& t, Vec2& out, std::string& error) const {
    if (!t.isObject) {
        out = t.point;
        return true;
    }
    const World& world = backend_.world();
    const SceneObject* o = world.find(t.path);
    if (!o) {
        error = world.findIncludingInactive(t.path)
                    ? "'" + t.path + "' is inactive: nothing to touch"
                    : "no object at '" + t.path + "'";
        return false;
    }
    out = input_.screenPositionOf(*o);
    return true;
}

bool Runner::step(const Command& c, std::string& error) {
    World& world = backend_.world();
    Vec2 a, b;
    switch (c.kind) {
        case CommandKind::Load:
            if (!world.loadScene(c.text, &error)) return false;
            backend_.stepFrames(1);  // the load happens early in that frame
            return true;
        case CommandKind::WaitSeconds:
            backend_.stepSeconds(c.seconds);
            return true;
        case CommandKind::WaitFrames:
            backend_.stepFrames(c.frames);
            return true;
        case CommandKind::Tap:
            if (!aim(c.from, a, error)) return false;
            input_.tap(a);
            return true;
        case CommandKind::Press:
            if (input_.pressed()) return error = "the pointer is already pressed", false;
            if (!aim(c.from, a, error)) return false;
            input_.press(a);
            return true;
        case CommandKind::Move:
            if (!aim(c.from, a, error)) return false;
            input_.move(a);
            return true;
        case CommandKind::Release:
            if (!input_.pressed()) return error = "release without a press", false;
            input_.release();
            return true;
        case CommandKind::Cancel:
            if (!input_.pressed()) return error = "cancel without a press", false;
            input_.cancel();
            return true;
        case CommandKind::Drag:
            if (input_.pressed()) return error = "drag while the pointer is pressed", false;
            // Both ends first: the dragged object moves under the pointer.
            if (!aim(c.from, a, error) || !aim(c.to, b, error)) return false;
            input_.drag(a, b, c.frames);
            return true;
        case CommandKind::Back:
            input_.back();
            return true;
        case CommandKind::ExpectLog:
            if (!expectLog(c.text, error)) return false;
            lastExpectLine_ = c.line;
            return true;
        case CommandKind::ExpectActive:
            if (world.find(c.text)) return true;
            error = world.findIncludingInactive(c.text)
                        ? "expected '" + c.text + "' active; it is inactive"
                        : "expected '" + c.text + "' active; no object there";
            return false;
        case CommandKind::ExpectInactive: {
            const SceneObject* o = world.findIncludingInactive(c.text);
            if (o && !world.find(c.text)) return true;
            error = o ? "expected '" + c.text + "' inactive; it is active"
                      : "expected '" + c.text + "' inactive; no object there";
            return false;
        }
        case CommandKind::Print:
            print_(describe(c.text, world.findIncludingInactive(c.text)));
            return true;
        case CommandKind::Seed:
            world.random().seed(c.seed);
            return true;
        case CommandKind::Pause:
            backend_.host().pause();
            input_.forget();  // the host cancelled the pointer
            return true;
        case CommandKind::Resume:
            backend_.host().resume();
            return true;
        case CommandKind::Screenshot:
            if (!screenshot_) return error = "this build cannot take screenshots", false;
            if (backend_.renderList().width <= 0)
                return error = "no frame has been drawn yet (wait a frame first)", false;
            if (!screenshot_(backend_.renderList(), c.text, error)) return false;
            print_("screenshot " + c.text);
            return true;
    }
    return error = "unknown command", false;
}

bool Runner::expectLog(const std::string& text, std::string& error) {
    const Log& log = backend_.world().log();
    const size_t first = log.total() - log.lines().size();  // running number of lines()[0]
    const size_t from = logCursor_ > first ? logCursor_ : first;
    for (size_t n = from; n < log.total(); ++n)
        if (log.lines()[n - first].text == text) {
            logCursor_ = n + 1;
            return true;
        }
    error = "expected the log line \"" + text + "\" since " +
            (lastExpectLine_ ? "the match on line " + std::to_string(lastExpectLine_)
                             : std::string("the start")) +
            "; ";
    const size_t count = log.total() - from;
    if (count == 0) return error += "nothing was logged", false;
    error += "the last lines were:";
    const size_t shown = count < 5 ? count : 5;
    for (size_t n = log.total() - shown; n < log.total(); ++n)
        error += "\n    \"" + log.lines()[n - first].text + "\"";
    return false;
}

std::string Runner::describe(const std::string& path, const SceneObject* o) const {
    if (!o) return path + ": no object";
    std::string s = path + ": active=" + (o->activeInScene() ? "yes" : "no");
    if (o->activeFlag() != o->activeInScene()) s += " (its own flag on, a parent is inactive)";
    const Vec3 p = o->position();
    const Vec3 sc = o->worldScale();
    s += " position=" + vec(p) + " rotation=" + num(o->rotation()) + " scale=" + vec(sc);
    if (o->activeInScene()) {
        const Vec2 at = input_.screenPositionOf(*o);
        s += " screen=(" + num(at.x) + ", " + num(at.y) + ")";
    }
    s += " layer=" + PhysicsLayers::of(backend_.world()).name(o->layer());
    if (!o->tag().empty()) s += " tag=" + o->tag();
    s += " children=" + std::to_string(o->childCount());
    s += " components=[";
    bool firstComponent = true;
    for (const auto& c : o->components()) {
        s += (firstComponent ? "" : ", ") + c->classInfo().name();
        if (!c->enabled()) s += " (disabled)";
        firstComponent = false;
    }
    return s + "]";
}

}  // namespace tn::scenario
