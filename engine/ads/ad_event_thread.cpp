/*
 * Runs event callbacks either inline in the caller or one at a time on a single worker thread fed
 * by a mutex-guarded deque. One condition variable wakes the worker for new work or shutdown. The
 * other wakes waiters when the deque is empty and no callback is executing.
 */
#include "engine/ads/ad_event_thread.h"

namespace engine {

AdEventDelivery::AdEventDelivery(AdEventThread thread) : thread_(thread) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser page without threads: events are raised on the frame thread.
    thread_ = AdEventThread::FrameThread;
#endif
    if (thread_ == AdEventThread::WorkerThread)
        worker_ = std::thread([this] { WorkerLoop(); });
}

AdEventDelivery::~AdEventDelivery() {
    if (!worker_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void AdEventDelivery::Run(std::function<void()> work) {
    if (thread_ == AdEventThread::FrameThread) {
        work();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void AdEventDelivery::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (queue_.empty() && !busy_) || stopping_; });
}

void AdEventDelivery::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_)
            break;
        auto work = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Unlocked during the call, so the work can itself call Run without deadlocking; busy_
        // keeps WaitUntilIdle blocked although the deque may already be empty.
        lock.unlock();
        work();
        lock.lock();
        busy_ = false;
        if (queue_.empty())
            idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace engine
