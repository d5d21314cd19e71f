#pragma once
// Shows the average frame rate on the text element of its object, refreshed every
// updateInterval seconds and coloured by how good it is: red below 15 frames per second, yellow
// from 15 to below 25, green from 25. A frame with no elapsed time (a stopped or paused clock)
// has no rate: it is left out of the average and does not bring the refresh closer.

#include <cstdint>

#include "engine/core/class_info.h"
#include "engine/core/component.h"

namespace tn {
class Text;
}

class FPS_Counter : public tn::Component {
public:
    float updateInterval = 0.5f;  // seconds between refreshes

    static void describe(tn::ClassBuilder<FPS_Counter>& c);

    void onFirstFrame() override;
    void onUpdate() override;

private:
    void Show(float fps);

    float accum = 0.f;             // sum of the frame rates since the last refresh
    int32_t frames = 0;            // frames since the last refresh
    float timeleft = 0.f;          // seconds until the next refresh
    tn::Text* FPS_Text = nullptr;  // the text element of the same object
};
