/*
 * Carries out parsed script commands one after another on a running game and stops at the first
 * that fails, with its script line and a message. Text goes through parseScript to run, which
 * hands each command to step; step passes it on to the scripted pointer, the frame stepper, the
 * host or one of the checks. The checks read the world as it stands and step no frames, so a
 * script has to wait for an effect before it expects it. The log cursor and the sound marks live
 * on between commands: a later expectation starts where the last matching one ended.
 */
#include "tools/scenario/scenario_runner.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_layers.h"
#include "engine/platform/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "host/frame_stepper.h"

namespace tn::scenario {

namespace {

// For messages: %g drops trailing zeros, so 1, 0.5, 0 reads "(1, 0.5, 0)".
std::string vec(Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%g, %g, %g)", v.x, v.y, v.z);
    return buf;
}

// Six significant digits: 0.1f reads 0.1 and 1234567 reads 1.23457e+06. It is meant for messages;
// sameValue compares the floats themselves.
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// A text in quotes for a message, its line breaks and other control characters spelt out.
std::string inQuotes(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        // Where char is signed, the bytes of a UTF-8 letter are negative and would pass the test
        // for c < 0x20; as unsigned they are copied through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '\n') {
            out += "\\n";
        } else if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7f) {
            // Four characters and the terminator: a tab becomes \x09.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// The type is spelt out with the value because sameValue tells a whole number 3 from a number 3,
// and a message with the digits alone would show both sides alike.
std::string describeValue(const PrefValue& v) {
    switch (v.type) {
        case PrefValue::Type::Int:
            return "the whole number " + std::to_string(v.i);
        case PrefValue::Type::Float:
            return "the number " + num(v.f);
        case PrefValue::Type::String:
            return "the text " + inQuotes(v.s);
    }
    return {};
}

// What the store holds under `key`, as a script would write it; nothing when it is absent.
std::optional<PrefValue> storedValue(const Preferences& prefs, const std::string& key) {
    // The store is asked type by type, and the first that knows the key decides the type of the
    // result. If a key were held under several types, the whole number would win, then the float.
    PrefValue v;
    if (prefs.hasInt(key)) {
        v.type = PrefValue::Type::Int;
        v.i = prefs.getInt(key);
    } else if (prefs.hasFloat(key)) {
        v.type = PrefValue::Type::Float;
        v.f = prefs.getFloat(key);
    } else if (prefs.hasString(key)) {
        v.type = PrefValue::Type::String;
        v.s = prefs.getString(key);
    } else {
        return std::nullopt;
    }
    return v;
}

// The types have to agree first: a stored whole number 3 does not match a float 3. Floats are
// compared exactly, which works for a script's 0.1 because the parser has narrowed it to the same
// float that 0.1f is.
bool sameValue(const PrefValue& a, const PrefValue& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
        case PrefValue::Type::Int:
            return a.i == b.i;
        case PrefValue::Type::Float:
            return a.f == b.f;
        case PrefValue::Type::String:
            return a.s == b.s;
    }
    return false;
}

// The sound manager's source of a role, by the names the sound manager's fields have.
AudioSource* sourceOf(const SoundManager& sound, std::string_view role) {
    // The names here and in soundRoles() have to agree: the parser accepts a role by that list,
    // and one missing from this table would end as "no source" when the script runs.
    const std::pair<const char*, const ComponentRef<AudioSource> SoundManager::*> roles[] = {
        {"buttonClick", &SoundManager::buttonClick},     {"menuMusic", &SoundManager::menuMusic},
        {"gameplayMusic", &SoundManager::gameplayMusic}, {"toolClick", &SoundManager::toolClick},
        {"taskCompleted", &SoundManager::taskCompleted}, {"error", &SoundManager::error},
        {"timeCountdown", &SoundManager::timeCountdown}, {"popup", &SoundManager::popup},
    };
    for (const auto& [name, field] : roles)
        if (role == name) return (sound.*field).get();
    return nullptr;
}

}  // namespace

// The log cursor starts at the log's running total, so expect-log does not match lines from before
// the script. A role that has no source yet gets no mark here; soundSource makes one at zero when
// the role is first asked for, so every play of a source that arrives later counts.
Runner::Runner(FrameStepper& backend, Output print)
    : backend_(backend),
      input_(backend),
      print_(std::move(print)),
      logCursor_(backend.world().log().total()) {
    // What was heard before the script started does not count.
    if (const SoundManager* sound = SoundManager::Instance())
        for (const std::string& role : soundRoles())
            if (const AudioSource* source = sourceOf(*sound, role))
                soundMarks_[role] = {source->object().id(), source->heardPlays(), 0,
                                     backend.world().clock().frameCount};
}

