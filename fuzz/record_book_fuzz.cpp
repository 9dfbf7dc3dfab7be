// Arbitrary text as a stored record book, read the two ways the game reads one: strictly (the
// writer's check and the ranking command) and round by round (the start-up load). Neither may
// fail; whatever they give must write back to a text that reads whole as the same book, and
// that book with one more round must read back too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "game/records/RecordText.h"

namespace {

// The book written and read back strictly: the same book.
void RequireRoundTrip(const records::RecordBook& book, const char* what) {
    std::string why;
    const std::string text = records::BookText(book);
    Require(text.size() <= records::kMaxBookText, std::string(what) + ": over the bound");
    const auto again = records::ReadBookText(text, why);
    Require(again.has_value(), std::string(what) + ": the written book is refused: " + why);
    Require(*again == book, std::string(what) + ": the book reads back different");
}

// A round of the book's first mode, at the edges of what a round may hold.
records::RoundRecord AnotherRound(const records::RecordBook& book) {
    records::RoundRecord round;
    round.mode = static_cast<int>(book.NextId() % records::RecordBook::kModes);
    round.score = book.NextId() % 2 ? 2147483647 : 0;
    round.shots = 1;
    round.merges = 2147483647;
    round.seconds = 2147483647;
    round.largest = 2147483647;
    round.replay.events = {{0, records::ReplayEvent::Kind::Shot, 2, false},
                           {2147483647, records::ReplayEvent::Kind::End, 0, true}};
    round.replay.frames = 2147483647;
    round.replay.mode = round.mode;
    return round;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (const auto strict = records::ReadBookText(text, why)) {
        RequireRoundTrip(*strict, "strict");
        const records::BookSalvage salvage = records::SalvageBookText(text);
        Require(salvage.dropped.empty(), "a book read whole salvaged with drops");
        Require(salvage.book == *strict, "a book read whole salvaged different");
    }
    records::RecordBook salvaged = records::SalvageBookText(text).book;
    RequireRoundTrip(salvaged, "salvaged");
    const int id = salvaged.Add(AnotherRound(salvaged));
    Require(id > 0, "the salvaged book took no round");
    RequireRoundTrip(salvaged, "salvaged with one more round");
    return 0;
}
