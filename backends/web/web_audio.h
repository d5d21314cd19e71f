#pragma once
// The game's sound through WebAudio, pushed from the main thread as every backend's is: each
// frame the host mixes what the output is about to need and the page queues it behind what is
// already queued, a little ahead of what plays. Browsers start sound suspended until the
// player's first touch; until then (or without WebAudio) the mix is made and thrown away, so
// the sounds keep their place on the game's clock.

#include <vector>

namespace tn {

class Host;

class WebAudio {
public:
    // Opens the output; rate() is 0 when the browser has no WebAudio.
    WebAudio();
    int rate() const { return rate_; }

    // After each frame of `seconds`.
    void pump(Host& host, float seconds);

private:
    int rate_ = 0;
    std::vector<float> buffer_;
};

}  // namespace tn
