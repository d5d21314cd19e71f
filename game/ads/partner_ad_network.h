#pragma once
// What the game asks of its partner advertising network: full-screen video adverts shown by
// placement name, each placement loading on its own once the network is initialised. The
// result of a show with options reaches its callback on the main thread, in a later frame.

#include <functional>
#include <string>

namespace nest {

enum class PartnerShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct PartnerShowOptions {
    std::function<void(PartnerShowResult result)> resultCallback;
};

class PartnerAdNetwork {
public:
    virtual ~PartnerAdNetwork() = default;
    virtual void initialize(const std::string& gameId) = 0;
    virtual bool isReady(const std::string& placementId) const = 0;
    virtual void show(const std::string& placementId) = 0;
    virtual void show(const std::string& placementId, PartnerShowOptions options) = 0;
};

}  // namespace nest
