/*
 * Checks how RecordBook ranks finished rounds, keeps the latest ones and adds up figures for each
 * mode. Add() gives a round its id and updates the lists, and the placement calls then describe
 * that latest round. Totals outlive the rounds they came from, because a round in neither list is
 * dropped. The last test also takes a book through its text and through FromParts(), which
 * rebuilds what was lost.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/records/RecordBook.h"
#include "game/records/RecordText.h"

namespace records {
namespace {

RoundRecord Round(int mode, int score) {
    RoundRecord r;
    r.mode = mode;
    r.score = score;
    // Deriving this from the score and fixing merges and seconds lets the statistics be worked out
    // by hand. The id stays unset because Add() assigns it.
    r.largest = score / 10;
    r.merges = 2;
    r.seconds = 10;
    return r;
}

std::vector<int> Scores(const std::vector<RoundRecord>& rounds) {
    std::vector<int> out;
    for (const RoundRecord& r : rounds)
        out.push_back(r.score);
    return out;
}

TEST(RecordBook, TopIsBestFirstBoundedAndTiesKeepTheEarlierRound) {
    RecordBook book;
    for (int score : {50, 300, 120, 300, 10, 80, 90, 70, 60, 40, 30, 200})
        book.Add(Round(0, score));
    const auto top = book.Top(0);
    // Twelve rounds go in and ten stay, so 30 and 10 fall out. The equal 300s are told apart by
    // id, the lower one being the earlier round.
    EXPECT_EQ(Scores(top), (std::vector<int>{300, 300, 200, 120, 90, 80, 70, 60, 50, 40}));
    EXPECT_LT(top[0].id, top[1].id);
    EXPECT_TRUE(book.Top(1).empty());
}

TEST(RecordBook, LastTenAreNewestFirstAcrossModes) {
    RecordBook book;
    for (int i = 1; i <= 12; ++i)
        book.Add(Round(i % 3, i));
    EXPECT_EQ(Scores(book.Last()), (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
}

TEST(RecordBook, PlacementMarksANewBestAndATopPlace) {
    struct Case {
        int score;
        bool newBest;
        int place;
    };
    RecordBook book;
    for (int i = 0; i < 10; ++i)
        book.Add(Round(1, 100 + i));
    // The cases build on each other. The second 500 ties and is no new best; 50 misses the ten,
    // which gives place 0. By then 500, 500, 109, 108, 107, 106 and the older 105 stand ahead of
    // the new 105, so it comes eighth.
    const Case cases[] = {{500, true, 1}, {500, false, 2}, {50, false, 0}, {105, false, 8}};
    for (const Case& c : cases) {
        const int id = book.Add(Round(1, c.score));
        EXPECT_EQ(book.LastPlacement().id, id);
        EXPECT_EQ(book.IsNewBest(), c.newBest) << c.score;
        EXPECT_EQ(book.TopPlace(), c.place) << c.score;
    }
}

TEST(RecordBook, StatisticsCountEveryRoundEvenWhenListsForgetIt) {
    RecordBook book;
    for (int i = 1; i <= 30; ++i)
        book.Add(Round(2, i * 10));
    const ModeStats stats = book.Stats(2);
    EXPECT_EQ(stats.rounds, 30);
    // The scores 10 to 300 sum to 4650 over 30 rounds. The median is the mean of 150 and 160; the
    // ten rounds still held would give 255.
    EXPECT_DOUBLE_EQ(stats.average, 155.0);
    EXPECT_DOUBLE_EQ(stats.median, 155.0);
    EXPECT_EQ(stats.largestEver, 30);
    EXPECT_EQ(stats.merges, 60);
    EXPECT_EQ(stats.secondsPlayed, 300);
    // Rounds neither list holds are gone; their ids are not found.
    EXPECT_FALSE(book.Find(1).has_value());
    EXPECT_TRUE(book.Find(30).has_value());
    // Rounds 21 to 30 are both the best and the latest, so the two lists share the same ten
    // rounds.
    EXPECT_EQ(book.Rounds().size(), 10u);
}

TEST(RecordBook, ARoundOfAnUnknownModeIsNotRanked) {
    RecordBook book;
    EXPECT_EQ(book.Add(Round(7, 100)), 0);
    EXPECT_EQ(book.Add(Round(-1, 100)), 0);
    EXPECT_TRUE(book.Last().empty());
}

// A round played with the coach's hint stays among the last rounds, marked, and touches
// nothing of its mode's ranking or figures: not when added, not after the book is stored and
// read again, and not when a stored top list names it.
TEST(RecordBook, AHintedRoundIsNeverRanked) {
    RecordBook book;
    book.Add(Round(0, 500));
    const ModeStats before = book.Stats(0);
    RoundRecord hinted = Round(0, 9000);
    hinted.hinted = true;
    const int id = book.Add(hinted);
    EXPECT_FALSE(book.IsNewBest());
    EXPECT_EQ(book.TopPlace(), 0);
    EXPECT_EQ(Scores(book.Top(0)), (std::vector<int>{500}));
    EXPECT_EQ(book.Stats(0), before);
    ASSERT_EQ(book.Last().front().id, id);
    EXPECT_TRUE(book.Last().front().hinted);

    std::string why;
    const auto read = ReadBookText(BookText(book), why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(*read, book);
    EXPECT_TRUE(read->Find(id)->hinted);

    // Stored parts that lost their lists or totals, or whose top list names the hinted round.
    const std::vector<RoundRecord> held = book.Last();
    for (const bool listsLost : {true, false}) {
        // An empty optional marks a part that could not be read. The list of last rounds and the
        // totals are lost in both passes, so they have to come from the held rounds.
        std::vector<std::optional<std::vector<int>>> top(RecordBook::kModes);
        std::vector<std::optional<RecordBook::Totals>> totals(RecordBook::kModes);
        if (!listsLost)
            top[0] = std::vector<int>{id, book.TopIds(0).front()};
        const RecordBook rebuilt =
            RecordBook::FromParts(book.NextId(), held, top, std::nullopt, totals);
        EXPECT_EQ(Scores(rebuilt.Top(0)), (std::vector<int>{500})) << listsLost;
        EXPECT_EQ(rebuilt.Stats(0).rounds, 1) << listsLost;
        EXPECT_EQ(rebuilt.Last().size(), 2u) << listsLost;
    }
}

}  // namespace
}  // namespace records
