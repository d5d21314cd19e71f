#pragma once
// The full-screen card a simulated network shows for an advert: "Advert", who shows it, a
// countdown, then a close button. A skippable advert (every video) has a skip button while it
// counts down; a skip earns nothing. "Learn more" stands for the player leaving the game for the
// advertiser. The countdown runs on real time, since the game is frozen behind the advert. Template
// "Prefabs/Ads/AdvertOverlay"; its buttons send CloseAdvert, SkipAdvert and VisitAdvertiser to this
// component.

#include <functional>
#include <string>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace tn {
class Text;
}

enum class AdvertKind { Interstitial, RewardedVideo };

struct AdvertCallbacks {
    std::function<void()> completed;  // the countdown ran out (the reward, for a video)
    std::function<void()> skipped;    // the player skipped before the end
    std::function<void()> closed;     // the player closed it after the end
    std::function<void()> visited;    // the player tapped "Learn more"
};

class AdvertOverlay : public tn::Component {
public:
    tn::ComponentRef<tn::Text> countdownText;
    tn::ComponentRef<tn::Text> networkText;
    tn::ObjectRef skipButton;
    tn::ObjectRef closeButton;

    static void describe(tn::ClassBuilder<AdvertOverlay>& c);

    void start(AdvertKind kind, bool skippable, float seconds, const std::string& networkLabel,
               AdvertCallbacks callbacks);
    void onUpdate() override;

    void CloseAdvert();
    void SkipAdvert();
    void VisitAdvertiser();

    bool counting() const { return remaining_ > 0.f; }
    AdvertKind kind() const { return kind_; }

private:
    void refresh();
    void finish(const std::function<void()>& why);

    AdvertKind kind_ = AdvertKind::Interstitial;
    bool skippable_ = false;
    float remaining_ = 0.f;
    bool done_ = false;
    AdvertCallbacks callbacks_;
};
