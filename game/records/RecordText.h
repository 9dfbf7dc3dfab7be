#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/records/RecordBook.h"
#include "game/records/RoundRecord.h"

namespace records {

// The record book's stored form: compact JSON. Every part of it is bounded (at most
// kTopSize rounds per mode plus kLastSize, each with a replay of at most kMaxEventsText
// characters of events), so the whole text never exceeds kMaxBookText.
inline constexpr size_t kMaxEventsText = 16 * 1024;
// The inputs besides the shots (pauses, resumes, continues) and the setup a replay carries.
inline constexpr size_t kMaxInputsText = 2 * 1024;
inline constexpr size_t kMaxSetupText = 256;
inline constexpr size_t kMaxRecordText = kMaxEventsText + kMaxInputsText + kMaxSetupText + 640;
inline constexpr size_t kMaxBookText =
    (RecordBook::kModes * RecordBook::kTopSize + RecordBook::kLastSize) * kMaxRecordText +
    RecordBook::kModes * (RecordBook::kMedianWindow * 12 + 256) + 1024;

std::string BookText(const RecordBook& book);
// The book the text holds, or nullopt with the reason in `why` when the text is not one this
// game wrote (malformed, a field missing or out of range, over the bound).
std::optional<RecordBook> ReadBookText(std::string_view text, std::string& why);

// What can be read of a stored book that may be damaged: every round, list and mode's
// statistics that reads is kept; the lists and statistics that do not are rebuilt from the
// rounds kept.
struct BookSalvage {
    RecordBook book;
    // What was dropped and why; empty when the whole text read.
    std::vector<std::string> dropped;
};
BookSalvage SalvageBookText(std::string_view text);

// One record alone (the running round's, stored with its board while it goes on).
std::string RecordText(const RoundRecord& record);
std::optional<RoundRecord> ReadRecordText(std::string_view text, std::string& why);

// A replay's events as text: "<frames since the previous event><kind>[<value>]" joined by
// ".", e.g. "40s2.3s0.120p.15r". Empty for no events.
std::string EventsText(const std::vector<ReplayEvent>& events);
std::optional<std::vector<ReplayEvent>> ReadEventsText(std::string_view text);

// The inputs besides the shots as text: "<steps since the previous input><letter>" joined by
// ".", the letters p (pause), r (resume), n (notice closed), c (continue taken), d (declined)
// and e (the round left), e.g. "120p.40r". Empty for no inputs.
std::string InputsText(const std::vector<RoundInputAt>& inputs);
std::optional<std::vector<RoundInputAt>> ReadInputsText(std::string_view text);

}  // namespace records
