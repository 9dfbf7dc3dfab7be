#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class AdFormat { Banner, Interstitial, RewardedVideo };

// What a rewarded video pays, as the network reports it.
struct AdReward {
    std::string type;
    double amount = 0;
};

// A list of handlers for one network event. Handlers are added on the frame thread; the network
// may invoke them from its own thread, so a handler must not touch game state directly (hand the
// work to the frame loop instead).
template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    void operator+=(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::make_shared<const Handler>(std::move(handler)));
    }
    void Invoke(const Args&... args) const {
        std::vector<std::shared_ptr<const Handler>> handlers;
        {
            std::lock_guard lock(mutex_);
            handlers = handlers_;
        }
        for (const auto& handler : handlers) {
            if (*handler)
                (*handler)(args...);
        }
    }
    size_t HandlerCount() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<const Handler>> handlers_;
};

// The events of one main-network ad. Banners and interstitials never raise the started and
// rewarded events.
struct AdEventHandlers {
    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdStarted;
    AdEvent<> OnAdClosed;
    AdEvent<AdReward> OnAdRewarded;
    AdEvent<> OnAdLeavingApplication;
};

}  // namespace engine
