/*
 * Turns parsed JSON into object trees. Scenes and templates both pass through buildFile, which
 * builds each object entry, finishes the bindings and hands back either a complete tree or none.
 * buildObject makes a plain object or a copy of a template, which leads back into buildFile, and
 * readEntry then lays the entry's keys over it in a fixed order; readEdits uses readEntry again on
 * objects that already exist. Errors are gathered as text and reading mostly goes on, so one build
 * can report many. The counters in the builder span all of this recursion.
 */
#include "engine/core/scene_builder.h"

#include <nlohmann/json.hpp>

#include "engine/core/bound_methods.h"
#include "engine/core/child_names.h"
#include "engine/core/field_codec.h"
#include "engine/core/path_index.h"
#include "engine/core/world.h"

namespace tn {

namespace {

// Counts templates only, not the scene around them: sixteen may be open one inside the other, and
// the seventeenth is refused.
constexpr int kMaxTemplateDepth = 16;
// Deeper nesting of objects (children, edits, templates) than this is refused before it can
// exhaust the stack; the rooms nest a dozen levels at most.
constexpr int kMaxNesting = 100;
// The objects one build may make, its templates' included: a template that includes itself
// several times over grows as a power of the copies, and is refused here instead of filling
// the memory. The largest room makes a few thousand.
constexpr size_t kMaxObjectsPerBuild = 50000;

std::string objectWhere(const SceneObject& o) {
    return "object '" + o.path() + "'";
}

// One number scales x and y only: 2 gives (2, 2, 1), and so does [2, 2]. A third array number sets
// z. On failure out is left untouched.
bool readScale(const nlohmann::json& j, Vec3& out) {
    if (j.is_number()) {
        const float s = j.get<float>();
        out = {s, s, 1.f};
        return true;
    }
    float v[3] = {1, 1, 1};
    size_t n = 0;
    if (!readFloatArray(j, v, 2, 3, n)) return false;
    out = {v[0], v[1], n == 3 ? v[2] : 1.f};
    return true;
}

}  // namespace

bool SceneBuilder::buildScene(const std::string& sceneName,
                              std::vector<std::shared_ptr<SceneObject>>& roots,
                              std::vector<std::string>& errors) {
    return buildFile(Resources::sceneFile(sceneName), true, roots, errors);
}

std::shared_ptr<SceneObject> SceneBuilder::buildTemplate(std::string_view resourcePath,
                                                         std::vector<std::string>& errors) {
    // Tested before the file is opened, so a template that contains itself ends in an error here
    // instead of recursing until the stack runs out.
    if (depth_ >= kMaxTemplateDepth) {
        errors.push_back("template '" + std::string(resourcePath) +
                         "': templates nest too deep (a template that contains itself?)");
        return nullptr;
    }
    std::vector<std::shared_ptr<SceneObject>> roots;
    ++depth_;
    const bool built = buildFile(Resources::resourceFile(resourcePath), false, roots, errors);
    --depth_;
    // A template file read without error has put exactly one root in the list, so front() has
    // something to return.
    return built ? roots.front() : nullptr;
}

bool SceneBuilder::buildFile(const std::string& file, bool scene,
                             std::vector<std::shared_ptr<SceneObject>>& roots,
                             std::vector<std::string>& errors) {
    // The outermost file checks the methods its whole tree names, once every template in it
    // has been made and edited.
    const bool outermost = openFiles_ == 0;
    // Only the outermost file resets the count. Templates opened further in add to the same total,
    // so the limit holds for the whole build and not for each file.
    if (outermost) {
        made_ = 0;
        tooMany_ = false;
    }
    // Closes the file on every way out, the early returns included. When the last one closes, the
    // remembered child names are dropped, so they never outlast the build they belong to.
    struct FileOpen {
        int& count;
        ChildNames& names;
        ~FileOpen() {
            if (--count == 0) names.clear();
        }
    } const open{++openFiles_, children_};
    // The caller's list may already hold messages, so success is judged by whether it grew, not by
    // whether it is empty.
    const size_t before = errors.size();
    const char* const key = scene ? "objects" : "object";
    std::string e;
    const nlohmann::json* doc = world_.resources().load(file, e);
    if (!doc) return errors.push_back(e), false;
    // end() stands both for a document that is no object and for a missing key, so the test below
    // covers the two cases before body is dereferenced.
    const auto body = doc->is_object() ? doc->find(key) : doc->end();
    if (body == doc->end() || !(scene ? body->is_array() : body->is_object())) {
        errors.push_back(
            file + (scene ? ": expected {\"objects\": [...]}" : ": expected {\"object\": {...}}"));
        return false;
    }
    // An unknown key fails the build, but only at the end: the objects are still read, so their
    // errors come out in the same run.
    for (const auto& [k, _] : doc->items())
        if (k != key) errors.push_back(file + ": unknown key '" + k + "'");

    BindContext ctx(world_, file);
    std::vector<SceneObject*> fileRoots;
    // A scene reaches its own roots and the objects that survive loads; a template any root.
    PathIndex paths(world_, fileRoots, scene);
    ctx.setResolver([&paths](std::string_view path, SceneObject& holder) {
        return paths.resolve(path, holder);
    });
    const auto build = [&](const nlohmann::json& oj) {
        if (auto o = buildObject(oj, nullptr, ctx, errors)) {
            fileRoots.push_back(o.get());
            roots.push_back(std::move(o));
        }
    };
    if (scene)
        for (const auto& oj : *body)
            build(oj);
    else
        build(*body);
    // Runs after the last object is built and before the errors are counted, so a failure it adds
    // still rejects the file.
    ctx.finish(errors);
    if (outermost && errors.size() == before) checkBoundMethods(roots, file, errors);
    // Compared a second time because the method check may have added errors of its own.
    if (errors.size() != before) {
        // One bad object rejects the whole file. This empties roots completely, so the list must
        // not come in with objects the caller wants to keep.
        discard(roots);
        return false;
    }
    return true;
}

// Null means that no object was made. Errors in the entry's own keys still return the object; the
// file is then rejected by the error count in buildFile. A template's copy arrives complete, and
// the entry is applied on top of it, so the entry's values win.
std::shared_ptr<SceneObject> SceneBuilder::buildObject(const nlohmann::json& j, SceneObject* parent,
                                                       BindContext& ctx,
                                                       std::vector<std::string>& errors) {
    // The object has no path of its own yet, so these messages name its parent.
    const auto parentWhere = [&] {
        return parent ? "object '" + parent->path() + "'" : std::string("the top level");
    };
    if (!j.is_object()) {
        errors.push_back(ctx.file() + ": " + parentWhere() + ": an object must be a JSON object");
        return nullptr;
    }
    if (tooMany_) return nullptr;  // said once, where the limit was reached
    // An entry that uses a template counts twice, once here and once for the root in the
    // template's file. So 25000 entries that each copy a one-object template just fit the limit of
    // 50000.
    if (++made_ > kMaxObjectsPerBuild) {
        tooMany_ = true;
        errors.push_back(ctx.file() + ": " + parentWhere() + ": more than " +
                         std::to_string(kMaxObjectsPerBuild) +
                         " objects in one build (a template that includes itself?)");
        return nullptr;
    }
    std::shared_ptr<SceneObject> o;
    if (j.contains("template")) {
        if (!j["template"].is_string()) {
            errors.push_back(ctx.file() + ": " + parentWhere() + ": 'template' must be a string");
            return nullptr;
        }
        const std::string path = j["template"].get<std::string>();
        // Kept apart from errors so that each message can be prefixed with the object that asked
        // for the template. With nested templates the prefixes add up to the full chain.
        std::vector<std::string> templateErrors;
        o = buildTemplate(path, templateErrors);
        if (!o) {
            // Said from the file being read: which of its objects wanted the template.
            const auto name = j.find("name");
            // Without a name in the entry, the last segment of the path serves: "Props/Lamp" gives
            // "Lamp". A path without a slash is used whole, since npos + 1 wraps to 0.
            const std::string own = name != j.end() && name->is_string()
                                        ? name->get<std::string>()
                                        : path.substr(path.find_last_of('/') + 1);
            const std::string who = "object '" + (parent ? parent->path() + "/" : "") + own + "'";
            for (const std::string& e : templateErrors)
                errors.push_back(ctx.file() + ": " + who + ": template '" + path + "': " + e);
            return nullptr;
        }
    } else {
        o = std::make_shared<SceneObject>(world_, "Object");
    }
    SceneObject& obj = *o;
    // Linked before the entry is read, so that messages about the object and its children show the
    // full path. From here on the parent shares ownership.
    if (parent) {
        obj.parent_ = parent;
        parent->children_.push_back(o);
        world_.structureChanged();
    }
    readEntry(j, obj, ctx, errors);
    return o;
}

// The order matters. The name comes first, then the plain keys, components, "set", children and
// "edit", so that "set" can reach components added by the same entry.
void SceneBuilder::readEntry(const nlohmann::json& j, SceneObject& obj, BindContext& ctx,
                             std::vector<std::string>& errors) {
    // Takes the level back on every return. The count is a member, so it runs on through children,
    // edits and templates alike.
    struct Nested {
        int& level;
        ~Nested() { --level; }
    } const nested{++nesting_};
    if (nesting_ > kMaxNesting) {
        errors.push_back(ctx.file() + ": " + objectWhere(obj) + ": objects nest deeper than " +
                         std::to_string(kMaxNesting) + " levels");
        return;
    }
    // Read ahead of the other keys so that later messages carry the new name. The name index is
    // told the old one, because edits look children up through it.
    if (j.contains("name")) {
        if (j["name"].is_string()) {
            const std::string was = obj.name();
            obj.setName(j["name"].get<std::string>());
            children_.renamed(obj, was);
        } else
            errors.push_back(ctx.file() + ": " + objectWhere(obj) + ": 'name' must be a string");
    }
    const auto where = [&] { return ctx.file() + ": " + objectWhere(obj); };
    for (const auto& [key, v] : j.items()) {
        // These keys are handled outside the loop. They have to be listed here, or they would be
        // reported as unknown.
        if (key == "name" || key == "template" || key == "components" || key == "children" ||
            key == "set" || key == "edit")
            continue;
        if (key == "tag") {
            if (v.is_string())
                obj.setTag(v.get<std::string>());
            else
                errors.push_back(where() + ": 'tag' must be a string");
        } else if (key == "active") {
            // Sets the flag directly rather than through setActive, so no activity pass runs over
            // a half-built tree.
            if (v.is_boolean())
                obj.activeFlag_ = v.get<bool>();
            else
                errors.push_back(where() + ": 'active' must be a boolean");
        } else if (key == "position") {
            // Starts from zeros and not from the object's present position, so a two-number
            // position does not keep the z of a template's copy.
            float p[3] = {0, 0, 0};
            size_t n = 0;
            if (readFloatArray(v, p, 2, 3, n))
                obj.setLocalPosition({p[0], p[1], p[2]});
            else
                errors.push_back(where() + ": 'position' must be [x, y] or [x, y, z]");
        } else if (key == "rotation") {
            if (v.is_number())
                obj.setLocalRotation(v.get<float>());
            else
                errors.push_back(where() + ": 'rotation' must be a number of degrees");
        } else if (key == "scale") {
            Vec3 s;
            if (readScale(v, s))
                obj.setLocalScale(s);
            else
                errors.push_back(where() + ": 'scale' must be a number, [x, y] or [x, y, z]");
        } else if (const auto* read = world_.types().objectKey(key)) {
            // Keys registered with the type table come with their own reader. It returns an empty
            // string on success, otherwise the words that follow the key in the message.
            const std::string complaint = (*read)(v, obj);
            if (!complaint.empty()) errors.push_back(where() + ": '" + key + "' " + complaint);
        } else {
            errors.push_back(where() + ": unknown key '" + key + "'");
        }
    }
    if (j.contains("components")) readComponents(j["components"], obj, ctx, errors);
    if (j.contains("set")) readOverrides(j["set"], obj, ctx, errors);
    if (j.contains("children")) {
        if (!j["children"].is_array()) {
            errors.push_back(where() + ": 'children' must be an array");
        } else {
            // The result can be ignored: a child that was made already hangs under obj, and one
            // that was not has left an error.
            for (const auto& cj : j["children"])
                buildObject(cj, &obj, ctx, errors);
        }
    }
    if (j.contains("edit")) readEdits(j["edit"], obj, ctx, errors);
}

void SceneBuilder::readEdits(const nlohmann::json& edits, SceneObject& o, BindContext& ctx,
                             std::vector<std::string>& errors) {
    const auto where = [&] { return ctx.file() + ": " + objectWhere(o); };
    if (!edits.is_object()) {
        errors.push_back(where() + ": 'edit' must map child paths to changes");
        return;
    }
    for (const auto& [path, change] : edits.items()) {
        // Looked up only when its turn comes, after the edits before it have been applied. An
        // empty path names no child and is refused like a missing one.
        SceneObject* child = path.empty() ? nullptr : children_.find(o, path);
        if (!child) {
            errors.push_back(where() + ": 'edit' names '" + path +
                             "', which the object does not have");
            continue;
        }
        if (!change.is_object()) {
            errors.push_back(where() + ": 'edit' of '" + path + "' must be an object");
            continue;
        }
        // Has to be caught here, because readEntry skips "template" without a word and the key
        // would be silently ignored.
        if (change.contains("template")) {
            errors.push_back(ctx.file() + ": " + objectWhere(*child) +
                             ": an edit cannot replace the object by a template");
            continue;
        }
        readEntry(change, *child, ctx, errors);
    }
}

// Adds to what the object already has and replaces nothing: naming a type that a template's copy
// already carries gives it a second component of that type.
void SceneBuilder::readComponents(const nlohmann::json& list, SceneObject& o, BindContext& ctx,
                                  std::vector<std::string>& errors) {
    const auto where = [&] { return ctx.file() + ": " + objectWhere(o); };
    if (!list.is_array()) {
        errors.push_back(where() + ": 'components' must be an array");
        return;
    }
    for (const auto& cj : list) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            errors.push_back(where() + ": each component needs a \"type\"");
            continue;
        }
        const std::string type = cj["type"].get<std::string>();
        const ClassInfo* info = world_.types().find(type);
        // A class that is known but cannot be created gets the same message as an unknown one.
        if (!info || !info->canCreate()) {
            errors.push_back(where() + ": unknown component type '" + type + "'");
            continue;
        }
        std::unique_ptr<Component> made = info->create();
        // Set before addComponent, which looks the class up by its C++ type only when this is
        // still null.
        made->info_ = info;
        // The object owns the component from here on; c stays valid for reading the fields.
        Component* c = o.addComponent(std::move(made));
        readFields(cj, *c, o, ctx, errors);
    }
}

