/*
 * Turns a JSON document into an AnimatorController and keeps one finished controller per resource
 * path in the world. loadAnimatorController answers from the cache when it can; otherwise it loads
 * the document, has Parser check and convert it through parseAnimatorController, and stores the
 * result only on success. Parser works from the outside in, and parameters and state names are
 * collected before the transitions that refer to them, because those references are stored as
 * indices. The first fault ends the parse: fail() writes the message and the false it returns is
 * passed up through every caller.
 */
#include "engine/anim/animator_controller.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/bind_context.h"
#include "engine/core/field_codec.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/core/world_system.h"
#include "engine/render/picture_library.h"

namespace tn {

namespace {

using nlohmann::json;

// Used in both directions: track() reads a property from its name, and animPropertyName() turns it
// back into text for error messages. An enumerator left out here could not be named in data and
// would print as "?".
constexpr EnumName<AnimProperty> kPropertyNames[] = {
    {"position", AnimProperty::Position}, {"rotation", AnimProperty::Rotation},
    {"scale", AnimProperty::Scale},       {"alpha", AnimProperty::Alpha},
    {"color", AnimProperty::Color},       {"picture", AnimProperty::Picture},
    {"active", AnimProperty::Active}};

// Parsed controllers, kept by the world for the whole run.
class ControllerLibrary : public WorldSystem {
public:
    // std::less<> lets find() take a string_view without building a std::string first. Only
    // controllers that parsed completely are stored, so a path that failed is tried again on the
    // next call.
    std::map<std::string, AnimatorControllerRef, std::less<>> cache;
};

// Recursive reader with one method per kind of item. It holds only references to the world and the
// caller's error string, so it must not outlive the call it is made for. Each method returns true
// on success, or false once a message has been written.
class Parser {
public:
    Parser(World& world, std::string& error) : world_(world), error_(error) {}

    // Expects a freshly made controller: parameters and layers are appended, never cleared, and a
    // failure leaves in it whatever was read up to that point.
    bool controller(const json& doc, AnimatorController& out) {
        if (!doc.is_object() || !doc.contains("controller"))
            return fail("", "expected {\"controller\": {...}}");
        const json& j = doc["controller"];
        if (!j.is_object()) return fail("", "'controller' must be an object");
        // "comment" is let through and then ignored here, in layers and in states; tracks, events
        // and transitions refuse it.
        if (!onlyKeys(j, "", {"parameters", "layers", "comment"})) return false;
        // Must run before the layers, since parameterRef() searches the list filled here. The
        // order of the two keys in the file makes no difference.
        if (j.contains("parameters") && !parameters(j["parameters"], out)) return false;
        if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
            return fail("", "'layers' must be an array of at least one layer");
        for (size_t i = 0; i < j["layers"].size(); ++i) {
            AnimLayer layer;
            if (!readLayer(j["layers"][i], i, out, layer)) return false;
            out.layers.push_back(std::move(layer));
        }
        return true;
    }

private:
    // Returns false in every case so that callers can report and leave in one statement. With
    // where "layer 'Base'" and what "expected an object" the message becomes "layer 'Base':
    // expected an object"; an empty where gives the message alone.
    bool fail(const std::string& where, const std::string& what) {
        error_ = where.empty() ? what : where + ": " + what;
        return false;
    }

    // Expects an object, which callers establish first; items() on an array would yield the
    // indices "0", "1" and so on as keys. Refusing unknown keys turns a misspelt optional key into
    // an error instead of a silently used default.
    bool onlyKeys(const json& j, const std::string& where,
                  std::initializer_list<std::string_view> allowed) {
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (const std::string_view a : allowed)
                known = known || key == a;
            if (!known) return fail(where, "unknown key '" + key + "'");
        }
        return true;
    }

