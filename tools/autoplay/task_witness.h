#pragma once
// Hears every finished task the way the room scene controller does: a component beside it on
// the main camera's object that also answers "TaskCompleted". It tells which item reported
// (the one standing where the report says, that has not reported yet and, when several stand
// there, the one whose task has just ended) and notes a report that no item could have made, or
// one from an item that had reported before.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/content/item_action_type.h"

namespace tn {
class World;
}

namespace tn::autoplay {

class TaskWitness : public Component {
public:
    struct Report {
        std::string item;  // the reporting item's object name ("" when none was found)
        uint64_t itemId = 0;
        ItemActionType action = ItemActionType::none;
        Vec3 position;
    };

    static void describe(ClassBuilder<TaskWitness>& c);
    // Registers the class with the world (once) and puts a witness on the main camera's object
    // unless one is there; null without a main camera.
    static TaskWitness* attach(World& world);

    void TaskCompleted(Vec3 itemPos);

    const std::vector<Report>& reports() const { return reports_; }
    // What was wrong with a report, in the order heard.
    const std::vector<std::string>& faults() const { return faults_; }
    // Called at each report, after it was recorded.
    std::function<void(const Report&)> onReport;

private:
    std::vector<Report> reports_;
    std::set<uint64_t> reported_;
    std::vector<std::string> faults_;
};

}  // namespace tn::autoplay
