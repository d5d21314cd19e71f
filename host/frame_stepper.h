#pragma once
// A host together with whoever steps its frames: what scripted input and scenario scripts
// drive. The headless backend steps frames of a fixed time as fast as it can; the desktop
// window steps the same fixed frames on screen, so a script replays alike in both.

#include "engine/platform/date_time.h"
#include "host/host.h"

namespace tn {

class FrameStepper {
public:
    virtual ~FrameStepper() = default;

    virtual Host& host() = 0;
    // Runs that many frames of the fixed frame time.
    virtual void stepFrames(int frames) = 0;
    // As many whole frames as it takes for the clock to advance by at least `seconds`.
    virtual int framesFor(float seconds) const = 0;
    // What the last frame handed over to draw.
    virtual const RenderList& renderList() const = 0;
    // Sets the local date and time the game sees from now on; false where it is the system's
    // own (the window plays on the real calendar).
    virtual bool setLocalDate(const DateTime& /*now*/) { return false; }

    World& world() { return host().world(); }
    void stepSeconds(float seconds) { stepFrames(framesFor(seconds)); }
};

}  // namespace tn