    bool parameters(const json& j, AnimatorController& out) {
        if (!j.is_object())
            return fail("", "'parameters' must be an object of name: \"trigger\" or \"bool\"");
        // nlohmann::json keeps object keys sorted, so parameter indices follow the names and not
        // the order in the file: "tOpen" written before "bLit" still gives bLit index 0 and tOpen
        // index 1.
        for (const auto& [name, kind] : j.items()) {
            AnimParameter p;
            p.name = name;
            if (kind.is_boolean()) {
                p.kind = AnimParameterKind::Bool;
                p.initial = kind.get<bool>();
            } else if (kind == "bool") {
                p.kind = AnimParameterKind::Bool;
            } else if (kind != "trigger") {
                return fail("parameter '" + name + "'",
                            "expected \"trigger\", \"bool\", true or false");
            }
            out.parameters.push_back(std::move(p));
        }
        return true;
    }

    // Reads the states in two passes and only then the default and any-state entries, which need
    // the full list of names. The controller is passed for its parameters alone.
    bool readLayer(const json& j, size_t index, const AnimatorController& c, AnimLayer& layer) {
        // Errors name the layer by index until its name is known, and by name from then on.
        std::string where = "layer " + std::to_string(index);
        if (!j.is_object()) return fail(where, "expected an object");
        if (j.contains("name")) {
            if (!j["name"].is_string()) return fail(where, "'name' must be a string");
            layer.name = j["name"].get<std::string>();
            where = "layer '" + layer.name + "'";
        }
        if (!onlyKeys(j, where, {"name", "default", "anyState", "states", "comment"})) return false;
        if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
            return fail(where, "'states' must be an array of at least one state");
        // Names first, so transitions may lead to states further down.
        for (size_t i = 0; i < j["states"].size(); ++i) {
            const json& s = j["states"][i];
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
                s["name"].get<std::string>().empty())
                return fail(where + ": state " + std::to_string(i), "needs a 'name'");
            AnimState st;
            st.name = s["name"].get<std::string>();
            // The new state is not in the list yet, so any match is an earlier state with the same
            // name. Unique names are what make a lookup by name unambiguous.
            if (layer.stateIndex(st.name) >= 0)
                return fail(where, "two states are named '" + st.name + "'");
            layer.states.push_back(std::move(st));
        }
        // The first pass added exactly one state per array element, so index i means the same
        // state in both lists. No state may be added during this loop, because readState() holds a
        // reference into the vector.
        for (size_t i = 0; i < layer.states.size(); ++i)
            if (!readState(j["states"][i], where + ": state '" + layer.states[i].name + "'", c,
                           layer, layer.states[i]))
                return false;
        if (j.contains("default")) {
            const json& d = j["default"];
            // A value that is not a string and a name that matches no state both end as -1 and
            // share one error. Without the key, defaultState stays 0, the first state.
            layer.defaultState = d.is_string() ? layer.stateIndex(d.get<std::string>()) : -1;
            if (layer.defaultState < 0) return fail(where, "'default' must name one of its states");
        }
        if (j.contains("anyState") &&
            !transitions(j["anyState"], where + ": anyState", c, layer, true, layer.anyState))
            return false;
        return true;
    }

    // Fills in a state whose name is already set. The length has to be read before tracks and
    // events, whose times are checked against it.
    bool readState(const json& j, const std::string& where, const AnimatorController& c,
                   const AnimLayer& layer, AnimState& st) {
        if (!onlyKeys(j, where,
                      {"name", "length", "loop", "tracks", "events", "transitions", "comment"}))
            return false;
        if (j.contains("length")) {
            // The comparison is made after conversion to float, so a positive number too small for
            // a float, such as 1e-50, becomes 0 and is refused.
            if (!j["length"].is_number() || !(j["length"].get<float>() > 0.f))
                return fail(where, "'length' must be a number of seconds above 0");
            st.length = j["length"].get<float>();
        }
        if (j.contains("loop")) {
            if (!j["loop"].is_boolean()) return fail(where, "'loop' must be true or false");
            st.loop = j["loop"].get<bool>();
        }
        if (j.contains("tracks")) {
            if (!j["tracks"].is_array()) return fail(where, "'tracks' must be an array");
            for (size_t i = 0; i < j["tracks"].size(); ++i) {
                AnimTrack t;
                if (!track(j["tracks"][i], where + ": track " + std::to_string(i), st.length, t))
                    return false;
                st.tracks.push_back(std::move(t));
            }
        }
        if (j.contains("events")) {
            if (!j["events"].is_array()) return fail(where, "'events' must be an array");
            for (size_t i = 0; i < j["events"].size(); ++i) {
                AnimEvent e;
                if (!event(j["events"][i], where + ": event " + std::to_string(i), st.length, e))
                    return false;
                st.events.push_back(std::move(e));
            }
        }
        if (j.contains("transitions") &&
            !transitions(j["transitions"], where, c, layer, false, st.transitions))
            return false;
        return true;
    }

