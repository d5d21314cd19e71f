#pragma once
// The phone's pulses in a room: a short one for a finished task, two for a wrong drop. Only
// while the player has the vibration option on, on a device that vibrates.

namespace tn {
class World;
}

namespace nest {

struct Haptics {
    static void TaskDone(tn::World& world);
    static void WrongDrop(tn::World& world);
};

}  // namespace nest
