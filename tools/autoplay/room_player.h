#pragma once
// Plays the room on the screen to its end the way a player would: it looks at the room's items
// (their actions, anchors, holders, the tools' state) and tidies one at a time by taps and
// drags through the host: dirt first with its tool, then the things that go somewhere, the
// holders (a drawer, a door) once what they wait for is inside. It never calls a handler.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "tools/autoplay/hand.h"

namespace tn {
class SceneObject;
class World;
}  // namespace tn
class CleaningTool;
class Item;

namespace tn::autoplay {

class TaskWitness;

struct RoomResult {
    int room = 0;
    int tasks = 0;        // the level's tasks
    int done = 0;         // finished when play ended
    int secondsLeft = 0;  // on the level's clock then
    std::string trouble;  // why play stopped before the end, or what went wrong on the way
    bool finished() const { return tasks > 0 && done == tasks && trouble.empty(); }
};

class RoomPlayer {
public:
    using Output = std::function<void(const std::string& line)>;
    // Called with "start" once play begins and with "tidy" just after the last task.
    using Moment = std::function<void(const std::string& moment)>;

    // With `byTaps` it never drags: a tap picks a thing or a tool up and a tap puts it down
    // (the tap-to-place option must be on).
    RoomPlayer(Hand& hand, Output output, Moment moment = {}, bool byTaps = false);

    // The scene "Room" has just loaded; returns once the room is done or cannot be.
    RoomResult play();
    // One gesture of play as the bot would make it now, without waiting for it to settle;
    // false when the room takes no input now or nothing can be done.
    bool moveOnce();

private:
    struct Choice {
        Item* item = nullptr;
        std::string why;  // empty: it can be done now
    };
    bool playable() const;
    Choice choose();
    std::string whyNot(Item& item) const;
    bool perform(Item& item);
    // Tap to place: picks up what is under `grab`, then taps where it should go.
    bool tapAndPlace(Vec2 grab, Vec3 target, const std::function<bool()>& inHand);
    // A point near `target` where a tap reaches the room's tap-to-place catcher, not a button.
    std::optional<Vec2> placePoint(Vec3 target) const;
    void settle(Item& item, uint64_t id);
    std::string stuckReport();
    void report(const std::string& item, const char* action);

    Hand& hand_;
    Output output_;
    Moment moment_;
    bool byTaps_ = false;
    TaskWitness* witness_ = nullptr;
    int room_ = 0;
    std::map<uint64_t, int> refusals_;  // item -> gestures the room refused
    std::set<uint64_t> given_up_;
};

std::string clockText(int seconds);  // "4:05"

// The tool (1 to 3) that wipes a dirt item, by the physics layer the room put it on; 0: none.
int toolNumberOf(World& world, const Item& dirt);
// The room's tool of that number in the tool bar, or null.
CleaningTool* toolNumbered(World& world, int no);

}  // namespace tn::autoplay
