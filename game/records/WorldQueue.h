#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/records/RoundRecord.h"

namespace records {

// A round waiting in the save to be sent to the world board. Its body is built once, before
// it is first sent, and kept: a resend is then the identical body, which the board answers
// with its first answer, so the round is never ranked twice.
struct WorldSubmission {
    int round = 0;  // the record book's id
    int mode = 0;
    std::string board = "daily";
    // The board's ticket taken before the round started; empty when none could be had.
    std::string ticket;
    uint64_t seed = 0;
    std::string events;
    // The round's inputs besides the shots (InputsText), at the steps the round received them:
    // the board places a taken continue by them. None for a round recorded without them.
    std::optional<std::string> inputs;
    int steps = 0;
    int score = 0;
    std::string digest;
    std::string body;

    bool operator==(const WorldSubmission&) const = default;
};

// A finished round as a submission of `board` with `ticket`; none for a hinted round, which
// is never submitted.
std::optional<WorldSubmission> SubmissionOf(const RoundRecord& record, std::string board,
                                            std::string ticket);

// The most the board takes in one request.
inline constexpr size_t kMaxSubmissionBody = 16 * 1024;

// The body of POST /v1/rounds for `s` sent by `player` with its device secret. The inputs are
// left out when the body would be over the board's bound with them (the board then ranks the
// round from its events alone, unless it took the continue).
std::string SubmissionBody(const WorldSubmission& s, std::string_view player,
                           std::string_view secret);

// The queue as stored: a version mark, then every field length-prefixed ("<length>:<bytes>"),
// so no text needs escaping; nullopt for a damaged text. A queue stored before the inputs were
// kept (no mark) still reads, its rounds without inputs.
std::string QueueText(const std::vector<WorldSubmission>& queue);
std::optional<std::vector<WorldSubmission>> ReadQueueText(std::string_view text);

// A JSON string literal of `text`.
std::string JsonString(std::string_view text);

// The settings-store keys of the world board's client.
inline constexpr const char* kWorldQueueKey = "WORLD_QUEUE";
inline constexpr const char* kWorldPlayerKey = "WORLD_PLAYER";
inline constexpr const char* kWorldSecretKey = "WORLD_SECRET";
inline constexpr const char* kWorldBoardKey = "WORLD_BOARD";
// "<seed as 16 hex digits> <ticket>": the ticket taken for the daily round about to be played.
inline constexpr const char* kWorldTicketKey = "WORLD_TICKET";
// At most this many rounds wait; the oldest goes first when another joins a full queue.
inline constexpr size_t kMaxWaitingRounds = 64;

std::string SeedHex(uint64_t seed);

}  // namespace records