void SceneBuilder::readOverrides(const nlohmann::json& set, SceneObject& o, BindContext& ctx,
                                 std::vector<std::string>& errors) {
    const auto where = [&] { return ctx.file() + ": " + objectWhere(o); };
    if (!set.is_object()) {
        errors.push_back(where() + ": 'set' must map component types to field values");
        return;
    }
    for (const auto& [type, fields] : set.items()) {
        Component* target = nullptr;
        // Takes the first component whose own class name matches exactly. A second one of the same
        // type cannot be reached through "set", and a base class's name does not match.
        for (const auto& c : o.components())
            if (c->classInfo().name() == type) {
                target = c.get();
                break;
            }
        if (!target) {
            errors.push_back(where() + ": 'set' names component '" + type +
                             "', which the object does not have");
            continue;
        }
        if (!fields.is_object()) {
            errors.push_back(where() + ": 'set' of '" + type + "' must be an object of fields");
            continue;
        }
        readFields(fields, *target, o, ctx, errors);
    }
}

// Serves both new components and "set". Fields that the JSON leaves out keep the value they have.
void SceneBuilder::readFields(const nlohmann::json& cj, Component& c, SceneObject& o,
                              BindContext& ctx, std::vector<std::string>& errors) {
    const ClassInfo& info = c.classInfo();
    const std::string& type = info.name();
    for (const auto& [key, v] : cj.items()) {
        if (key == "type") continue;
        const BindContext::FieldPlace place{&o, type, key};
        // Sets the place itself, because the "enabled" branch needs the text before the place is
        // set for an ordinary field.
        const auto fieldWhere = [&] {
            ctx.setWhere(place);
            return ctx.where();
        };
        // Handled ahead of the class's field table, since it is the component's own flag and not a
        // registered field.
        if (key == "enabled") {
            if (v.is_boolean())
                c.enabled_ = v.get<bool>();
            else
                errors.push_back(ctx.file() + ": " + fieldWhere() + ": expected a boolean");
            continue;
        }
        const ClassInfo::Field* f = info.field(key);
        if (!f) {
            errors.push_back(ctx.file() + ": " + objectWhere(o) + ": component '" + type +
                             "' has no field '" + key + "'");
            continue;
        }
        ctx.setWhere(place);
        ctx.setHolder(&o);
        std::string e;
        if (!f->read(c, v, ctx, e)) errors.push_back(ctx.file() + ": " + fieldWhere() + ": " + e);
        ctx.setWhere({});  // the place names this loop's strings
    }
}

// Each root is torn down while the list still holds it; only then are the references dropped.
void SceneBuilder::discard(std::vector<std::shared_ptr<SceneObject>>& roots) {
    children_.clear();  // it may know the objects that go
    for (auto& r : roots)
        world_.teardown(*r);
    roots.clear();
}

}  // namespace tn
