#pragma once
// An animation state machine read from data, shared by every animator that names it.
// Resource file "resources/<path>.json":
//   {"controller": {
//     "parameters": {"tOpen": "trigger", "bPointerIn": "bool", "bLit": true},
//     "layers": [{
//       "name": "Base", "default": "Closed",
//       "anyState": [<transition>, ...],
//       "states": [{
//         "name": "Opening", "length": 0.3, "loop": false,
//         "tracks": [{"target": "AnimationHolder", "property": "scale",
//                     "keys": [[0, 0.6], [0.3, 1]]}],
//         "events": [{"time": 0.3, "method": "MenuOpened", "argument": 1}],
//         "transitions": [{"to": "Open", "atEnd": true}]}]}]}}
//
// parameters: name -> "trigger", "bool" (starts false), or true / false (a bool starting so).
// layers: layer 0 first; later layers write over earlier ones. "default" names the state a
//   layer starts in (default: its first state). "anyState" transitions are tried from every
//   state, before the state's own.
// states: "name" unique in the layer; "length" seconds above 0 (default 1); "loop" (default
//   false): a looping state starts over at its end, a non-looping one holds its last pose.
// tracks: "target" a child path from the animator's object ("" or "." for the object itself;
//   default ""), "property" and "keys" [[time, value], ...] in time order within 0..length.
//   Values are interpolated linearly between keys and held before the first and after the last.
//   Transform tracks are relative to the pose the target had when the animator first bound it:
//     "position" [x, y] or [x, y, z]   added to the local position
//     "rotation" degrees               added to the local rotation
//     "scale"    n, [x, y] or [x, y, z] multiplies the local scale (n: x and y)
//   Drawn things (every component of the target that is tn::Tintable / tn::PictureHolder):
//     "alpha"    0..1: a canvas group's alpha when the target has one, else each tint's alpha
//     "color"    "#rrggbb[aa]" or [r, g, b(, a)]: each tint, alpha included
//     "picture"  a picture resource path or null (steps, no blending)
//   "active"   true / false (steps): the target's own activation
// events: "time" within 0..length, "method" a named message sent to the animator's object when
//   the state's clock passes that moment (a moment at 0 fires on entering, one at the length of
//   a non-looping state fires as it ends; looping states fire every cycle); optional "argument"
//   an integer, number, string or boolean.
// transitions: "to" a state of the same layer, and one or more conditions, all of which must
//   hold: "trigger" a trigger parameter (set; consumed when the transition is taken), "bool" a
//   bool parameter with "value" (default true), "atEnd": true (the state's clock reached its
//   length). An any-state transition on a bool does not restart the state it leads to; one on a
//   trigger does. A layer takes at most one transition per frame; the new state starts at 0.
// Any unknown key, missing or wrong value is an error naming the layer, the state and the item.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/enum_names.h"
#include "engine/core/value.h"
#include "engine/render/picture.h"

namespace tn {

class World;

enum class AnimParameterKind { Trigger, Bool };

struct AnimParameter {
    std::string name;
    AnimParameterKind kind = AnimParameterKind::Trigger;
    bool initial = false;
};

enum class AnimProperty { Position, Rotation, Scale, Alpha, Color, Picture, Active };

EnumNames<AnimProperty> enumNames(const AnimProperty*);
const char* animPropertyName(AnimProperty p);

struct AnimKey {
    float time = 0.f;
    float value[4] = {0.f, 0.f, 0.f, 0.f};  // x y z / degrees / alpha / r g b a / active (0, 1)
    PictureRef picture;
};

struct AnimTrack {
    std::string target;  // child path; empty for the animator's object
    AnimProperty property = AnimProperty::Position;
    std::vector<AnimKey> keys;
};

struct AnimEvent {
    float time = 0.f;
    std::string method;
    Value argument;
};

struct AnimTransition {
    int to = -1;         // state index in the layer
    int trigger = -1;    // parameter index, or -1
    int boolParam = -1;  // parameter index, or -1
    bool boolValue = true;
    bool atEnd = false;
};

struct AnimState {
    std::string name;
    float length = 1.f;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
    std::vector<AnimTransition> transitions;
};

struct AnimLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimState> states;
    std::vector<AnimTransition> anyState;

    int stateIndex(std::string_view name) const;  // -1 when absent
};

struct AnimatorController {
    std::string path;  // the resource path it was read from
    std::vector<AnimParameter> parameters;
    std::vector<AnimLayer> layers;

    int parameterIndex(std::string_view name) const;  // -1 when absent
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

// Reads a {"controller": {...}} document; pictures named by tracks are loaded through `world`.
// False with a message naming the layer, state and item at fault (not the file).
bool parseAnimatorController(World& world, const nlohmann::json& doc, AnimatorController& out,
                             std::string& error);

// The world's controller at the resource path ("Animations/Door"), read once and shared; null
// with a message naming the file on bad data.
AnimatorControllerRef loadAnimatorController(World& world, std::string_view resourcePath,
                                             std::string& error);

}  // namespace tn
