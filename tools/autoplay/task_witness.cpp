#include "tools/autoplay/task_witness.h"

#include <cstdio>

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/room/item.h"

namespace tn::autoplay {

namespace {

// An item reports its own position (or its anchor's, which it stands on) at that moment.
constexpr float kSamePlace = 1e-3f;

bool isHintImage(const SceneObject& o) {
    return o.name().rfind("HLP_", 0) == 0;
}

// Whether the item can be the one reporting now: a placed, turned or swapped item has finished
// its task first; one thrown away or wiped off reports once its picture has faded out. An untidy
// thing that merely stands where another went into the bin has done neither.
bool finishing(const Item& item) {
    if (item.taskCompleted()) return true;
    const SpriteRenderer* r = item.object().get<SpriteRenderer>();
    return !r || r->color.a <= 0.f;
}

std::string nobodyAt(Vec3 at) {
    char text[96];
    std::snprintf(text, sizeof text, "a task was reported at (%.2f, %.2f) where no item stands",
                  static_cast<double>(at.x), static_cast<double>(at.y));
    return text;
}

}  // namespace

void TaskWitness::describe(ClassBuilder<TaskWitness>& c) {
    c.message("TaskCompleted", &TaskWitness::TaskCompleted);
}

TaskWitness* TaskWitness::attach(World& world) {
    if (!world.types().find(typeid(TaskWitness))) world.types().add<TaskWitness>("TaskWitness");
    SceneObject* camera = world.mainCameraObject();
    if (!camera) return nullptr;
    if (TaskWitness* w = camera->get<TaskWitness>()) return w;
    return camera->add<TaskWitness>();
}

void TaskWitness::TaskCompleted(Vec3 itemPos) {
    Report report;
    report.position = itemPos;
    // Of the items at the place: one whose task has just ended, else one that reported before
    // (a second report), else any other that has not reported yet.
    const Item* finished = nullptr;
    const Item* twice = nullptr;
    const Item* other = nullptr;
    for (const Item* item : world().findComponents<Item>()) {
        const SceneObject& o = item->object();
        if (isHintImage(o) || distance(o.position(), itemPos) > kSamePlace) continue;
        if (reported_.count(o.id()))
            twice = twice ? twice : item;
        else if (finishing(*item))
            finished = finished ? finished : item;
        else
            other = other ? other : item;
    }
    const Item* found = finished ? finished : twice ? nullptr : other;
    if (found) {
        report.item = found->object().name();
        report.itemId = found->object().id();
        report.action = found->itemActionType;
        reported_.insert(report.itemId);
    } else if (twice) {
        faults_.push_back("\"" + twice->object().name() + "\" reported its task a second time");
    } else {
        faults_.push_back(nobodyAt(itemPos));
    }
    reports_.push_back(report);
    if (onReport) onReport(reports_.back());
}

}  // namespace tn::autoplay
