/*
 * Turns rounds and the whole record book into compact JSON text and reads them back. Writing nests
 * one text in another: BookText joins RecordJson and TotalsJson, RecordJson embeds ReplayJson, and
 * that embeds the token lists from EventsText and InputsText. Reading mirrors this through Fields,
 * which checks a member's kind and range before storing it and keeps the first fault in a shared
 * `why` string. A book is read strictly, where one fault refuses it, or salvaged, where faulty
 * parts are dropped and a second pass searches the raw text by member names. Both ways end in
 * RecordBook::FromParts. Limits and member order must therefore agree between writer and readers.
 */
#include "game/records/RecordText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/assets/json_document.h"
#include "engine/base/log.h"

namespace records {
namespace {

using engine::json::JsonDocument;
using engine::json::JsonValue;

// Format 2: a replay's seed is its round's own. Format 1 stored the run's seed and the draws
// made before the round ("draws"); its rounds are read ranked, but cannot be replayed.
constexpr int kFormat = 2;
// ReadBook accepts a "v" from this number up to kFormat; a value outside that range counts as a
// fault like a bad field.
constexpr int kOldestFormat = 1;

// Ties an event kind to its stored letter. The letters must be lower case and distinct, because
// EventsText uses the upper-case form to mark a late event. They are part of the stored text, so
// changing one makes existing replays unreadable or gives them another meaning. `hasValue` says
// whether a decimal number follows the letter, and writer and reader both go by it.
struct KindLetter {
    ReplayEvent::Kind kind;
    char letter;
    bool hasValue;
};
constexpr KindLetter kKinds[] = {
    {ReplayEvent::Kind::Shot, 's', true},
    {ReplayEvent::Kind::Pause, 'p', true},
    {ReplayEvent::Kind::Resume, 'r', true},
    {ReplayEvent::Kind::ContinueAccepted, 'c', false},
    {ReplayEvent::Kind::ContinueDeclined, 'd', false},
    {ReplayEvent::Kind::VideoSuccess, 'v', false},
    {ReplayEvent::Kind::VideoFailure, 'f', false},
    {ReplayEvent::Kind::End, 'e', false},
};

// Returns null for a kind without a row in kKinds; EventsText then leaves the event out.
const KindLetter* ByKind(ReplayEvent::Kind kind) {
    for (const KindLetter& k : kKinds) {
        if (k.kind == kind)
            return &k;
    }
    return nullptr;
}

const KindLetter* ByLetter(char letter) {
    for (const KindLetter& k : kKinds) {
        if (k.letter == letter)
            return &k;
    }
    return nullptr;
}

// The letters of round inputs, a separate alphabet from kKinds: 'p' is in both, but the two lists
// are stored under different members ("e" and "in"). An input has neither a value nor a late form,
// so the letter is all that follows the step count.
struct ActionLetter {
    RoundAction action;
    char letter;
};
constexpr ActionLetter kActions[] = {
    {RoundAction::Pause, 'p'},
    {RoundAction::Resume, 'r'},
    {RoundAction::NoticeClosed, 'n'},
    {RoundAction::ContinueAccepted, 'c'},
    {RoundAction::ContinueDeclined, 'd'},
    {RoundAction::End, 'e'},
};

// Gives exactly 16 lower-case digits, padded with zeros, so 255 becomes 00000000000000ff; the 17th
// char of the buffer is the terminator. Seeds are stored this way because a full 64-bit value can
// exceed the signed 64-bit range that Fields::Int checks numbers against. ReadReplay allows the
// same 16 characters.
std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Succeeds when the whole text is one number that fits T: "12" passes, while "", "12x", " 12" and
// an overflowing number fail. `out` may already be changed on failure, since "12x" stores 12
// before the end check refuses it; an empty or overflowing text leaves it as it was.
template <class T>
bool ParseDecimal(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Only digests and hex seeds are stored as strings; none needs escaping, and a string that
// would is refused on reading.
bool PlainText(std::string_view text) {
    for (const char c : text) {
        if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    return true;
}

// Text that would need escaping is written as an empty string, which keeps the surrounding JSON
// well formed whatever the member holds.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(PlainText(text) ? text : "") + "\"";
}

std::string IdList(const std::vector<int>& ids) {
    std::string out = "[";
    for (size_t i = 0; i < ids.size(); ++i)
        out += (i ? "," : "") + std::to_string(ids[i]);
    return out + "]";
}

// A strict reader over one JSON object: every named member must be present with its kind.
class Fields {
  public:
    // Holds a reference to the caller's `why`, so that string must outlive the reader. Several
    // readers can share one string, as ReadRecord, ReadReplay and ReadCheckable do, and the first
    // fault among them is the one reported.
    Fields(JsonValue object, std::string& why) : object_(object), why_(why) {}

    // The range is checked on the wide integer before the cast, so `min` and `max` must lie within
    // T or the cast could change the value. On failure `out` keeps what it held, which is how
    // ReadBook falls back to its defaults for "v" and "next".
    template <class T>
    bool Int(std::string_view name, T& out, int64_t min, int64_t max) {
        const auto value = object_.Member(name);
        const auto number = value ? value->AsInteger() : std::nullopt;
        if (!number || *number < min || *number > max)
            return Fail(name);
        out = static_cast<T>(*number);
        return true;
    }
    bool Text(std::string_view name, std::string& out, size_t maxLength) {
        const auto value = object_.Member(name);
        const auto text = value ? value->AsString() : std::nullopt;
        if (!text || text->size() > maxLength || !PlainText(*text))
            return Fail(name);
        out.assign(*text);
        return true;
    }
    bool Object(std::string_view name, JsonValue& out) {
        const auto value = object_.Member(name);
        if (!value || !value->IsObject())
            return Fail(name);
        out = *value;
        return true;
    }
    bool Array(std::string_view name, JsonValue& out, size_t maxSize) {
        const auto value = object_.Member(name);
        if (!value || !value->IsArray() || value->Size() > maxSize)
            return Fail(name);
        out = *value;
        return true;
    }
    bool Ints(std::string_view name, std::vector<int>& out, size_t maxSize, int64_t min,
              int64_t max) {
        // Starts as a copy of the object just to give Array a value to overwrite; it is read after
        // Array has succeeded. ReadRecord and ReadBook start their nested values the same way.
        JsonValue array = object_;
        if (!Array(name, array, maxSize))
            return false;
        // Fail returns false, so the `||` changes nothing in the result and serves to record the
        // fault. `out` can then hold the numbers before the bad one, and a caller must discard it.
        return ReadInts(array, out, min, max) || Fail(name);
    }
    static bool ReadInts(JsonValue array, std::vector<int>& out, int64_t min, int64_t max) {
        out.clear();
        for (size_t i = 0; i < array.Size(); ++i) {
            const auto number = array.At(i).AsInteger();
            if (!number || *number < min || *number > max)
                return false;
            out.push_back(static_cast<int>(*number));
        }
        return true;
    }

  private:
    // Keeps an earlier fault, so `why` has to be empty before a new read for its own fault to
    // show. The lenient path of ReadBook clears it after each dropped part for that reason.
    bool Fail(std::string_view name) {
        if (why_.empty())
            why_ = "the field \"" + std::string(name) + "\" is missing or out of range";
        return false;
    }

    JsonValue object_;
    std::string& why_;
};

constexpr int64_t kIntMax = 2147483647;

// Why a replay cannot be watched, as stored ("x"); Unknown is not stored.
using Unwatchable = Replay::Unwatchable;
constexpr std::pair<Unwatchable, std::string_view> kUnwatchable[] = {
    {Unwatchable::Resumed, "resumed"},
    {Unwatchable::Tutorial, "tutorial"},
    {Unwatchable::TooLong, "long"},
    {Unwatchable::OlderVersion, "old"},
};

// Applies the readers' size limits while writing, because a member over its limit would make the
// reader refuse the whole round. Events that are too long are emptied and the replay is marked
// unplayable with the reason TooLong. Inputs or a setup that are too long cost just the checkable
// members: `playable` stays as it was. Setting `version` to 0 is what leaves that group out.
std::string ReplayJson(const Replay& replay) {
    std::string events = EventsText(replay.events);
    std::string inputs = InputsText(replay.inputs);
    bool playable = replay.playable;
    Unwatchable why = replay.why;
    int version = replay.rulesVersion;
    if (events.size() > kMaxEventsText) {
        events.clear();
        playable = false;
        why = Unwatchable::TooLong;
        version = 0;
    }
    if (inputs.size() > kMaxInputsText || replay.setup.size() > kMaxSetupText) {
        inputs.clear();
        version = 0;
    }
    // The final state is cut to 64 characters here, the same bound ReadReplay puts on "f"; the
    // check text below is cut to match "ck" in ReadCheckable.
    std::string out =
        "{\"seed\":" + Quoted(Hex(replay.seed)) + ",\"lv\":" + std::to_string(replay.level) +
        ",\"n\":" + std::to_string(replay.frames) + ",\"e\":" + Quoted(events) +
        ",\"f\":" + Quoted(replay.finalState.substr(0, 64)) + ",\"ok\":" + (playable ? "1" : "0");
    for (const auto& [kind, name] : kUnwatchable) {
        if (!playable && kind == why)
            out += ",\"x\":" + Quoted(name);
    }
    // These five members are written together or not at all. ReadCheckable looks for "rv" alone
    // and, once it is there, requires the other four.
    if (version > 0) {
        out += ",\"rv\":" + std::to_string(version) + ",\"tu\":" + (replay.tutorial ? "1" : "0") +
               ",\"su\":" + Quoted(replay.setup) + ",\"in\":" + Quoted(inputs) +
               ",\"ck\":" + Quoted(replay.check.substr(0, 64));
    }
    return out + "}";
}

// The stored reason, or Unknown when none is stored or it is not one this game writes.
Unwatchable ReadUnwatchable(JsonValue object) {
    const auto member = object.Member("x");
    const auto text = member ? member->AsString() : std::nullopt;
    for (const auto& [kind, name] : kUnwatchable) {
        if (text && *text == name)
            return kind;
    }
    return Unwatchable::Unknown;
}

// The members of a replay that can be checked on its own; a replay without them was recorded
// before (version 0).
bool ReadCheckable(JsonValue object, Replay& replay, std::string& why) {
    if (!object.Member("rv"))
        return true;
    Fields f(object, why);
    std::string inputs;
    int tutorial = 0;
    if (!f.Int("rv", replay.rulesVersion, 1, kIntMax) || !f.Int("tu", tutorial, 0, 1) ||
        !f.Text("su", replay.setup, kMaxSetupText) || !f.Text("in", inputs, kMaxInputsText) ||
        !f.Text("ck", replay.check, 64))
        return false;
    auto parsed = ReadInputsText(inputs);
    if (!parsed) {
        why = "the replay's inputs are malformed";
        return false;
    }
    replay.tutorial = tutorial == 1;
    replay.inputs = std::move(*parsed);
    return true;
}

// Reads the plain members first, then decodes the seed and events, and last the checkable group.
// `replay` may be partly filled when this returns false, so callers drop the record it belongs to.
bool ReadReplay(JsonValue object, Replay& replay, std::string& why) {
    Fields f(object, why);
    std::string seed, events;
    int playable = 0;
    // Only a replay of the first format has "draws"; its seed was the run's, not the round's.
    uint64_t runDraws = 0;
    const bool runSeeded = object.Member("draws").has_value();
    if (!f.Text("seed", seed, 16) || (runSeeded && !f.Int("draws", runDraws, 0, INT64_MAX)) ||
        !f.Int("lv", replay.level, 0, kIntMax) || !f.Int("n", replay.frames, 0, kIntMax) ||
        !f.Text("e", events, kMaxEventsText) || !f.Text("f", replay.finalState, 64) ||
        !f.Int("ok", playable, 0, 1))
        return false;
    // With at most 16 characters the number cannot overflow 64 bits. The end check refuses stray
    // characters, including a "0x" prefix, while shorter seeds are accepted: "ff" reads as 255.
    const auto [ptr, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), replay.seed, 16);
    if (seed.empty() || ec != std::errc() || ptr != seed.data() + seed.size()) {
        why = "the replay's seed is not hexadecimal";
        return false;
    }
    auto parsed = ReadEventsText(events);
    if (!parsed) {
        why = "the replay's events are malformed";
        return false;
    }
    replay.events = std::move(*parsed);
    replay.playable = playable == 1 && !runSeeded;
    // The presence of "draws" overrides both stored members: such a replay is unplayable even with
    // "ok" at 1, and its reason is OlderVersion even if "x" names another. Otherwise "x" is
    // consulted just for an unplayable replay.
    replay.why = replay.playable ? Unwatchable::Unknown
                 : runSeeded     ? Unwatchable::OlderVersion
                                 : ReadUnwatchable(object);
    return ReadCheckable(object, replay, why);
}

// "id" must stay the first member. PiecewiseBook finds where a round begins by searching for an
// object that opens with it, and the nested replay and the totals open with other names ("seed"
// and "n"), so they are not mistaken for rounds.
std::string RecordJson(const RoundRecord& r) {
    using std::to_string;
    return "{\"id\":" + to_string(r.id) + ",\"m\":" + to_string(r.mode) +
           ",\"s\":" + to_string(r.score) + ",\"l\":" + to_string(r.largest) +
           ",\"sh\":" + to_string(r.shots) + ",\"mg\":" + to_string(r.merges) +
           ",\"c\":" + to_string(r.coins) + ",\"t\":" + to_string(r.seconds) +
           ",\"d\":" + to_string(r.date) + (r.hinted ? ",\"hint\":1" : "") +
           ",\"r\":" + ReplayJson(r.replay) + "}";
}

// The range on "m" matters beyond this function, since the mode selects one of the book's kModes
// lists. A false return can leave `r` partly filled; the callers read into a local record and keep
// it only on success.
bool ReadRecord(JsonValue object, RoundRecord& r, std::string& why) {
    Fields f(object, why);
    JsonValue replay = object;
    // The running round has no id yet (0); the book gives one when it joins.
    if (!f.Int("id", r.id, 0, kIntMax) || !f.Int("m", r.mode, 0, RecordBook::kModes - 1) ||
        !f.Int("s", r.score, 0, kIntMax) || !f.Int("l", r.largest, 0, kIntMax) ||
        !f.Int("sh", r.shots, 0, kIntMax) || !f.Int("mg", r.merges, 0, kIntMax) ||
        !f.Int("c", r.coins, 0, kIntMax) || !f.Int("t", r.seconds, 0, kIntMax) ||
        !f.Int("d", r.date, 0, INT64_MAX) || !f.Object("r", replay))
        return false;
    // Only a hinted round carries the mark (rounds stored before it existed had no hints).
    int hinted = 0;
    // The mark is either absent or exactly 1; a stored 0 is refused, as RecordJson leaves the
    // member out for a round without hints.
    if (object.Member("hint") && !f.Int("hint", hinted, 1, 1))
        return false;
    r.hinted = hinted == 1;
    // The replay's JSON has no mode of its own, so it is taken from the round.
    r.replay.mode = r.mode;
    return ReadReplay(replay, r.replay, why);
}

std::string TotalsJson(const RecordBook::Totals& t) {
    using std::to_string;
    return "{\"n\":" + to_string(t.rounds) + ",\"sum\":" + to_string(t.scoreSum) +
           ",\"big\":" + to_string(t.largestEver) + ",\"mg\":" + to_string(t.merges) +
           ",\"t\":" + to_string(t.seconds) + ",\"best\":" + to_string(t.bestScore) +
           ",\"recent\":" + IdList(t.recentScores) + "}";
}

// Stops at the first bad member, leaving the later ones at their defaults. The callers move the
// totals into place only after a true result, so a half-read set does not reach the book.
bool ReadTotals(JsonValue object, RecordBook::Totals& t, std::string& why) {
    Fields f(object, why);
    return f.Int("n", t.rounds, 0, kIntMax) && f.Int("sum", t.scoreSum, 0, INT64_MAX) &&
           f.Int("big", t.largestEver, 0, kIntMax) && f.Int("mg", t.merges, 0, INT64_MAX) &&
           f.Int("t", t.seconds, 0, INT64_MAX) && f.Int("best", t.bestScore, 0, kIntMax) &&
           f.Ints("recent", t.recentScores, RecordBook::kMedianWindow, 0, kIntMax);
}

// Checks the length before parsing, so an oversized text costs no parsing work. The root must be
// an object because the callers look up named members in it straight away.
std::optional<JsonDocument> ParseBounded(std::string_view text, size_t bound, std::string& why) {
    if (text.size() > bound) {
        why = "it is longer than the bound of " + std::to_string(bound) + " characters";
        return std::nullopt;
    }
    auto document = JsonDocument::Parse(text, "stored records");
    if (!document || !document->Root().IsObject()) {
        why = "it is not a JSON object";
        return std::nullopt;
    }
    return document;
}

// Appends one "D<letter>" token of a step-delta list ("3a.0b.12c7"): D counts steps since the
// previous token.
void AppendDeltaToken(std::string& out, int at, int& previous, char letter) {
    // The separator goes before a token, not after it, so the list has no trailing '.', which
    // ReadDeltaTokens would refuse. The caller may append a value after this returns. `previous`
    // must start at 0 and be carried from token to token, and steps must not decrease: a negative
    // difference would write a minus sign the reader does not take.
    if (!out.empty())
        out += '.';
    out += std::to_string(at - previous);
    out += letter;
    previous = at;
}

// Walks a step-delta list, calling read(at, tail) with each token's absolute step and what
// follows its count. False on an empty or trailing token, a missing or overflowing count, or a
// tail that read refuses.
template <typename Read>
bool ReadDeltaTokens(std::string_view text, Read read) {
    // The running sum turns differences back into absolute steps: "3a.0b.12c7" calls read with 3,
    // 3 and 15. An empty text succeeds without a call, which gives an empty list.
    int at = 0;
    while (!text.empty()) {
        const size_t end = text.find('.');
        const std::string_view token = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (end != std::string_view::npos && text.empty())
            return false;  // a trailing separator
        size_t digits = 0;
        while (digits < token.size() && token[digits] >= '0' && token[digits] <= '9')
            ++digits;
        int delta = 0;
        // A token made of digits alone, or an empty one, is refused here, so `read` gets a tail of
        // at least one character. The last test keeps the sum within 32 bits without overflowing
        // itself: at step 2147483000 a count of 647 is the largest accepted.
        if (digits == token.size() || !ParseDecimal(token.substr(0, digits), delta) ||
            delta > INT32_MAX - at)
            return false;
        at += delta;
        if (!read(at, token.substr(digits)))
            return false;
    }
    return true;
}

}  // namespace

// A shot at frame 12 with value 40, a late pause at 20 with value 7 and an end at 20 give
// "12s40.8P7.0e". An event whose kind has no letter is skipped before `previous` moves, so the
// next difference still counts from the last event written.
std::string EventsText(const std::vector<ReplayEvent>& events) {
    std::string out;
    int previous = 0;
    for (const ReplayEvent& event : events) {
        const KindLetter* kind = ByKind(event.kind);
        if (kind == nullptr)
            continue;
        AppendDeltaToken(out, event.frame, previous,
                         event.late ? static_cast<char>(kind->letter - 'a' + 'A') : kind->letter);
        if (kind->hasValue)
            out += std::to_string(event.value);
    }
    return out;
}

std::optional<std::vector<ReplayEvent>> ReadEventsText(std::string_view text) {
    std::vector<ReplayEvent> events;
    const bool read = ReadDeltaTokens(text, [&](int frame, std::string_view tail) {
        // Taking the front character relies on ReadDeltaTokens refusing a token with nothing after
        // its count.
        const char letter = tail.front();
        const bool late = letter >= 'A' && letter <= 'Z';
        const KindLetter* kind = ByLetter(late ? static_cast<char>(letter - 'A' + 'a') : letter);
        if (kind == nullptr)
            return false;
        ReplayEvent event;
        event.frame = frame;
        event.kind = kind->kind;
        event.late = late;
        const std::string_view value = tail.substr(1);
        // A kind with a value needs a complete number after its letter, and the others need
        // nothing there: "5s" and "5e1" are both refused.
        if (kind->hasValue ? !ParseDecimal(value, event.value) : !value.empty())
            return false;
        events.push_back(event);
        return true;
    });
    if (!read)
        return std::nullopt;
    return events;
}

std::string InputsText(const std::vector<RoundInputAt>& inputs) {
    std::string out;
    int previous = 0;
    for (const RoundInputAt& input : inputs) {
        const auto* found =
            std::find_if(std::begin(kActions), std::end(kActions),
                         [&](const ActionLetter& a) { return a.action == input.action; });
        if (found != std::end(kActions))
            AppendDeltaToken(out, input.step, previous, found->letter);
    }
    return out;
}

std::optional<std::vector<RoundInputAt>> ReadInputsText(std::string_view text) {
    std::vector<RoundInputAt> inputs;
    const bool read = ReadDeltaTokens(text, [&](int step, std::string_view tail) {
        // Compares the whole tail with a one-character view, so an upper-case letter or anything
        // after the letter, as in "4p7", matches no action and refuses the list.
        const auto* found = std::find_if(
            std::begin(kActions), std::end(kActions),
            [&](const ActionLetter& a) { return tail == std::string_view(&a.letter, 1); });
        if (found == std::end(kActions))
            return false;
        inputs.push_back({step, found->action});
        return true;
    });
    if (!read)
        return std::nullopt;
    return inputs;
}

std::string RecordText(const RoundRecord& record) {
    return RecordJson(record);
}

// Strict: one bad member refuses the round, and `why` names the first fault. `why` should come in
// empty, since Fields does not replace a text already there.
std::optional<RoundRecord> ReadRecordText(std::string_view text, std::string& why) {
    auto document = ParseBounded(text, kMaxRecordText, why);
    if (!document)
        return std::nullopt;
    RoundRecord record;
    if (!ReadRecord(document->Root(), record, why))
        return std::nullopt;
    return record;
}

// The order and spelling of the members are relied on by PiecewiseBook, which cuts the text at
// "next", "top", "last" and "stats" and expects the statistics to come last. Adding, moving or
// spacing members here means changing those searches too. Rounds come out in ascending id, the
// order of the map.
std::string BookText(const RecordBook& book) {
    std::string out = "{\"v\":" + std::to_string(kFormat) +
                      ",\"next\":" + std::to_string(book.NextId()) + ",\"rounds\":[";
    bool first = true;
    for (const auto& [id, round] : book.Rounds()) {
        out += (first ? "" : ",") + RecordJson(round);
        first = false;
    }
    out += "],\"top\":[";
    for (int mode = 0; mode < RecordBook::kModes; ++mode)
        out += (mode ? "," : "") + IdList(book.TopIds(mode));
    out += "],\"last\":" + IdList(book.LastIds()) + ",\"stats\":[";
    for (int mode = 0; mode < RecordBook::kModes; ++mode)
        out += (mode ? "," : "") + TotalsJson(book.ModeTotals(mode));
    return out + "]}";
}

namespace {

// The book's parts as far as they read. Strict, the first fault refuses the whole text; else
// each round, list and mode's statistics that cannot be read is dropped alone (and said so in
// `dropped`), and what it held is rebuilt from the rounds that read.
std::optional<RecordBook> ReadBook(std::string_view text, bool strict, std::string& why,
                                   std::vector<std::string>* dropped) {
    auto document = ParseBounded(text, kMaxBookText, why);
    if (!document)
        return std::nullopt;
    // Decides what a fault costs, and returns true when reading may go on. In strict mode it keeps
    // the first reason and returns false, upon which the caller gives up. Otherwise it notes the
    // loss and clears `why`, without which the next fault would be reported with this one's text.
    // The argument is taken by value, so passing `why` itself works.
    const auto drop = [&](std::string what) {
        if (strict) {
            if (why.empty())
                why = std::move(what);
            return false;
        }
        if (dropped != nullptr)
            dropped->push_back(std::move(what));
        why.clear();
        return true;
    };
    const JsonValue root = document->Root();
    int format = kFormat, nextId = 1;
    if (!Fields(root, why).Int("v", format, kOldestFormat, kFormat) && !drop(why))
        return std::nullopt;
    if (!Fields(root, why).Int("next", nextId, 1, kIntMax) && !drop(why))
        return std::nullopt;

    // The most rounds the lists can refer to, when no round is in two of them: 3 * 10 + 10 = 40. A
    // longer array is refused as a whole, not shortened.
    const size_t maxRounds = RecordBook::kModes * RecordBook::kTopSize + RecordBook::kLastSize;
    std::vector<RoundRecord> records;
    JsonValue rounds = root;
    if (Fields(root, why).Array("rounds", rounds, maxRounds)) {
        for (size_t i = 0; i < rounds.Size(); ++i) {
            RoundRecord record;
            std::string fault;
            if (rounds.At(i).IsObject() && ReadRecord(rounds.At(i), record, fault)) {
                records.push_back(std::move(record));
            } else if (!drop("round " + std::to_string(i) + ": " +
                             (fault.empty() ? "not an object" : fault))) {
                return std::nullopt;
            }
        }
    } else if (!drop(why)) {
        return std::nullopt;
    }

    std::vector<std::optional<std::vector<int>>> topIds(RecordBook::kModes);
    JsonValue top = root;
    const bool topRead = Fields(root, why).Array("top", top, RecordBook::kModes);
    if (!topRead && !drop(why))
        return std::nullopt;
    // The array may hold fewer lists than there are modes. Modes past its end stay nullopt without
    // counting as a fault, even in strict mode, and FromParts rebuilds them from the rounds.
    for (size_t mode = 0; topRead && mode < top.Size(); ++mode) {
        std::vector<int> ids;
        if (top.At(mode).IsArray() && top.At(mode).Size() <= RecordBook::kTopSize &&
            Fields::ReadInts(top.At(mode), ids, 1, kIntMax))
            topIds[mode] = std::move(ids);
        else if (!drop("the top list of mode " + std::to_string(mode) + " is malformed"))
            return std::nullopt;
    }

    // Made with an empty vector inside so that Ints has somewhere to write. A failed read may
    // leave some ids in it, hence the reset: nullopt asks FromParts to rebuild the list, whereas a
    // partial one would be taken as stored.
    std::optional<std::vector<int>> lastIds(std::in_place);
    if (!Fields(root, why).Ints("last", *lastIds, RecordBook::kLastSize, 1, kIntMax)) {
        lastIds.reset();
        if (!drop(why))
            return std::nullopt;
    }

    std::vector<std::optional<RecordBook::Totals>> totals(RecordBook::kModes);
    JsonValue stats = root;
    const bool statsRead = Fields(root, why).Array("stats", stats, RecordBook::kModes);
    if (!statsRead && !drop(why))
        return std::nullopt;
    for (size_t mode = 0; statsRead && mode < stats.Size(); ++mode) {
        RecordBook::Totals modeTotals;
        std::string fault;
        if (stats.At(mode).IsObject() && ReadTotals(stats.At(mode), modeTotals, fault))
            totals[mode] = std::move(modeTotals);
        else if (!drop("the statistics of mode " + std::to_string(mode) + ": " + fault))
            return std::nullopt;
    }
    if (format < kFormat) {
        engine::log::Warn(
            "Records: the book was written before rounds had seeds of their own; its rounds stay "
            "ranked and counted but cannot be watched");
    }
    return RecordBook::FromParts(nextId, std::move(records), std::move(topIds), std::move(lastIds),
                                 std::move(totals));
}

// The text between `from` (after it) and the first `to` after that, or nullopt.
std::optional<std::string_view> Between(std::string_view text, std::string_view from,
                                        std::string_view to) {
    // Takes the first match of `from`. When `to` is absent the rest of the text is returned, so a
    // cut text still yields a piece, which the caller's parse then accepts or refuses.
    const size_t start = text.find(from);
    if (start == std::string_view::npos)
        return std::nullopt;
    const size_t first = start + from.size();
    const size_t end = text.find(to, first);
    return text.substr(first, end == std::string_view::npos ? text.size() - first : end - first);
}

// Reads `piece` alone as a JSON value handed to `read`; false when it does not parse or read.
template <class Read>
bool ReadPiece(std::string_view piece, Read read) {
    auto document = JsonDocument::Parse(piece, "stored records");
    return document && read(document->Root());
}

// What can be read of a book whose text is no JSON at all (a damaged byte inside a string, a
// cut): the parts the writer lays out in a fixed order are found by their names and each read
// alone, so a damaged round costs only that round.
RecordBook PiecewiseBook(std::string_view text, std::vector<std::string>& dropped) {
    int nextId = 1;
    // The result is not checked: when the number is absent, empty or too large, the id stays 1.
    if (const auto next = Between(text, "\"next\":", ","))
        ParseDecimal(*next, nextId);
    std::vector<RoundRecord> records;
    // The rounds run from the first round's start to the lists (or the end of a cut text).
    constexpr std::string_view kRoundStart = "{\"id\":";
    // Without any round start both positions clamp to the text's length, which makes `roundsText`
    // empty and keeps substr within its range.
    const size_t roundsAt = std::min(text.find(kRoundStart), text.size());
    const std::string_view roundsText =
        text.substr(roundsAt, std::min(text.find("],\"top\":", roundsAt), text.size()) - roundsAt);
    // A piece runs from one round start to the next, less the comma between them. If a start
    // itself is damaged, that round's text stays attached to the piece before it. In a cut text
    // the last piece runs to the cut.
    for (size_t at = roundsText.find(kRoundStart); at != std::string_view::npos;) {
        const size_t next = roundsText.find(kRoundStart, at + 1);
        std::string_view piece = roundsText.substr(
            at, next == std::string_view::npos ? std::string_view::npos : next - at);
        if (!piece.empty() && piece.back() == ',')
            piece.remove_suffix(1);
        RoundRecord record;
        std::string why;
        if (piece.size() <= kMaxRecordText && ReadPiece(piece, [&](JsonValue v) {
                return v.IsObject() && ReadRecord(v, record, why);
            }))
            records.push_back(std::move(record));
        else
            dropped.push_back("a round that does not read: " + (why.empty() ? "malformed" : why));
        at = next;
    }
    std::vector<std::optional<std::vector<int>>> topIds(RecordBook::kModes);
    if (const auto top = Between(text, "\"top\":", ",\"last\":")) {
        // The results of this read and the two below are ignored on purpose of the nullopt
        // defaults: a piece that does not parse leaves them in place, and FromParts rebuilds what
        // is missing.
        ReadPiece(*top, [&](JsonValue v) {
            for (size_t mode = 0; v.IsArray() && mode < v.Size() && mode < topIds.size(); ++mode) {
                std::vector<int> ids;
                if (v.At(mode).IsArray() && v.At(mode).Size() <= RecordBook::kTopSize &&
                    Fields::ReadInts(v.At(mode), ids, 1, kIntMax))
                    topIds[mode] = std::move(ids);
            }
            return true;
        });
    }
    std::optional<std::vector<int>> lastIds;
    if (const auto last = Between(text, "\"last\":", ",\"stats\":")) {
        ReadPiece(*last, [&](JsonValue v) {
            std::vector<int> ids;
            if (v.IsArray() && v.Size() <= RecordBook::kLastSize &&
                Fields::ReadInts(v, ids, 1, kIntMax))
                lastIds = std::move(ids);
            return true;
        });
    }
    std::vector<std::optional<RecordBook::Totals>> totals(RecordBook::kModes);
    // The statistics close the book: they run to its last "]".
    const size_t statsAt = text.find("\"stats\":");
    // The last ']' is searched from the end because each mode's "recent" list has a ']' of its
    // own, so the first one after "stats" would cut the array short. The piece includes that
    // bracket and leaves out the book's closing brace.
    const size_t statsEnd = text.rfind(']');
    if (statsAt != std::string_view::npos && statsEnd != std::string_view::npos &&
        statsEnd > statsAt) {
        const size_t first = statsAt + std::string_view("\"stats\":").size();
        ReadPiece(text.substr(first, statsEnd + 1 - first), [&](JsonValue v) {
            for (size_t mode = 0; v.IsArray() && mode < v.Size() && mode < totals.size(); ++mode) {
                RecordBook::Totals modeTotals;
                std::string why;
                if (v.At(mode).IsObject() && ReadTotals(v.At(mode), modeTotals, why))
                    totals[mode] = std::move(modeTotals);
            }
            return true;
        });
    }
    for (int mode = 0; mode < RecordBook::kModes; ++mode) {
        if (!topIds[mode] || !totals[mode])
            dropped.push_back("the list or statistics of mode " + std::to_string(mode) +
                              " do not read; they are rebuilt from the rounds kept");
    }
    return RecordBook::FromParts(nextId, std::move(records), std::move(topIds), std::move(lastIds),
                                 std::move(totals));
}

}  // namespace

std::optional<RecordBook> ReadBookText(std::string_view text, std::string& why) {
    return ReadBook(text, /*strict=*/true, why, nullptr);
}

// Tries the lenient read first and returns at once if nothing was dropped. Otherwise the piecewise
// read also runs, and its book replaces the first only if it holds more rounds; on a tie the first
// stays. The list of losses comes from the first read in either case, as the notes of the second
// are discarded.
BookSalvage SalvageBookText(std::string_view text) {
    BookSalvage salvage;
    std::string why;
    if (auto book = ReadBook(text, /*strict=*/false, why, &salvage.dropped)) {
        salvage.book = std::move(*book);
        if (salvage.dropped.empty())
            return salvage;
    } else {
        // In lenient mode a fault in a part does not end the read, so arriving here means the text
        // was too long or not a JSON object. The book is then still the default one, and a text
        // over the bound is not searched piecewise either.
        salvage.dropped.push_back(why);
    }
    // Damage in the names of the JSON may hide rounds that read part by part.
    if (text.size() <= kMaxBookText) {
        std::vector<std::string> unused;
        RecordBook pieces = PiecewiseBook(text, unused);
        if (pieces.Rounds().size() > salvage.book.Rounds().size())
            salvage.book = std::move(pieces);
    }
    return salvage;
}

}  // namespace records