// The whole text is parsed before the first command runs, so a spelling mistake on the last line
// is reported with the game still untouched.
bool Runner::runText(std::string_view text, Failure& failure) {
    std::vector<Command> commands;
    return parseScript(text, commands, failure) && run(commands, failure);
}

// What the commands before the failing one did to the game stays done. The cursor and the marks
// stay as well, so a second run on the same Runner goes on from them.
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

// Turns a target into the screen point to touch. An object is looked up at the moment of the
// command, so its place is the one it has after the frames stepped so far; it has to be active,
// and the second lookup serves to tell an inactive object from a wrong path.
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

// Runs one command. On false, error holds the message that run pairs with the command's line; the
// form `return error = "...", false` assigns the text and then yields false.
bool Runner::step(const Command& c, std::string& error) {
    World& world = backend_.world();
    Vec2 a, b;
    switch (c.kind) {
        case CommandKind::Load:
            return load(c.text, error);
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
            // The pointer's state is tested before the target, so commands in the wrong order are
            // reported as such even when the object is missing too.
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
            // What lies at an object is carried there; a point is a finger's path.
            if (c.from.isObject)
                input_.carry(a, b, c.frames);
            else
                input_.drag(a, b, c.frames);
            return true;
        case CommandKind::Back:
            input_.back();
            return true;
        case CommandKind::ExpectLog:
            // The line is kept on a match alone; a later failure names it as the place from which
            // it searched.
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
            // A path with no object fails here as it does in expect-active, so a misspelt path
            // cannot pass for an inactive object.
            const SceneObject* o = world.findIncludingInactive(c.text);
            if (o && !world.find(c.text)) return true;
            error = o ? "expected '" + c.text + "' inactive; it is active"
                      : "expected '" + c.text + "' inactive; no object there";
            return false;
        }
        case CommandKind::Print:
            // A missing object is no failure here: describe takes the null and prints "no object".
            print_(describe(c.text, world.findIncludingInactive(c.text)));
            return true;
        case CommandKind::Seed:
            world.random().seed(c.seed);
            return true;
        case CommandKind::Screen:
            // Size and ratio are set together. After "screen 2745x1236 3", a plain "screen
            // 1280x720" goes back to a ratio of 1.
            backend_.host().resize({c.width, c.height});
            backend_.host().setPixelsPerCssPixel(c.pixelRatio);
            return true;
        case CommandKind::Pointer:
            input_.setKind(c.touch ? PointerKind::Touch : PointerKind::Mouse);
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
            // The picture is made from the render list of the last frame; no frame is stepped for
            // it. A width of 0 stands for a list that no frame has filled yet.
            if (backend_.renderList().width <= 0)
                return error = "no frame has been drawn yet (wait a frame first)", false;
            if (!screenshot_(backend_.renderList(), c.text, error)) return false;
            print_("screenshot " + c.text);
            return true;
        case CommandKind::ExpectScene:
            // The name alone is not enough: while a load is pending it is still that of the scene
            // about to be left, and the check would pass one frame too early.
            if (world.sceneName() == c.text && !world.sceneLoadPending()) return true;
            error = "expected the scene '" + c.text + "'; it is '" + world.sceneName() + "'" +
                    (world.sceneLoadPending() ? " (a load is still pending: wait a frame)" : "");
            return false;
        case CommandKind::ExpectText:
            return expectText(c, error);
        case CommandKind::ExpectEnabled:
        case CommandKind::ExpectDisabled:
            return expectButton(c, c.kind == CommandKind::ExpectEnabled, error);
        case CommandKind::SetPref: {
            Preferences& prefs = backend_.host().preferences();
            // The way the value was written picks the setter: 3 is stored as an int, 0.5 as a
            // float, a quoted text as a string. expect-pref asks for the same type again.
            switch (c.pref.type) {
                case PrefValue::Type::Int:
                    prefs.setInt(c.text, c.pref.i);
                    break;
                case PrefValue::Type::Float:
                    prefs.setFloat(c.text, c.pref.f);
                    break;
                case PrefValue::Type::String:
                    prefs.setString(c.text, c.pref.s);
                    break;
            }
            return true;
        }
        case CommandKind::ExpectPref:
            return expectPref(c, error);
        case CommandKind::SetDate:
            if (backend_.setLocalDate(c.date)) return true;
            return error = "this game's date is the system's: it cannot be set", false;
        case CommandKind::ExpectSound:
            return expectSound(c, error);
        case CommandKind::ExpectSilent:
            return expectSilent(c, error);
    }
    // The switch has no default, and each case returns; this is reached by a kind without a case
    // of its own.
    return error = "unknown command", false;
}