    // Takes where by value because the property name is added to it once known, so later messages
    // read like "track 0 (scale): key 1".
    bool track(const json& j, std::string where, float length, AnimTrack& t) {
        if (!j.is_object()) return fail(where, "expected an object");
        if (!onlyKeys(j, where, {"target", "property", "keys"})) return false;
        std::string wrong;
        // A missing property is passed on as a null value, so it goes through the same check and
        // message as a wrong one.
        if (!readEnumName(j.contains("property") ? j["property"] : json(), t.property, wrong))
            return fail(where, "'property': " + wrong);
        where += " (" + std::string(animPropertyName(t.property)) + ")";
        if (j.contains("target")) {
            if (!j["target"].is_string()) return fail(where, "'target' must be a child path");
            t.target = j["target"].get<std::string>();
            // "." and an empty target both mean the animator's own object; storing one form leaves
            // later code a single case to test.
            if (t.target == ".") t.target.clear();
        }
        if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
            return fail(where, "'keys' must be an array of [time, value] pairs");
        for (size_t i = 0; i < j["keys"].size(); ++i) {
            const json& kj = j["keys"][i];
            const std::string at = where + ": key " + std::to_string(i);
            if (!kj.is_array() || kj.size() != 2 || !kj[0].is_number())
                return fail(at, "expected [time, value]");
            AnimKey k;
            k.time = kj[0].get<float>();
            // Both ends are allowed. With a length of 0.3, keys at 0 and 0.3 pass and one at 0.31
            // fails; the end compares equal because both numbers were rounded to float in the same
            // way.
            if (k.time < 0.f || k.time > length)
                return fail(at, "time " + number(k.time) + " lies outside the state's 0.." +
                                    number(length) + " seconds");
            // Only going backwards is an error. Two keys at 0.5 are accepted, so code that blends
            // between neighbours can meet a span of zero seconds.
            if (!t.keys.empty() && k.time < t.keys.back().time)
                return fail(at, "keys must be in time order");
            std::string e;
            if (!keyValue(t.property, kj[1], k, e)) return fail(at, e);
            t.keys.push_back(std::move(k));
        }
        return true;
    }

    // Converts one key's value into the slots of k.value, or into k.picture, as the property
    // requires. The message left in e says only what was expected; track() puts the layer, state,
    // track and key in front of it.
    bool keyValue(AnimProperty p, const json& v, AnimKey& k, std::string& e) {
        size_t n = 0;
        switch (p) {
            case AnimProperty::Position:
                if (!readFloatArray(v, k.value, 2, 3, n))
                    return e = "expected [x, y] or [x, y, z], got " + std::string(jsonKindName(v)),
                           false;
                return true;
            case AnimProperty::Scale:
                // Set before the array is read, so that a scale of two numbers leaves z at 1.
                // Scale multiplies, and the key's default of 0 would flatten the target. A single
                // number 2 gives 2, 2, 1.
                k.value[2] = 1.f;
                if (v.is_number()) {
                    k.value[0] = k.value[1] = v.get<float>();
                    return true;
                }
                if (!readFloatArray(v, k.value, 2, 3, n))
                    return e = "expected a number, [x, y] or [x, y, z], got " +
                               std::string(jsonKindName(v)),
                           false;
                return true;
            case AnimProperty::Rotation:
            case AnimProperty::Alpha:
                if (!v.is_number())
                    return e = "expected a number, got " + std::string(jsonKindName(v)), false;
                k.value[0] = v.get<float>();
                return true;
            case AnimProperty::Active:
                if (!v.is_boolean())
                    return e = "expected true or false, got " + std::string(jsonKindName(v)), false;
                // Stored as 1 or 0 so that activation shares the float slots with the other
                // properties.
                k.value[0] = v.get<bool>() ? 1.f : 0.f;
                return true;
            case AnimProperty::Color: {
                // The colour codec takes a bind context, so one is made here from the world;
                // tracks then accept the same colour forms as component fields.
                BindContext ctx(world_, "");
                Color c;
                if (!FieldCodec<Color>::read(v, c, ctx, e)) return false;
                k.value[0] = c.r, k.value[1] = c.g, k.value[2] = c.b, k.value[3] = c.a;
                return true;
            }
            case AnimProperty::Picture:
                // null is a valid key meaning no picture, and k.picture is already empty. A path
                // that yields no picture fails the whole parse.
                if (v.is_null()) return true;
                if (!v.is_string())
                    return e = "expected a picture path or null, got " +
                               std::string(jsonKindName(v)),
                           false;
                k.picture = loadPicture(world_, v.get<std::string>(), e);
                return k.picture != nullptr;
        }
        // Every enumerator returns inside the switch, so this is reached only by a value outside
        // the enum.
        return false;
    }

