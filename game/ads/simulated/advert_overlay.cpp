/*
 * Runs the countdown of one advert and reports how it ended. start() stores the callbacks and the
 * seconds, onUpdate() counts them down, and the button messages end the advert through finish(),
 * which lets one ending through. Which button shows and what the text says depend on whether
 * remaining_ is still above zero.
 */
#include "game/ads/simulated/advert_overlay.h"

#include <cmath>

#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

void AdvertOverlay::describe(tn::ClassBuilder<AdvertOverlay>& c) {
    c.field("countdownText", &AdvertOverlay::countdownText)
        .field("networkText", &AdvertOverlay::networkText)
        .field("skipButton", &AdvertOverlay::skipButton)
        .field("closeButton", &AdvertOverlay::closeButton);
    c.message("CloseAdvert", &AdvertOverlay::CloseAdvert)
        .message("SkipAdvert", &AdvertOverlay::SkipAdvert)
        .message("VisitAdvertiser", &AdvertOverlay::VisitAdvertiser);
}

void AdvertOverlay::start(AdvertKind kind, bool skippable, float seconds,
                          const std::string& networkLabel, AdvertCallbacks callbacks) {
    kind_ = kind;
    skippable_ = skippable;
    remaining_ = seconds;
    callbacks_ = std::move(callbacks);
    if (tn::Text* t = networkText.get())
        t->text =
            networkLabel + (kind == AdvertKind::RewardedVideo ? " · rewarded video" : " · advert");
    refresh();
}

void AdvertOverlay::onUpdate() {
    // At zero the end has been reported, so returning keeps completed from running twice; done_
    // stops a skipped card, whose remaining_ is still above zero.
    if (done_ || remaining_ <= 0.f) return;
    remaining_ -= world().clock().unscaledDeltaTime;
    if (remaining_ <= 0.f) {
        remaining_ = 0.f;
        if (callbacks_.completed) callbacks_.completed();
    }
    refresh();
}

void AdvertOverlay::refresh() {
    const bool reward = kind_ == AdvertKind::RewardedVideo;
    if (tn::SceneObject* skip = skipButton.get()) skip->setActive(skippable_ && counting());
    if (tn::SceneObject* close = closeButton.get()) close->setActive(!counting());
    tn::Text* t = countdownText.get();
    if (!t) return;
    // Rounded up, so 4.2 seconds left reads 5 and the count never shows 0.
    const int seconds = static_cast<int>(std::ceil(remaining_));
    if (counting())
        t->text =
            std::string(reward ? "Reward in " : "You can close this in ") + std::to_string(seconds);
    else
        t->text = reward ? "Reward earned!" : "Thanks for watching!";
}

void AdvertOverlay::finish(const std::function<void()>& why) {
    if (done_) return;
    // Set before the call, so a close or skip arriving from inside the callback reports nothing.
    done_ = true;
    if (why) why();
}

void AdvertOverlay::CloseAdvert() {
    if (!counting()) finish(callbacks_.closed);
}

void AdvertOverlay::SkipAdvert() {
    if (skippable_ && counting()) finish(callbacks_.skipped);
}

void AdvertOverlay::VisitAdvertiser() {
    if (!done_ && callbacks_.visited) callbacks_.visited();
}
