#include <gtest/gtest.h>

#include <random>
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
    r.replay.seed = 0xfedcba9876543210ull;
    r.replay.mode = mode;
    r.replay.frames = shots * 25;
    r.replay.finalState = "00ff00ff00ff00ff";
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
    const std::string cases[] = {
        "",
        "{broken",
        "[]",
        good.substr(0, good.size() / 2),
        "{\"v\":3" + good.substr(6),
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

// The hint's mark is stored only on a hinted round, so an ordinary round's text is what it
// was before the mark existed; a mark other than 1 is damage.
TEST(RecordText, TheHintMarkIsKeptOnlyWhereAHintWasShown) {
    RoundRecord plain = Played(0, 500, 3);
    RoundRecord hinted = plain;
    hinted.hinted = true;
    const std::string plainText = RecordText(plain);
    const std::string hintedText = RecordText(hinted);
    EXPECT_EQ(plainText.find("\"hint\""), std::string::npos);
    std::string why;
    const auto read = ReadRecordText(hintedText, why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(*read, hinted);
    for (const char* mark : {"\"hint\":0", "\"hint\":2", "\"hint\":\"1\""}) {
        std::string damaged = hintedText;
        damaged.replace(damaged.find("\"hint\":1"), 8, mark);
        EXPECT_FALSE(ReadRecordText(damaged, why)) << mark;
    }
}

// Books of the first format kept the run's seed and its draws before the round: their rounds
// stay ranked and counted, but their replays cannot be played on the round's seed.
TEST(RecordText, ABookOfTheFirstFormatKeepsItsRankingWithoutReplays) {
    RecordBook book;
    book.Add(Played(0, 500, 3));
    book.Add(Played(0, 900, 4));
    std::string text = BookText(book);
    ASSERT_EQ(text.substr(0, 6), "{\"v\":2");
    text.replace(0, 6, "{\"v\":1");
    for (size_t at = 0; (at = text.find("\"seed\":", at)) != std::string::npos; at += 30)
        text.insert(text.find(',', at) + 1, "\"draws\":123456789,");
    std::string why;
    const auto read = ReadBookText(text, why);
    ASSERT_TRUE(read.has_value()) << why;
    ASSERT_EQ(read->Top(0).size(), 2u);
    EXPECT_EQ(read->Top(0)[0].score, 900);
    EXPECT_EQ(read->Stats(0), book.Stats(0));
    for (const RoundRecord& round : read->Top(0))
        EXPECT_FALSE(round.replay.playable) << round.id;
    // A first-format replay whose draws are not a count is damaged, not merely old.
    text.replace(text.find("123456789"), 9, "-4");
    EXPECT_FALSE(ReadBookText(text, why).has_value());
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

TEST(RecordText, InputsRoundTripAndMalformedInputsAreRefused) {
    const std::vector<RoundInputAt> inputs = {{12, RoundAction::Pause},
                                              {12, RoundAction::Resume},
                                              {400, RoundAction::ContinueAccepted},
                                              {2147483647, RoundAction::End}};
    EXPECT_EQ(InputsText(inputs), "12p.0r.388c.2147483247e");
    EXPECT_EQ(ReadInputsText(InputsText(inputs)), inputs);
    for (const char* bad : {"p", "3", "3x", "3p.", ".3p", "3pr", "3p1", "-1p", "2147483647p.1r"})
        EXPECT_FALSE(ReadInputsText(bad).has_value()) << bad;
}

// A book damaged in one place loses that place only: a round that does not read is dropped
// alone, a list or a mode's statistics that does not read is rebuilt from the rounds kept.
TEST(RecordText, ADamagedBookKeepsEverythingThatReads) {
    RecordBook book;
    for (int i = 0; i < 6; ++i)
        book.Add(Played(i % 2, 100 * (i + 1), 3 + i));
    const std::string good = BookText(book);
    const auto edited = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return t.replace(at, from.size(), to);
    };
    struct Case {
        const char* name;
        std::string text;
        // The rounds of mode 0 and 1 the salvaged book ranks, and mode 0's counted rounds.
        size_t top0, top1;
        int rounds0;
    };
    const Case cases[] = {
        {"a round's score out of range", edited("\"s\":300", "\"s\":-3"), 2, 3, 3},
        {"a round's events malformed", edited("\"e\":\"", "\"e\":\"x"), 2, 3, 3},
        {"a round that is no object", edited("{\"id\":2,", "7,{\"id\":2,"), 3, 3, 3},
        {"the top lists", edited("\"top\":[[", "\"top\":[[\"x\","), 3, 3, 3},
        {"the last list", edited("\"last\":[", "\"last\":[0,"), 3, 3, 3},
        {"mode 0's statistics", edited("\"stats\":[{\"n\":3", "\"stats\":[{\"n\":-3"), 3, 3, 3},
        {"the format", edited("{\"v\":2", "{\"v\":9"), 3, 3, 3},
        // Damage that leaves no JSON at all: a quote in a round's events, a byte that is no
        // UTF-8 in another's digest.
        {"a quote in round 1", edited("\"e\":\"3s", "\"e\":\"3\"s"), 2, 3, 3},
        {"a stray byte in round 4", edited("{\"id\":4,", "{\"id\":4,\"x\":\"\xff\","), 3, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        ASSERT_FALSE(ReadBookText(c.text, why).has_value());
        const BookSalvage salvage = SalvageBookText(c.text);
        EXPECT_FALSE(salvage.dropped.empty());
        EXPECT_EQ(salvage.book.Top(0).size(), c.top0);
        EXPECT_EQ(salvage.book.Top(1).size(), c.top1);
        EXPECT_EQ(salvage.book.Stats(0).rounds, c.rounds0);
        for (const RoundRecord& round : salvage.book.Last())
            EXPECT_EQ(book.Find(round.id), round);
        // What was salvaged reads back whole, and takes the next round.
        RecordBook next = salvage.book;
        const int id = next.Add(Played(0, 50, 3));
        EXPECT_GT(id, 6);
        const auto read = ReadBookText(BookText(next), why);
        ASSERT_TRUE(read.has_value()) << why;
        EXPECT_TRUE(*read == next);
    }
    // A cut book keeps the rounds before the cut and counts them.
    const BookSalvage cut = SalvageBookText(good.substr(0, good.find("{\"id\":5,") + 30));
    EXPECT_EQ(cut.book.Last().size(), 4u);
    EXPECT_EQ(cut.book.Stats(0).rounds + cut.book.Stats(1).rounds, 4);
    // A sound book is read whole; text that is no book at all salvages an empty one.
    EXPECT_TRUE(SalvageBookText(good).dropped.empty());
    EXPECT_TRUE(SalvageBookText(good).book == book);
    const BookSalvage nothing = SalvageBookText("{\"v\":2,\"rounds\":[{broken");
    EXPECT_FALSE(nothing.dropped.empty());
    EXPECT_TRUE(nothing.book == RecordBook{});
}

// The largest values the reader accepts, then another round added: nothing wraps round, and
// the book written next reads back.
TEST(RecordText, ValuesAtTheReadersEdgesTakeAnotherRound) {
    RecordBook book;
    book.Add(Played(0, 500, 3));
    std::string text = BookText(book);
    const auto set = [&](const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    set("\"next\":2", "\"next\":2147483647");
    set("{\"id\":1,", "{\"id\":2147483647,");
    set("\"last\":[1]", "\"last\":[2147483647]");
    set("\"top\":[[1]", "\"top\":[[2147483647]");
    set("\"stats\":[{\"n\":1,\"sum\":500,\"big\":512,\"mg\":1,\"t\":95",
        "\"stats\":[{\"n\":2147483647,\"sum\":9223372036854775807,\"big\":512,"
        "\"mg\":9223372036854775807,\"t\":9223372036854775807");
    std::string why;
    auto read = ReadBookText(text, why);
    ASSERT_TRUE(read.has_value()) << why;
    RoundRecord huge = Played(0, 2147483647, 3);
    huge.merges = 2147483647;
    huge.seconds = 2147483647;
    const int id = read->Add(huge);
    EXPECT_GT(id, 0);
    const RecordBook::Totals& totals = read->ModeTotals(0);
    EXPECT_EQ(totals.rounds, 2147483647);
    EXPECT_EQ(totals.scoreSum, INT64_MAX);
    EXPECT_EQ(totals.seconds, INT64_MAX);
    ASSERT_EQ(read->Top(0).size(), 2u);
    EXPECT_EQ(read->Top(0)[0].score, 2147483647);
    const auto again = ReadBookText(BookText(*read), why);
    ASSERT_TRUE(again.has_value()) << why;
    EXPECT_TRUE(*again == *read);
}

// Any one bit flipped anywhere in a book of ten rounds: what is salvaged reads back whole, and
// at most the two rounds around the flip are lost.
TEST(RecordText, OneFlippedBitCostsAtMostTheRoundsAroundIt) {
    RecordBook book;
    for (int i = 0; i < 10; ++i)
        book.Add(Played(i % 3, 100 + i, 4 + i));
    const std::string good = BookText(book);
    std::mt19937 random(7);
    for (int flip = 0; flip < 3000; ++flip) {
        std::string text = good;
        const size_t at = random() % text.size();
        text[at] = static_cast<char>(text[at] ^ (1 << (random() % 8)));
        const BookSalvage salvage = SalvageBookText(text);
        ASSERT_GE(salvage.book.Last().size(), 8u) << at << ": " << text.substr(at, 20);
        std::string why;
        ASSERT_TRUE(ReadBookText(BookText(salvage.book), why).has_value()) << why;
    }
}

// Why a round cannot be watched survives its stored text, so the ranking can say it.
TEST(RecordText, WhyARoundCannotBeWatchedIsKept) {
    using Why = Replay::Unwatchable;
    for (const Why why : {Why::Resumed, Why::Tutorial, Why::Unknown}) {
        RoundRecord r = Played(0, 10, 2);
        r.replay.playable = false;
        r.replay.why = why;
        std::string error;
        const auto read = ReadRecordText(RecordText(r), error);
        ASSERT_TRUE(read.has_value()) << error;
        EXPECT_EQ(read->replay.why, why);
    }
    std::string error;
    const auto longest = ReadRecordText(RecordText(Played(0, 1, 5000)), error);
    ASSERT_TRUE(longest.has_value()) << error;
    EXPECT_EQ(longest->replay.why, Why::TooLong);
    // A watchable round has no reason, whatever its text says.
    std::string text = RecordText(Played(0, 10, 2));
    text.insert(text.rfind('}', text.size() - 2), ",\"x\":\"tutorial\"");
    const auto watchable = ReadRecordText(text, error);
    ASSERT_TRUE(watchable.has_value()) << error;
    EXPECT_TRUE(watchable->replay.playable);
    EXPECT_EQ(watchable->replay.why, Why::Unknown);
}

}  // namespace
}  // namespace records