// Asks for the scene and steps the one frame in which it is built, so the next command already
// finds its objects. Each successful load therefore costs the script a frame, which InputRecorder
// counts as the first. A request that is refused fails before any frame, with the world's own
// message.
bool Runner::load(const std::string& scene, std::string& error) {
    World& world = backend_.world();
    if (!world.loadScene(scene, &error)) return false;
    // Taken after the request and before the frame, so the failure message quotes just the errors
    // of that frame. The expect-log cursor is left alone: a script can still expect lines logged
    // during the load.
    const size_t mark = world.log().total();
    backend_.stepFrames(1);  // the load happens early in that frame
    if (world.sceneName() == scene && !world.sceneLoadPending()) return true;
    error = "the scene '" + scene + "' could not be built";
    // The errors are joined behind one colon, as in "could not be built: first; second".
    std::string reasons;
    for (const LogLine& l : world.log().since(mark))
        if (l.level == LogLevel::Error) reasons += (reasons.empty() ? ": " : "; ") + l.text;
    error += reasons.empty() ? " (nothing was logged)" : reasons;
    return false;
}

// Compares the full text exactly, with its case, spaces and line breaks; a part of it does not
// match. The object has to be active, since an inactive one shows nothing.
bool Runner::expectText(const Command& c, std::string& error) const {
    const World& world = backend_.world();
    const SceneObject* o = world.find(c.text);
    if (!o) {
        error = world.findIncludingInactive(c.text)
                    ? "'" + c.text + "' is inactive: it shows nothing"
                    : "no object at '" + c.text + "'";
        return false;
    }
    const Text* text = o->get<Text>();
    if (!text) return error = "'" + c.text + "' has no text", false;
    // A text may be split into several runs. They are joined before comparing, so "Score: " and
    // "12" match the script's "Score: 12".
    std::string shown;
    for (const TextRun& run : text->runs())
        shown += run.text;
    if (shown == c.shown) return true;
    error =
        "expected '" + c.text + "' to show " + inQuotes(c.shown) + "; it shows " + inQuotes(shown);
    return false;
}

// Asks whether a touch would get through to the button, not just whether its flags are on.
// "Disabled" is the exact opposite, so an inactive or covered button satisfies it, but a missing
// object or one without a button fails both commands.
bool Runner::expectButton(const Command& c, bool enabled, std::string& error) const {
    const SceneObject* o = backend_.world().findIncludingInactive(c.text);
    if (!o) return error = "no object at '" + c.text + "'", false;
    const Button* button = o->get<Button>();
    if (!button) return error = "'" + c.text + "' has no button", false;
    const bool switchedOn = o->activeInScene() && button->isInteractable();
    // What a finger on it touches: the button itself, or something of its own, unless a
    // blocker or another element lies over it.
    const SceneObject* onTop = nullptr;
    bool reached = false;
    if (switchedOn) {
        // The hit test is the input system's own, at the point a tap on the object would use.
        // Without an input system onTop stays null and the button counts as not reached.
        InputSystem* input = backend_.world().system<InputSystem>();
        onTop = input ? input->hitAt(input->screenPositionOf(*o)) : nullptr;
        // Walks up from what was hit: a label inside the button leads to the button through its
        // parents and counts as the button, while a panel beside it climbs to the root without
        // meeting it.
        for (const SceneObject* p = onTop; p && !reached; p = p->parent())
            reached = p == o;
    }
    const bool pressable = switchedOn && reached;
    if (pressable == enabled) return true;
    if (enabled) {
        // The order matters, as each reason takes the ones before it as ruled out. Once the button
        // is active, enabled and interactable, a false isInteractable() is put down to a canvas
        // group. The last two are reached when all the switches are on, and only then has onTop
        // been looked up.
        const std::string why = !o->activeInScene()     ? "it is inactive"
                                : !button->enabled()    ? "its button is switched off"
                                : !button->interactable ? "it is not interactable"
                                : !button->isInteractable()
                                    ? "a canvas group above it is not interactable"
                                : onTop ? "'" + onTop->path() + "' lies over it and takes the touch"
                                        : "a touch at its place reaches nothing";
        error = "expected '" + c.text + "' enabled; " + why;
    } else {
        error = "expected '" + c.text + "' disabled; it can be pressed";
    }
    return false;
}

