#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// Where a network raises its events: on the frame thread, in the call that decides them, or on
// a worker thread of its own, the way phone ad SDKs call back from their threads.
enum class AdEventThread { FrameThread, WorkerThread };

// Runs a network's event work on the chosen thread. With a worker, work runs in the order it was
// handed over; work still queued when this object is destroyed is dropped.
class AdEventDelivery {
  public:
    explicit AdEventDelivery(AdEventThread thread);
    ~AdEventDelivery();
    AdEventDelivery(const AdEventDelivery&) = delete;
    AdEventDelivery& operator=(const AdEventDelivery&) = delete;

    AdEventThread Thread() const { return thread_; }
    void Run(std::function<void()> work);
    // Waits until the worker has run everything handed over so far (at once on the frame thread).
    void WaitUntilIdle();

  private:
    void WorkerLoop();

    AdEventThread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
