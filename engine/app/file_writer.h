#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <utility>

#include "engine/app/main_thread_queue.h"

namespace engine {

// Runs one file write at a time on a thread of its own, so the frame that asks for it does not
// wait for the encoding and the disk. Its `done` runs on the frame thread with the write's
// result: posted to the next frame, or at once from Finish. Destroying the writer waits for the
// write in flight.
class FileWriter {
  public:
    explicit FileWriter(MainThreadQueue& frameThread) : frameThread_(frameThread) {}
    ~FileWriter() { Finish(); }
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Waits for the previous write, then starts `write` (true when it succeeded).
    void Start(std::function<bool()> write, std::function<void(bool)> done) {
        Finish();
        done_ = std::move(done);
        succeeded_ = false;
        const long writeNumber = ++writes_;
        thread_ = std::thread([this, writeNumber, write = std::move(write)] {
            succeeded_ = write();
            // A later write may have started by the time this runs; it is not waited for here.
            frameThread_.Post([this, writeNumber] {
                if (writeNumber == writes_)
                    Finish();
            });
        });
    }
    // Waits for the write in flight, if any, and runs its `done`.
    void Finish() {
        if (!thread_.joinable())
            return;
        thread_.join();
        if (auto done = std::exchange(done_, nullptr))
            done(succeeded_);
    }
    bool Busy() const { return thread_.joinable(); }

  private:
    MainThreadQueue& frameThread_;
    std::thread thread_;
    std::function<void(bool)> done_;
    std::atomic<bool> succeeded_ = false;
    long writes_ = 0;  // started so far; read and written on the frame thread only
};

}  // namespace engine
