#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work posted from other threads (ad-network callbacks) to run on the frame thread at the start
// of the next frame, in the order posted.
class MainThreadQueue {
  public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(work));
    }
    // Runs what was posted before this call; work posted while draining waits for the next frame.
    void Drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(pending_);
        }
        for (auto& work : batch)
            work();
    }

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
