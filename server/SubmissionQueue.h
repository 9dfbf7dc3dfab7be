#pragma once

#include <atomic>
#include <string>

#include "server/BoardService.h"
#include "server/RedisClient.h"

namespace board {

// Submissions carried by a Redis stream from the front ends to the verifying workers, and the
// verdicts back on a list per submission. A verdict is sent back only once it is stored, so a
// front end acknowledges nothing that could still be lost; one that waited too long answers
// 202 "queued" and the client sends the round again later (a ticket takes one round, so the
// resend gets the stored verdict, never a second ranking).
class SubmissionQueue {
  public:
    static constexpr const char* kStream = "tumblorax:submissions";
    static constexpr const char* kGroup = "verifiers";

    explicit SubmissionQueue(RedisClient& redis) : redis_(redis) {}

    // Front end: queues the body and waits up to `waitSeconds` for its verdict.
    Reply Forward(const std::string& body, int waitSeconds = 10);
    // Worker: verifies and stores queued submissions until `stop` is set. Entries whose store
    // was down are kept and tried again.
    void Work(BoardService& service, const std::string& consumer, const std::atomic<bool>& stop);

  private:
    RedisClient& redis_;
};

}  // namespace board
