/*
 * Checks the scenes and assets that do not belong to a single room. checkSharedContent builds each
 * scene of sceneNeeds in a fresh world, looks for the objects it needs, lets the screens other
 * than Room run two frames and reports the errors logged. The built Room scene then also serves to
 * check the tool bays, the bin, the layers and the tool templates, so those checks depend on that
 * scene loading.
 */
#include "tools/content_check/shared_check.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/render/render_system.h"
#include "game/content/room_tools.h"
#include "game/room/cleaning_tool.h"
#include "tools/content_check/check_world.h"

namespace tn::content {

namespace {

// What the components of each scene look up by name at run time (designer fields are resolved,
// and checked, when the scene is built).
struct SceneNeeds {
    const char* scene;
    std::vector<std::string> objects;
};

// Both public functions read this list, so a scene added here is checked and named alike. Room
// buttons and tool bays are derived from kRoomCount and kToolBar: with a count of 3, the map would
// need ButtonPlayRoom1 to ButtonPlayRoom3.
std::vector<SceneNeeds> sceneNeeds() {
    std::vector<std::string> map = {"Canvas", "Canvas/BlockAll"};
    for (int room = 1; room <= kRoomCount; ++room)
        map.push_back("ButtonPlayRoom" + std::to_string(room));
    std::vector<std::string> room = {"TopLeftBorder"};
    for (const nest::ToolSlot& slot : nest::kToolBar)
        room.push_back(slot.bay);
    room.insert(room.end(), {"ActiveTool", "GLOW", "ForegroundBlockAll", "Canvas/BlockAll",
                             "Canvas/PopUps/PopUpMessage", "ImageBG/BG", "HelpImageBG/BG"});
    return {
        {"Intro", {}},
        {"Splash", {"ProgressBar"}},
        {"Home", {"Canvas", "Canvas/BlockAll", "Canvas/PopUps/PopUpRate"}},
        {"Map", map},
        {"Room", room},
    };
}

// Room 0 marks a problem of the shared content, as rooms count from 1. The key then names a scene,
// a settings file or a template path.
void add(std::vector<Problem>& problems, const std::string& key, const std::string& text) {
    problems.push_back({0, key, text});
}

void checkRoomScene(World& world, std::vector<Problem>& problems) {
    const std::string key = "scene Room";
    for (const nest::ToolSlot& slot : nest::kToolBar) {
        const std::string bay = slot.bay;
        const SceneObject* o = world.findIncludingInactive(bay);
        // A missing bay is passed over because it is among the needed objects of the scene and was
        // reported there. The search starts at the parent, since toolInactive is a sibling of the
        // bay, not its child.
        if (o && (!o->parent() || !o->parent()->findChild("toolInactive")))
            add(problems, key, "the tool bay \"" + bay + "\" has no \"toolInactive\" beside it");
    }
    const int trash = PhysicsLayers::of(world).index("Trash");
    bool bin = false;
    world.forEachObject([&](SceneObject& o) {
        if (o.layer() == trash && trash >= 0 && o.get<Collider2D>()) bin = true;
    });
    if (!bin) add(problems, key, "no collider on the physics layer \"Trash\" (the bin)");
}

void checkLayers(World& world, std::vector<Problem>& problems) {
    std::vector<std::string> layers = {"Trash"};
    for (int32_t toolNo = 1; toolNo <= nest::kToolSlots; ++toolNo)
        layers.push_back(nest::ToolLayer(toolNo));
    for (const std::string& layer : layers)
        if (PhysicsLayers::of(world).index(layer) < 0)
            add(problems, "settings/physics_layers.json", "no physics layer \"" + layer + "\"");
    const RenderSystem* render = world.system<RenderSystem>();
    // Without a render system there are no ranks to ask for, so each of these names is reported.
    for (const char* layer : {"Default", "MOVE", "HINT", "TOOL", "UI"})
        if (!render || render->sortingLayers().rank(layer) < 0)
            add(problems, "settings/sorting_layers.json",
                "no sorting layer \"" + std::string(layer) + "\"");
}

// The trigger a tool sets to wipe must be a trigger of its cleaning animation.
void checkCleanTrigger(const std::string& path, const CleaningTool& tool, const Animator& animator,
                       std::vector<Problem>& problems) {
    if (tool.cleanTrigger.empty()) {
        add(problems, path, "the tool template's CleaningTool has no cleanTrigger");
        return;
    }
    // A missing controller gives index -1, so the test below ends at index < 0 before it would
    // dereference the null pointer. A parameter of the right name but another kind fails too.
    const AnimatorController* controller = animator.controller.get();
    const int index = controller ? controller->parameterIndex(tool.cleanTrigger) : -1;
    if (index < 0 ||
        controller->parameters[static_cast<size_t>(index)].kind != AnimParameterKind::Trigger)
        add(problems, path,
            "the tool template's cleanTrigger \"" + tool.cleanTrigger +
                "\" is no trigger of its first child's animation" +
                (controller ? " \"" + controller->path + "\"" : std::string()));
}

void checkTools(World& world, std::vector<Problem>& problems) {
    for (const nest::ToolSlot& tool : nest::kToolBar) {
        const std::string path = tool.templatePath;
        std::string error;
        // The instance is made only to be read, so each one made must reach the destroy at the end
        // of the loop. A template that cannot be made skips just this tool.
        SceneObject* o = world.instantiate(path, nullptr, &error);
        if (!o) {
            add(problems, path,
                "no tool template \"" + path + "\"" + (error.empty() ? "" : ": " + error));
            continue;
        }
        const CleaningTool* ct = o->get<CleaningTool>();
        if (!ct)
            add(problems, path, "the tool template has no CleaningTool");
        else if (ct->toolType != tool.tool)
            add(problems, path,
                std::string("the tool template's toolType is ") + ToString(ct->toolType) +
                    ", not " + ToString(tool.tool));
        // The Animator is expected on the first child, not on the root; a template without
        // children yields null and gets the same message.
        const Animator* animator = o->childCount() > 0 ? o->child(0)->get<Animator>() : nullptr;
        if (!animator)
            add(problems, path,
                "the tool template's first child has no Animator (its cleaning animation)");
        else if (ct)
            checkCleanTrigger(path, *ct, *animator, problems);
        o->destroy();
    }
}

}  // namespace

std::vector<std::string> sharedSceneNames() {
    std::vector<std::string> names;
    for (const SceneNeeds& needs : sceneNeeds())
        names.push_back(needs.scene);
    return names;
}

void checkSharedContent(const CheckOptions& options, std::vector<Problem>& problems) {
    for (const SceneNeeds& needs : sceneNeeds()) {
        // A world per scene keeps the objects and the log of one scene out of the next. A scene
        // that cannot be built costs only its own checks.
        const std::unique_ptr<HeadlessBackend> backend = makeCheckWorld(options);
        World& world = backend->world();
        const std::string key = std::string("scene ") + needs.scene;
        const size_t from = world.log().total();
        std::string error;
        if (!world.loadSceneNow(needs.scene, &error)) {
            add(problems, key, "the scene cannot be built: " + error);
            continue;
        }
        for (const std::string& path : needs.objects)
            if (!world.findIncludingInactive(path))
                add(problems, key, "no object \"" + path + "\", which the game looks up");
        // Rooms are built (and checked) one by one; the other screens run a moment.
        const bool room = std::string(needs.scene) == "Room";
        if (!room) backend->stepFrames(2);
        // Read before the tool checks, so that what instantiating the tool templates logs is not
        // taken for an error of the scene.
        for (const std::string& line : errorsSince(world.log(), from))
            add(problems, key, "the game logged: " + line);
        if (room) {
            checkRoomScene(world, problems);
            checkLayers(world, problems);
            checkTools(world, problems);
        }
    }
}

}  // namespace tn::content