// A key that is absent or held under another type fails; the message names the type on both sides.
bool Runner::expectPref(const Command& c, std::string& error) const {
    const auto stored = storedValue(backend_.host().preferences(), c.text);
    if (stored && sameValue(*stored, c.pref)) return true;
    error = "expected the preference \"" + c.text + "\" to be " + describeValue(c.pref) + "; " +
            (stored ? "it is " + describeValue(*stored) : std::string("it is not stored"));
    return false;
}

// Both sound checks call this first, because it brings the mark up to date that they then read
// under the same role. The source is looked up anew each time, as another one may have taken its
// place since the last check.
const AudioSource* Runner::soundSource(const Command& c, std::string& error) {
    SoundManager* sound = SoundManager::Instance();
    const AudioSource* source = sound ? sourceOf(*sound, c.text) : nullptr;
    if (!source) {
        error = sound ? "the sound manager has no source for '" + c.text + "'"
                      : "no sound manager is loaded";
        return nullptr;
    }
    SoundMark& mark = soundMarks_[c.text];
    // A new source counts its plays from its own beginning. With 5 heard on the old one, a first
    // play on the new would give 1 > 5 and be missed; with heard back at 0 it is found. Line and
    // frame are kept, so messages still name the last match.
    if (mark.sourceId != source->object().id())
        mark = {source->object().id(), 0, mark.line, mark.frame};
    return source;
}

std::string Runner::sinceMark(const SoundMark& mark) const {
    return mark.line ? "its match on line " + std::to_string(mark.line) : std::string("the start");
}

// One match uses up all the plays so far: with 2 marked and 5 heard it passes and marks 5, and a
// second expect-sound right after it fails until the sound plays again.
bool Runner::expectSound(const Command& c, std::string& error) {
    const AudioSource* source = soundSource(c, error);
    if (!source) return false;
    SoundMark& mark = soundMarks_[c.text];
    if (source->heardPlays() > mark.heard) {
        mark = {mark.sourceId, source->heardPlays(), c.line, backend_.world().clock().frameCount};
        return true;
    }
    error = "expected the sound '" + c.text + "' since " + sinceMark(mark) + "; it was not heard";
    return false;
}

bool Runner::expectSilent(const Command& c, std::string& error) {
    const AudioSource* source = soundSource(c, error);
    if (!source) return false;
    SoundMark& mark = soundMarks_[c.text];
    const uint64_t now = backend_.world().clock().frameCount;
    const bool newPlay = source->heardPlays() > mark.heard;
    // Catches a long sound that an earlier expect-sound has already matched, such as music: it has
    // no new play but is still heard in the current frame. Before the first frame both numbers can
    // be 0, which is no sign of a sound.
    const bool soundingNow = now > 0 && source->lastHeardFrame() == now;
    if (!newPlay && !soundingNow) {
        // A silence that holds moves the mark too, so the next check of the role reports "since"
        // this line.
        mark = {mark.sourceId, source->heardPlays(), c.line, now};
        return true;
    }
    error = "expected no sound '" + c.text + "' since " + sinceMark(mark) + "; " +
            (newPlay ? "it was heard" : "it is sounding now");
    return false;
}

// Looks for a line equal to the whole text, from the cursor on. A match puts the cursor right
// behind it, passing over the lines in between, so expectations have to come in the order of the
// log. A failure leaves the cursor where it was.
bool Runner::expectLog(const std::string& text, std::string& error) {
    const Log& log = backend_.world().log();
    const size_t first = log.total() - log.lines().size();  // running number of lines()[0]
    // A cursor at 150 would point to lines already dropped; the search then starts at 200, as a
    // smaller n would make n - first wrap around.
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
    // Since shown is at most count, the lines quoted are among those searched: 3 new lines give
    // all 3, 12 give the last 5.
    const size_t shown = count < 5 ? count : 5;
    for (size_t n = log.total() - shown; n < log.total(); ++n)
        error += "\n    \"" + log.lines()[n - first].text + "\"";
    return false;
}

std::string Runner::describe(const std::string& path, const SceneObject* o) const {
    if (!o) return path + ": no object";
    std::string s = path + ": active=" + (o->activeInScene() ? "yes" : "no");
    // The two differ when the object's own flag is on below an inactive parent, and activating the
    // object itself would change nothing.
    if (o->activeFlag() != o->activeInScene()) s += " (its own flag on, a parent is inactive)";
    const Vec3 p = o->position();
    const Vec3 sc = o->worldScale();
    s += " position=" + vec(p) + " rotation=" + num(o->rotation()) + " scale=" + vec(sc);
    // This is the point a tap on the object would use; aim refuses inactive objects, so none is
    // printed for them.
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
