#pragma once

#include <functional>
#include <memory>
#include <thread>
#include <utility>

#include "engine/app/context.h"
#include "engine/app/main_thread_queue.h"
#include "engine/base/log.h"

// Hands ad-network events to the frame loop. Made on the frame thread; a handler it wraps runs
// at once when the network calls it on the frame thread, and otherwise is posted to the app's
// main-thread queue and runs at the start of the next frame. Handlers posted or called after
// the marshal is gone do nothing, so an owner that is destroyed is never reached.
class FrameLoopMarshal {
  public:
    FrameLoopMarshal()
        : queue_(engine::HasCurrent() ? engine::Current().mainThread : nullptr),
          frameThread_(std::this_thread::get_id()) {}
    FrameLoopMarshal(const FrameLoopMarshal&) = delete;
    FrameLoopMarshal& operator=(const FrameLoopMarshal&) = delete;

    // Wrap<std::string>(handler) for an event with a message, Wrap(handler) for one without.
    template <class... Args, class Handler>
    std::function<void(Args...)> Wrap(Handler handler) const {
        return
            [queue = queue_, frameThread = frameThread_, alive = std::weak_ptr<const bool>(alive_),
             handler = std::move(handler)](Args... args) {
                if (std::this_thread::get_id() == frameThread) {
                    if (!alive.expired())
                        handler(args...);
                    return;
                }
                if (queue == nullptr) {
                    engine::log::Error(
                        "ads: an event arrived off the frame thread with no frame loop "
                        "to hand it to; dropped");
                    return;
                }
                queue->Post([alive, handler, args...] {
                    if (!alive.expired())
                        handler(args...);
                });
            };
    }

    // Runs `work` at the start of the next frame (at once when there is no frame loop).
    void Later(std::function<void()> work) const {
        if (queue_ == nullptr) {
            work();
            return;
        }
        queue_->Post([alive = std::weak_ptr<const bool>(alive_), work = std::move(work)] {
            if (!alive.expired())
                work();
        });
    }

  private:
    engine::MainThreadQueue* queue_;
    std::thread::id frameThread_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};
