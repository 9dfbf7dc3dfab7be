#pragma once

#include <functional>
#include <memory>
#include <vector>

// A list of parameterless callbacks raised in the order they were added. A callback stays in
// the list while the subscription that Add returned lives, so a subscriber that goes away
// without removing itself is never called.
class LanguageChangeEvent {
  public:
    using Callback = std::function<void()>;
    using Subscription = std::shared_ptr<const Callback>;

    [[nodiscard]] Subscription Add(Callback callback);
    // Drops the callback (and the subscription); removing an empty subscription does nothing.
    void Remove(Subscription& subscription);
    // Calls every live callback added before the raise began.
    void Raise();
    int Count() const;

  private:
    void Prune();

    std::vector<std::weak_ptr<const Callback>> callbacks_;
};
