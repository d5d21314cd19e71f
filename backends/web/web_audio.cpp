#include "backends/web/web_audio.h"

#include <algorithm>
#include <cmath>

#include "backends/web/browser_imports.h"
#include "host/host.h"

namespace tn {
namespace {

// Queued ahead of what plays: enough to ride out a slow frame, little enough that a tap's
// sound follows the tap.
constexpr double kLead = 0.1;
constexpr int kBlock = 256;
constexpr double kMaxChunk = 0.25;

}  // namespace

WebAudio::WebAudio() : rate_(tn_audio_open()) {}

void WebAudio::pump(Host& host, float seconds) {
    if (rate_ <= 0) return;
    const double queued = tn_audio_queued();
    const bool running = queued >= 0.0;
    // Running: top the queue up to the lead. Suspended: the frame's worth, heard by no one.
    const double wanted = running ? kLead + 0.5 * kLead - queued : static_cast<double>(seconds);
    if (running && queued >= kLead) return;
    const double clamped = std::clamp(wanted, 0.0, kMaxChunk);
    int frames = static_cast<int>(std::ceil(clamped * rate_ / kBlock)) * kBlock;
    if (frames <= 0) return;
    buffer_.assign(static_cast<size_t>(frames), 0.f);
    host.mixAudio(buffer_.data(), frames, rate_);
    if (running) tn_audio_queue(buffer_.data(), frames);
}

}  // namespace tn
