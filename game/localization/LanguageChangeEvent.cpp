/*
 * Holds callbacks weakly, so the subscriber's pointer decides how long each one lives. Add and
 * Remove sweep out expired entries, while Raise and Count pass over them.
 */
#include "game/localization/LanguageChangeEvent.h"

#include <algorithm>

LanguageChangeEvent::Subscription LanguageChangeEvent::Add(Callback callback) {
    Prune();
    auto subscription = std::make_shared<const Callback>(std::move(callback));
    callbacks_.push_back(subscription);
    return subscription;
}

void LanguageChangeEvent::Remove(Subscription& subscription) {
    subscription.reset();
    Prune();
}

void LanguageChangeEvent::Raise() {
    // A callback may add or remove subscribers: walk a copy.
    const auto callbacks = callbacks_;
    for (const auto& weak : callbacks) {
        // The lock keeps a callback alive while it runs, even if it drops its own subscription;
        // one dropped earlier in the same raise is skipped.
        if (const auto callback = weak.lock())
            (*callback)();
    }
}

int LanguageChangeEvent::Count() const {
    return static_cast<int>(std::count_if(callbacks_.begin(), callbacks_.end(),
                                          [](const auto& weak) { return !weak.expired(); }));
}

void LanguageChangeEvent::Prune() {
    std::erase_if(callbacks_, [](const auto& weak) { return weak.expired(); });
}
