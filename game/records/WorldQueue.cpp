/*
 * Turns a finished round into a submission, writes the request body for it, and stores and reads
 * back the queue of waiting submissions. SubmissionOf leaves the body empty; SubmissionBody makes
 * it later, when a ticket and a player are known, and QueueText keeps it with the round. QueueText
 * and ReadQueueText are a pair that agree on the order of the fields by position alone, so a
 * change to one needs the same change in the other.
 */
#include "game/records/WorldQueue.h"

#include <charconv>
#include <cstdio>
#include <span>

#include "game/records/RecordText.h"

namespace records {
namespace {

// The length counts bytes, not characters: "daily" becomes "5:daily" and an empty field "0:".
void Put(std::string& out, std::string_view field) {
    out += std::to_string(field.size());
    out += ':';
    out += field;
}

// Takes the next length-prefixed field off `text`.
std::optional<std::string_view> Take(std::string_view& text) {
    const size_t colon = text.find(':');
    size_t length = 0;
    // On "5:dailyXY" the colon is at 1 and the length is 5, so the field is "daily" and "XY"
    // stays. An empty length needs its own test, because from_chars then stops right at the colon
    // as if it had read a number. The length is held against the bytes after the colon so that the
    // field cannot run past the text.
    if (colon == std::string_view::npos ||
        std::from_chars(text.data(), text.data() + colon, length).ptr != text.data() + colon ||
        colon == 0 || length > text.size() - colon - 1)
        return std::nullopt;
    const std::string_view field = text.substr(colon + 1, length);
    text.remove_prefix(colon + 1 + length);
    return field;
}

// The whole text has to be the number, so "12a" fails although from_chars reads 12 from it.
template <class Out>
bool Number(std::string_view text, Out& out, int base = 10) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// Marks a queue whose rounds carry their inputs: two fields more each, whether the round has
// them ("0" or "1") and the inputs. The older text starts with a field's length instead.
constexpr std::string_view kInputsMark = "q2;";

}  // namespace

std::string SeedHex(uint64_t seed) {
    // Sixteen digits and the terminator. The zero padding keeps the width fixed: 255 gives
    // "00000000000000ff".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(seed));
    return text;
}

std::optional<WorldSubmission> SubmissionOf(const RoundRecord& record, std::string board,
                                            std::string ticket) {
    if (record.hinted)
        return std::nullopt;
    WorldSubmission s;
    s.round = record.id;
    s.mode = record.mode;
    s.board = std::move(board);
    s.ticket = std::move(ticket);
    s.seed = record.replay.seed;
    s.events = EventsText(record.replay.events);
    // A record read from a book that could not keep its inputs has rules version 0.
    const std::string inputs = InputsText(record.replay.inputs);
    // Inputs over the limit are left out and the round is still submitted, with its events alone.
    if (record.replay.rulesVersion > 0 && inputs.size() <= kMaxInputsText)
        s.inputs = inputs;
    s.steps = record.replay.frames;
    s.score = record.score;
    s.digest = record.replay.finalState;
    return s;
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Quotes, backslashes and control characters are what JSON requires to be escaped; other
        // bytes, UTF-8 included, pass unchanged. A newline becomes a backslash followed by u000a.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string SubmissionBody(const WorldSubmission& s, std::string_view player,
                           std::string_view secret) {
    const std::string head =
        "{\"ticket\":" + JsonString(s.ticket) + ",\"player\":" + JsonString(player) +
        ",\"secret\":" + JsonString(secret) + ",\"seed\":" + JsonString(SeedHex(s.seed)) +
        ",\"events\":" + JsonString(s.events);
    const std::string tail = ",\"steps\":" + std::to_string(s.steps) +
                             ",\"score\":" + std::to_string(s.score) +
                             ",\"digest\":" + JsonString(s.digest) + "}";
    if (s.inputs) {
        std::string body = head + ",\"inputs\":" + JsonString(*s.inputs) + tail;
        // The bound is on the finished body, since escaping can make the inputs longer than their
        // raw text.
        if (body.size() <= kMaxSubmissionBody)
            return body;
    }
    return head + tail;
}

std::string QueueText(const std::vector<WorldSubmission>& queue) {
    // An empty queue is an empty text, as it always was.
    std::string text(queue.empty() ? "" : kInputsMark);
    for (const WorldSubmission& s : queue) {
        // Twelve fields per round, in the order ReadQueueText indexes them. The "0" or "1" before
        // the inputs tells a round without inputs from one whose inputs are empty, as both store
        // an empty last field.
        for (const std::string& field :
             {std::to_string(s.round), std::to_string(s.mode), s.board, s.ticket, SeedHex(s.seed),
              s.events, std::to_string(s.steps), std::to_string(s.score), s.digest, s.body,
              std::string(s.inputs ? "1" : "0"), s.inputs.value_or("")})
            Put(text, field);
    }
    return text;
}

std::optional<std::vector<WorldSubmission>> ReadQueueText(std::string_view text) {
    std::vector<WorldSubmission> queue;
    const bool withInputs = text.starts_with(kInputsMark);
    if (withInputs)
        text.remove_prefix(kInputsMark.size());
    while (!text.empty()) {
        // The fields are views into the text until they are copied into the submission below. An
        // unmarked queue fills only the first ten, so entries 10 and 11 may be read only when
        // withInputs is set.
        std::optional<std::string_view> f[12];
        for (auto& field : std::span(f, withInputs ? 12 : 10)) {
            field = Take(text);
            // One damaged field gives up the whole queue: with a wrong length there is no telling
            // where the next field starts.
            if (!field)
                return std::nullopt;
        }
        WorldSubmission s;
        // The seed is stored in hex by SeedHex, so it is the one number read in base 16.
        if (!Number(*f[0], s.round) || !Number(*f[1], s.mode) || !Number(*f[4], s.seed, 16) ||
            !Number(*f[6], s.steps) || !Number(*f[7], s.score))
            return std::nullopt;
        s.board = *f[2];
        s.ticket = *f[3];
        s.events = *f[5];
        s.digest = *f[8];
        s.body = *f[9];
        if (withInputs) {
            if (*f[10] != "0" && *f[10] != "1")
                return std::nullopt;
            if (*f[10] == "1")
                s.inputs = std::string(*f[11]);
        }
        queue.push_back(std::move(s));
    }
    return queue;
}

}  // namespace records
