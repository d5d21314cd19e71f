#pragma once
// Turns scene and template files into object trees with their components and field values.
//
// Scene file ("scenes/<Name>.json"):   {"objects": [ <object>, ... ]}
// Template file ("resources/<path>.json"): {"object": <object>}
// <object>: {"name": "Gate", "tag": "Exit", "layer": "Water", "active": false,
//            "position": [x, y, z], "rotation": degrees, "scale": [x, y, z] or a number,
//            "template": "Props/Lamp",                (start from a copy of a template)
//            "set": {"Lamp": {"brightness": 2}},      (field values for the copy's components)
//            "components": [{"type": "Lamp", "enabled": true, "<field>": <value>, ...}],
//            "children": [ <object>, ... ],
//            "edit": {"Body/Title": {"set": {"Text": {"text": "Help"}}},   (changes to children,
//                     "Body/Buttons": {"children": [ <object>, ... ]}}}   mostly of a template)
// An edit names a child by its path below the object (inactive children count) and takes every
// key of an object entry except "template": it renames, moves, (de)activates, adds components,
// sets fields, adds children and edits further down. Edits apply after the object's own
// "children", so they can reach those too.
// Every key is checked: an unknown key, component type or field, a value of the wrong type, or a
// reference that does not resolve is an error naming the file, the object and the field. So is a
// method that data names (a click, an animation event) and nothing receives (bound_methods.h).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/child_names.h"

namespace tn {

class World;
class SceneObject;
class BindContext;
class Component;

class SceneBuilder {
public:
    explicit SceneBuilder(World& world) : world_(world) {}

    bool buildScene(const std::string& sceneName, std::vector<std::shared_ptr<SceneObject>>& roots,
                    std::vector<std::string>& errors);
    // The template's root, not yet in the scene; null on errors.
    std::shared_ptr<SceneObject> buildTemplate(std::string_view resourcePath,
                                               std::vector<std::string>& errors);

private:
    // A scene file ({"objects": [...]}) or a template file ({"object": {...}}); nothing is kept
    // when anything is wrong.
    bool buildFile(const std::string& file, bool scene,
                   std::vector<std::shared_ptr<SceneObject>>& roots,
                   std::vector<std::string>& errors);
    std::shared_ptr<SceneObject> buildObject(const nlohmann::json& j, SceneObject* parent,
                                             BindContext& ctx, std::vector<std::string>& errors);
    // The keys of an object entry other than "template", onto an object that exists.
    void readEntry(const nlohmann::json& j, SceneObject& obj, BindContext& ctx,
                   std::vector<std::string>& errors);
    void readEdits(const nlohmann::json& edits, SceneObject& o, BindContext& ctx,
                   std::vector<std::string>& errors);
    void readComponents(const nlohmann::json& list, SceneObject& o, BindContext& ctx,
                        std::vector<std::string>& errors);
    void readOverrides(const nlohmann::json& set, SceneObject& o, BindContext& ctx,
                       std::vector<std::string>& errors);
    void readFields(const nlohmann::json& fields, Component& c, SceneObject& o, BindContext& ctx,
                    std::vector<std::string>& errors);
    void discard(std::vector<std::shared_ptr<SceneObject>>& roots);

    World& world_;
    int depth_ = 0;      // templates being built, one inside the other
    int nesting_ = 0;    // object entries being read, one inside the other
    int openFiles_ = 0;  // files being read, the outermost first
    size_t made_ = 0;    // objects the outermost build has made so far
    bool tooMany_ = false;
    ChildNames children_;
};

}  // namespace tn
