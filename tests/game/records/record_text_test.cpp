/*
 * Checks the text form of a record book and its parts: writing and reading back, the size bound,
 * and refusal of damaged input. Played builds rounds with full replays, BookText or RecordText
 * writes them, and the matching reader returns an optional plus a reason in why. Replay events
 * have their own compact text, tested separately at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/records/RecordText.h"

namespace records {
namespace {

RoundRecord Played(int mode, int score, int shots) {
    RoundRecord r;
    r.mode = mode;
    r.score = score;
    r.largest = 512;
    r.shots = shots;
    r.merges = shots / 2;
    r.coins = 3;
    r.seconds = 95;
    r.date = 1700000000;
    // This seed is above the largest signed 64-bit value, so it survives the trip only if it is
    // handled as unsigned.
    r.replay.seed = 0xfedcba9876543210ull;
    r.replay.draws = 123456789;
    r.replay.mode = mode;
    r.replay.frames = shots * 25;
    r.replay.finalState = "00ff00ff00ff00ff";
    // Shots come 25 frames apart from frame 3, keeping the events in frame order. The Pause and
    // End that follow share the frame shots * 25, so a gap of zero occurs too.
    for (int i = 0; i < shots; ++i)
        r.replay.events.push_back({i * 25 + 3, ReplayEvent::Kind::Shot, i % 5, false});
    r.replay.events.push_back({shots * 25, ReplayEvent::Kind::Pause, 0, true});
    r.replay.events.push_back({shots * 25, ReplayEvent::Kind::End, 0, true});
    return r;
}

TEST(RecordText, ABookSurvivesItsStoredText) {
    RecordBook book;
    for (int i = 0; i < 25; ++i)
        book.Add(Played(i % 3, 1000 + 37 * i, 20 + i));
    std::string why;
    const auto read = ReadBookText(BookText(book), why);
    ASSERT_TRUE(read.has_value()) << why;
    EXPECT_TRUE(*read == book);
    // Rankings and statistics are compared as well, since the reader must restore what they are
    // computed from.
    for (int mode = 0; mode < RecordBook::kModes; ++mode)
        EXPECT_EQ(read->Top(mode), book.Top(mode));
    EXPECT_EQ(read->Stats(1), book.Stats(1));
}

TEST(RecordText, TheFullestBookStaysWithinTheBound) {
    RecordBook book;
    // The longest replay a record keeps: every shot's event at the widest frame gaps.
    for (int i = 0; i < 60; ++i) {
        // Falling scores make each mode's ten best its first ten rounds, 0 to 29 overall, while
        // the last ten are 50 to 59. The lists share no round, so the book holds as many as it
        // can.
        RoundRecord r = Played(i % 3, 2000000000 - i, 3000);
        book.Add(r);
    }
    const std::string text = BookText(book);
    EXPECT_LE(text.size(), kMaxBookText);
    std::string why;
    EXPECT_TRUE(ReadBookText(text, why).has_value()) << why;
    // A replay over its bound is kept as a ranked round that cannot be watched.
    RoundRecord longest = Played(0, 1, 5000);
    longest.id = 1;
    // Confirms that 5000 shots really exceed the bound; otherwise the checks below would prove
    // nothing.
    ASSERT_GT(EventsText(longest.replay.events).size(), kMaxEventsText);
    const auto read = ReadRecordText(RecordText(longest), why);
    ASSERT_TRUE(read.has_value()) << why;
    EXPECT_FALSE(read->replay.playable);
    EXPECT_TRUE(read->replay.events.empty());
    EXPECT_EQ(read->score, 1);
}

TEST(RecordText, DamagedTextIsRefusedWithAReason) {
    RecordBook book;
    book.Add(Played(0, 500, 3));
    const std::string good = BookText(book);
    // The fifth case swaps the first six characters, so that v reads 2. The two lambdas each
    // damage one field of otherwise good text: a negative score, then a bad first character in the
    // events.
    const std::string cases[] = {
        "",
        "{broken",
        "[]",
        good.substr(0, good.size() / 2),
        "{\"v\":2" + good.substr(6),
        [&] {
            std::string t = good;
            t.replace(t.find("\"s\":500"), 7, "\"s\":-5");
            return t;
        }(),
        [&] {
            std::string t = good;
            t.replace(t.find("\"e\":\"") + 5, 1, "x");
            return t;
        }(),
        std::string(kMaxBookText + 1, ' '),
    };
    for (const std::string& text : cases) {
        std::string why;
        EXPECT_FALSE(ReadBookText(text, why).has_value()) << text.substr(0, 60);
        EXPECT_FALSE(why.empty());
    }
}

TEST(RecordText, EventsRoundTripAndMalformedEventsAreRefused) {
    const std::vector<ReplayEvent> events = {{0, ReplayEvent::Kind::Shot, 2, false},
                                             {40, ReplayEvent::Kind::Pause, 0, true},
                                             {55, ReplayEvent::Kind::Resume, 1, false},
                                             {90, ReplayEvent::Kind::VideoFailure, 0, true}};
    // Each event starts with the frames since the one before: 0, 40, 15, 35. The letter gives the
    // kind, in upper case when the last field is true. The number after it is the event's value,
    // which F goes without.
    EXPECT_EQ(EventsText(events), "0s2.40P0.15r1.35F");
    EXPECT_EQ(ReadEventsText(EventsText(events)), events);
    // Among these are a missing gap, an unknown letter, a shot without its value, a trailing dot,
    // a negative gap and a number too large for int.
    for (const char* bad : {"s2", "3q", "3s", "3s2.", "3p1x", "-1s2", "99999999999s1"})
        EXPECT_FALSE(ReadEventsText(bad).has_value()) << bad;
}

}  // namespace
}  // namespace records