    // Reads one timed message. Like keys, an event may lie exactly at 0 or at the state's length,
    // but events need not be in time order.
    bool event(const json& j, const std::string& where, float length, AnimEvent& e) {
        if (!j.is_object()) return fail(where, "expected an object");
        if (!onlyKeys(j, where, {"time", "method", "argument"})) return false;
        if (!j.contains("time") || !j["time"].is_number())
            return fail(where, "'time' must be a number of seconds");
        e.time = j["time"].get<float>();
        if (e.time < 0.f || e.time > length)
            return fail(where, "time " + number(e.time) + " lies outside the state's 0.." +
                                   number(length) + " seconds");
        if (!j.contains("method") || !j["method"].is_string() ||
            j["method"].get<std::string>().empty())
            return fail(where, "'method' must name a method");
        e.method = j["method"].get<std::string>();
        // Without the key, e.argument keeps its default-constructed value.
        if (!j.contains("argument")) return true;
        const json& a = j["argument"];
        // Integers must be tested first, because is_number() is true for them as well. The
        // spelling in the file decides the type: 3 is stored as an int32_t, 3.0 as a float.
        if (a.is_number_integer()) {
            const int64_t v = a.get<int64_t>();
            if (v < INT32_MIN || v > INT32_MAX) return fail(where, "'argument' is out of range");
            e.argument = static_cast<int32_t>(v);
        } else if (a.is_number()) {
            e.argument = a.get<float>();
        } else if (a.is_string()) {
            e.argument = a.get<std::string>();
        } else if (a.is_boolean()) {
            e.argument = a.get<bool>();
        } else {
            return fail(where, "'argument' must be an integer, number, string or boolean");
        }
        return true;
    }

    // Serves both a state's own transitions and the layer's any-state list; fromAny marks the
    // latter, where atEnd is refused. Names become indices here, so states and parameters must
    // keep their order afterwards.
    bool transitions(const json& j, const std::string& where, const AnimatorController& c,
                     const AnimLayer& layer, bool fromAny, std::vector<AnimTransition>& out) {
        if (!j.is_array()) return fail(where, "transitions must be an array");
        for (size_t i = 0; i < j.size(); ++i) {
            const json& tj = j[i];
            const std::string at = where + ": transition " + std::to_string(i);
            if (!tj.is_object()) return fail(at, "expected an object");
            if (!onlyKeys(tj, at, {"to", "trigger", "bool", "value", "atEnd"})) return false;
            AnimTransition t;
            if (!tj.contains("to") || !tj["to"].is_string() ||
                (t.to = layer.stateIndex(tj["to"].get<std::string>())) < 0)
                return fail(at, "'to' must name a state of the layer");
            if (tj.contains("trigger") &&
                !parameterRef(tj["trigger"], c, AnimParameterKind::Trigger, at, t.trigger))
                return false;
            if (tj.contains("bool") &&
                !parameterRef(tj["bool"], c, AnimParameterKind::Bool, at, t.boolParam))
                return false;
            // Checked after "bool", because boolParam shows whether there is a parameter for the
            // value to apply to. A "value" without "bool" is an error even when a trigger is
            // given.
            if (tj.contains("value")) {
                if (!tj["value"].is_boolean() || t.boolParam < 0)
                    return fail(at, "'value' is true or false and goes with 'bool'");
                t.boolValue = tj["value"].get<bool>();
            }
            if (tj.contains("atEnd")) {
                if (!tj["atEnd"].is_boolean()) return fail(at, "'atEnd' must be true or false");
                t.atEnd = tj["atEnd"].get<bool>();
                if (t.atEnd && fromAny)
                    return fail(at, "'atEnd' belongs to a state's own transitions");
            }
            // "atEnd": false does not count as a condition, so a transition holding only "to" and
            // that is refused.
            if (t.trigger < 0 && t.boolParam < 0 && !t.atEnd)
                return fail(at, "needs a condition: 'trigger', 'bool' or 'atEnd'");
            out.push_back(t);
        }
        return true;
    }

