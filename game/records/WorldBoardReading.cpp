/*
 * Builds the request URLs of a world board and turns its JSON answers into rows or a watchable
 * round. Nothing here sends a request or keeps state: the URL functions give the text to ask for,
 * and the two readers take the body that comes back. The URLs are put together through Trimmed, so
 * a board address may end in a slash. The readers accept or refuse an answer as a whole: one
 * required member that is missing or out of range gives nullopt, not a partial result.
 */
#include "game/records/WorldBoardReading.h"

#include <charconv>

#include "engine/assets/json_document.h"
#include "game/records/RecordText.h"

namespace records {
namespace {

using engine::json::JsonValue;

const char* PeriodPath(WorldPeriod period) {
    switch (period) {
        case WorldPeriod::Daily:
            return "daily";
        case WorldPeriod::Weekly:
            return "weekly";
        case WorldPeriod::All:
            return "all";
    }
    // Reached only for a value outside the enum, which then counts as the all-time board.
    return "all";
}

// Drops every trailing slash, not just one: "host//" becomes "host". The result is a view into the
// caller's text and must not outlive it.
std::string_view Trimmed(std::string_view board) {
    while (!board.empty() && board.back() == '/')
        board.remove_suffix(1);
    return board;
}

std::string BoardPath(std::string_view board, int mode, WorldPeriod period) {
    return std::string(Trimmed(board)) + "/v1/boards/" + std::to_string(mode) + "/" +
           PeriodPath(period);
}

// An accepted id has 1 to 64 characters, all of them plain in a URL, so AroundUrl can put it into
// the path without percent-encoding.
bool PlayerIdChars(std::string_view player) {
    if (player.empty() || player.size() > 64)
        return false;
    for (const char c : player) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

// A missing member and one that AsInteger cannot read both give nullopt, so callers need a single
// test.
std::optional<int64_t> Integer(const JsonValue& object, const char* name) {
    const auto member = object.Member(name);
    return member ? member->AsInteger() : std::nullopt;
}

// Copies the text, so the result stays valid after the parsed document is gone.
std::optional<std::string> String(const JsonValue& object, const char* name) {
    const auto member = object.Member(name);
    const auto text = member ? member->AsString() : std::nullopt;
    if (!text)
        return std::nullopt;
    return std::string(*text);
}

std::optional<WorldRow> ReadRow(const JsonValue& value) {
    const auto rank = Integer(value, "rank");
    const auto score = Integer(value, "score");
    const auto round = Integer(value, "round");
    const auto player = String(value, "player");
    // The upper bound on the rank keeps the cast to int below in range; score and round stay
    // 64-bit.
    if (!rank || !score || !round || !player || *rank < 1 || *rank > 1'000'000'000 || *score < 0)
        return std::nullopt;
    WorldRow row;
    row.rank = static_cast<int>(*rank);
    row.player = *player;
    // The name is the one optional member: without it the row stands, with an empty name.
    row.name = String(value, "name").value_or("");
    row.score = *score;
    row.round = *round;
    return row;
}

std::optional<uint64_t> HexSeed(std::string_view text) {
    uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed, 16);
    // from_chars stops at the first character that is not a hex digit, so the end must be the end
    // of the text: "ff" reads as 255, "12g4" is refused.
    if (text.empty() || text.size() > 16 || error != std::errc() ||
        end != text.data() + text.size())
        return std::nullopt;
    return seed;
}

}  // namespace

std::optional<std::string> BoardAddress(std::string_view text) {
    std::string_view rest;
    if (text.starts_with("http://"))
        rest = text.substr(7);
    else if (text.starts_with("https://"))
        rest = text.substr(8);
    else
        return std::nullopt;
    // The rest is what follows the scheme, so a "/" or ":" at its front means that the host is
    // missing.
    if (text.size() > 512 || rest.empty() || rest.front() == '/' || rest.front() == ':')
        return std::nullopt;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7f || c == '?' || c == '#' || c == '@' || c == '\\')
            return std::nullopt;
    }
    return std::string(Trimmed(text));
}

std::string TopUrl(std::string_view board, int mode, WorldPeriod period, int n) {
    return BoardPath(board, mode, period) + "/top?n=" + std::to_string(n);
}

std::string AroundUrl(std::string_view board, int mode, WorldPeriod period, std::string_view player,
                      int n) {
    if (!PlayerIdChars(player))
        return {};
    return BoardPath(board, mode, period) + "/around/" + std::string(player) +
           "?n=" + std::to_string(n);
}

std::string WorldRoundUrl(std::string_view board, int64_t round) {
    return std::string(Trimmed(board)) + "/v1/rounds/" + std::to_string(round);
}

std::optional<WorldRows> ReadWorldRows(std::string_view body) {
    const auto doc = engine::json::JsonDocument::Parse(body, "the world board's answer");
    if (!doc)
        return std::nullopt;
    const JsonValue root = doc->Root();
    const auto rows = root.Member("rows");
    if (!rows || !rows->IsArray())
        return std::nullopt;
    WorldRows read;
    for (size_t i = 0; i < rows->Size(); ++i) {
        // Ranks 1, 2, 2, 4 pass; 1, 3, 2 refuses the whole answer, including the rows already
        // read.
        auto row = ReadRow(rows->At(i));
        // Places only go down the list (equal places are a tie).
        if (!row || (!read.rows.empty() && row->rank < read.rows.back().rank))
            return std::nullopt;
        read.rows.push_back(std::move(*row));
    }
    // A missing rank, or one below 1, leaves playerRank empty and does not refuse the rows.
    if (const auto rank = Integer(root, "rank"); rank && *rank >= 1)
        read.playerRank = static_cast<int>(*rank);
    return read;
}

std::optional<RoundRecord> ReadWorldRound(std::string_view body) {
    const auto doc = engine::json::JsonDocument::Parse(body, "the world board's round");
    if (!doc)
        return std::nullopt;
    const JsonValue root = doc->Root();
    const auto mode = Integer(root, "mode");
    const auto score = Integer(root, "score");
    const auto steps = Integer(root, "steps");
    const auto seedText = String(root, "seed");
    const auto eventsText = String(root, "events");
    const auto digest = String(root, "digest");
    const auto seed = seedText ? HexSeed(*seedText) : std::nullopt;
    // The bounds on score and steps keep the int casts below lossless, and the events text is
    // measured before ReadEventsText has to parse it.
    if (!mode || (*mode != 0 && *mode != 1) || !score || *score < 0 || *score > 2'000'000'000 ||
        !steps || *steps < 1 || *steps > 100'000'000 || !seed || !eventsText ||
        eventsText->size() > kMaxEventsText || !digest || digest->empty())
        return std::nullopt;
    auto events = ReadEventsText(*eventsText);
    if (!events)
        return std::nullopt;
    RoundRecord record;
    record.mode = static_cast<int>(*mode);
    record.score = static_cast<int>(*score);
    // The submission time is not required; without it the date is 0.
    record.date = Integer(root, "submitted").value_or(0);
    record.replay.seed = *seed;
    record.replay.mode = record.mode;
    record.replay.events = std::move(*events);
    record.replay.frames = static_cast<int>(*steps);
    record.replay.finalState = *digest;
    record.replay.playable = true;
    return record;
}

}  // namespace records
