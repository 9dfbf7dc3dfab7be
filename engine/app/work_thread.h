#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/app/main_thread_queue.h"

namespace engine {

// Runs jobs that would stall a frame (a long computation) one after another on a thread of its
// own, started with the first job. Each job's `done` is posted to the frame thread and runs at
// the start of a later frame. Destroying it drops the jobs not yet started and waits for the
// one running; the `done` of a job that finished but was not yet run on the frame thread is
// dropped with the queue it was posted to, so a job shares with its owner only what it owns.
class WorkThread {
  public:
    explicit WorkThread(MainThreadQueue& frameThread) : frameThread_(frameThread) {}
    ~WorkThread() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }
    WorkThread(const WorkThread&) = delete;
    WorkThread& operator=(const WorkThread&) = delete;

    void Run(std::function<void()> work, std::function<void()> done) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back({std::move(work), std::move(done)});
        }
        if (!thread_.joinable())
            thread_ = std::thread([this] { Serve(); });
        wake_.notify_one();
    }

  private:
    struct Job {
        std::function<void()> work;
        std::function<void()> done;
    };

    void Serve() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_)
                    return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job.work();
            if (job.done)
                frameThread_.Post(std::move(job.done));
        }
    }

    MainThreadQueue& frameThread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