    // Resolves a parameter name to its index and insists on the kind, so a bool cannot be used
    // under "trigger" or the reverse. The index may already be in out when the kind is wrong, but
    // the caller then drops the whole transition.
    bool parameterRef(const json& j, const AnimatorController& c, AnimParameterKind kind,
                      const std::string& where, int& out) {
        const char* const kindName = kind == AnimParameterKind::Trigger ? "trigger" : "bool";
        if (!j.is_string()) return fail(where, std::string("'") + kindName + "' must be a name");
        const std::string name = j.get<std::string>();
        out = c.parameterIndex(name);
        if (out < 0 || c.parameters[out].kind != kind)
            return fail(where, "'" + name + "' is not a " + kindName + " parameter");
        return true;
    }

    // %g drops trailing zeros, so messages show 0.3 where std::to_string would give 0.300000.
    static std::string number(float v) {
        char buf[32];
        snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
        return buf;
    }

    World& world_;
    std::string& error_;
};

}  // namespace

// The pointer is never read; its type alone selects this overload for AnimProperty.
EnumNames<AnimProperty> enumNames(const AnimProperty*) {
    return {"track property", kPropertyNames};
}

// Never returns null, which matters because track() builds a std::string straight from the result.
const char* animPropertyName(AnimProperty p) {
    const char* name = enumNames(&p).name(p);
    return name ? name : "?";
}

// An exact, case-sensitive search. The parser relies on -1 both to spot unknown names and to
// confirm that a new name is still free.
int AnimLayer::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// The error string is written only when the result is false.
bool parseAnimatorController(World& world, const nlohmann::json& doc, AnimatorController& out,
                             std::string& error) {
    return Parser(world, error).controller(doc, out);
}

// The cache is searched first, so a path already loaded skips both the path check and the resource
// lookup. On failure nothing is cached and null is returned.
AnimatorControllerRef loadAnimatorController(World& world, std::string_view resourcePath,
                                             std::string& error) {
    ControllerLibrary* library = world.system<ControllerLibrary>();
    // The library is added on first use, so a world that loads no controllers never holds one.
    if (!library) library = &world.addSystem<ControllerLibrary>();
    if (const auto it = library->cache.find(resourcePath); it != library->cache.end())
        return it->second;
    // Has to come before the path is turned into a file name and loaded.
    if (!Resources::isSafePath(resourcePath)) {
        error = "bad controller path '" + std::string(resourcePath) + "'";
        return nullptr;
    }
    const std::string file = Resources::resourceFile(resourcePath);
    const nlohmann::json* doc = world.resources().load(file, error);
    if (!doc) return nullptr;
    // Built through a non-const pointer, then shared as const, so animators holding the same
    // controller cannot change it for each other.
    auto controller = std::make_shared<AnimatorController>();
    controller->path = std::string(resourcePath);
    // The parser's message does not know the file, so it is collected separately and the file name
    // is put in front of it.
    std::string why;
    if (!parseAnimatorController(world, *doc, *controller, why)) {
        error = file + ": " + why;
        return nullptr;
    }
    library->cache.emplace(std::string(resourcePath), controller);
    return controller;
}

}  // namespace tn
