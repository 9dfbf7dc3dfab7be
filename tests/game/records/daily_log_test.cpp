/*
 * Checks the daily challenge from the log of ranked days to the queue of rounds waiting for the
 * world board. DailyLog keeps one score per mode and UTC day, and streaks and month views are
 * worked out from it. NoteDailyRound ties the parts together: it takes a finished round, ranks it
 * in the log and, with a matching ticket in the store, puts a submission in the queue. The queue
 * tests then cover the stored text and the size limit of what is sent.
 */
#include "game/records/DailyLog.h"

#include <gtest/gtest.h>

#include "engine/store/memory_store.h"
#include "game/records/DailyRounds.h"
#include "game/records/WorldQueue.h"
#include "game/round/DailySeeds.h"

namespace records {
namespace {

// 2027-01-02 as a UTC day.
constexpr int64_t kJan2 = 20820;

TEST(DailyLog, TheFirstRoundOfTheDayIsRankedAndLaterOnesArePractice) {
    DailyLog log;
    EXPECT_TRUE(log.Add(kJan2, 0, 500));
    // The second score is higher but still refused: the first round of the day stands, not the
    // best one.
    EXPECT_FALSE(log.Add(kJan2, 0, 900));
    EXPECT_TRUE(log.Add(kJan2, 1, 300)) << "each mode has a daily round of its own";
    EXPECT_EQ(log.RankedScore(kJan2, 0), 500);
    EXPECT_EQ(log.RankedScore(kJan2 + 1, 0), std::nullopt);
}

TEST(DailyLog, TheStreakCountsDaysInARowAndHoldsUntilTodayIsOver) {
    DailyLog log;
    // The gap at kJan2 - 4 cuts off the oldest day, so the streak up to yesterday is 3. The round
    // in mode 1 on kJan2 must not extend it; the one in mode 0 makes it 4.
    for (const int64_t day : {kJan2 - 5, kJan2 - 3, kJan2 - 2, kJan2 - 1})
        log.Add(day, 0, 10);
    log.Add(kJan2, 1, 10);
    EXPECT_EQ(log.Streak(kJan2, 0), 3) << "not played yet today: yesterday's streak stands";
    log.Add(kJan2, 0, 10);
    EXPECT_EQ(log.Streak(kJan2, 0), 4);
    EXPECT_EQ(log.Streak(kJan2 + 2, 0), 0) << "a day missed ends it";
    EXPECT_EQ(log.Streak(kJan2, 1), 1);
}

TEST(DailyLog, TheMonthHoldsThatMonthsDaysOnly) {
    DailyLog log;
    log.Add(kJan2 - 2, 0, 1);   // 2026-12-31
    log.Add(kJan2 - 1, 0, 2);   // 2027-01-01
    log.Add(kJan2 + 30, 0, 3);  // 2027-02-01
    log.Add(kJan2, 1, 4);
    log.Add(kJan2 + 29, 0, 5);  // 2027-01-31
    // A mark is the day of the month and its score. The argument may be any day of the wanted
    // month, and the neighbours on December 31 and February 1 stay out.
    EXPECT_EQ(log.Month(kJan2, 0), (std::vector<DailyMark>{{1, 2}, {31, 5}}));
    EXPECT_EQ(log.Month(kJan2 - 2, 0), (std::vector<DailyMark>{{31, 1}}));
}

TEST(DailyLog, AMonthsShapeHasItsLengthAndTheWeekdayOfItsFirst) {
    const struct {
        int64_t day;
        // The fields are year, month, number of days, weekday of the first counted from Monday as
        // 0, and the given day's place in the month. Friday, January 1, 2027 therefore gives 4.
        MonthShape shape;
    } cases[] = {
        {kJan2, {2027, 1, 31, 4, 2}},             // 2027-01-01 is a Friday
        {kJan2 - 2, {2026, 12, 31, 1, 31}},       // 2026-12-01 is a Tuesday
        {kJan2 + 30, {2027, 2, 28, 0, 1}},        // 2027-02-01 is a Monday
        {kJan2 + 30 - 365, {2026, 2, 28, 6, 1}},  // 2026-02-01 is a Sunday
        {kJan2 + 395, {2028, 2, 29, 1, 1}},       // a leap February, 2028-02-01 a Tuesday
    };
    for (const auto& c : cases)
        EXPECT_EQ(MonthOf(c.day), c.shape) << c.day;
}

TEST(DailyLog, ItsTextReadsBackAndADamagedTextIsRefused) {
    DailyLog log;
    log.Add(kJan2, 0, 19356);
    // Days before 1970 are valid, so a negative day has to survive the text.
    log.Add(-3, 1, 0);
    EXPECT_EQ(DailyLog::FromText(log.Text()), log);
    EXPECT_EQ(DailyLog::FromText(""), DailyLog{});
    // Entries read mode:day:score and are joined by semicolons. Refused here are a missing score,
    // a score that is no number, the same mode and day twice, a negative mode and empty entries.
    for (const char* damaged : {"0:20820", "0:20820:x", "0:1:2;0:1:3", "-1:5:5", ";"})
        EXPECT_EQ(DailyLog::FromText(damaged), std::nullopt) << damaged;
}

TEST(DailyDay, ARoundEndedAfterMidnightStillCountsForTheDayItBegan) {
    const uint64_t seed = rules::DailySeed(kJan2, 0);
    // The last argument is the day the round ended. The seed is matched against that day and the
    // one before, so two days later it no longer counts.
    EXPECT_EQ(DailyDayOf(seed, 0, kJan2), kJan2);
    EXPECT_EQ(DailyDayOf(seed, 0, kJan2 + 1), kJan2);
    EXPECT_EQ(DailyDayOf(seed, 0, kJan2 + 2), std::nullopt);
    EXPECT_EQ(DailyDayOf(seed, 1, kJan2), std::nullopt) << "another mode's seed";
    EXPECT_EQ(UtcDay(1798921638), kJan2);
    // One second before 1970 belongs to day -1; plain integer division would round it to day 0.
    EXPECT_EQ(UtcDay(-1), -1);
}

// A hinted daily round is practice even as the day's first: it takes neither the day's ranked
// place nor its ticket, and never waits for the world board; the unhelped round after it does.
TEST(DailyRounds, AHintedRoundIsNeverTheRankedOneNorSubmitted) {
    engine::MemoryStore store;
    const uint64_t seed = rules::DailySeed(kJan2, 1);
    // The stored ticket is preceded by the seed it was issued for, here the seed of this very
    // round, so only the hint keeps the round from being submitted.
    store.SetString(kWorldTicketKey, SeedHex(seed) + " the-ticket");
    RoundRecord round;
    round.id = 4;
    round.mode = 1;
    round.score = 9000;
    round.date = kJan2 * 86400 + 3600;
    round.replay.seed = seed;
    round.hinted = true;
    DailyLog log;
    NoteDailyRound(store, log, round);
    EXPECT_EQ(log.RankedScore(kJan2, 1), std::nullopt);
    EXPECT_FALSE(store.HasKey(kDailyLogKey));
    EXPECT_FALSE(store.HasKey(kWorldQueueKey));
    EXPECT_EQ(SubmissionOf(round, "daily", "the-ticket"), std::nullopt);

    round.id = 5;
    round.score = 700;
    round.hinted = false;
    NoteDailyRound(store, log, round);
    EXPECT_EQ(log.RankedScore(kJan2, 1), 700);
    const auto queue = ReadQueueText(store.GetString(kWorldQueueKey));
    ASSERT_TRUE(queue.has_value());
    ASSERT_EQ(queue->size(), 1u);
    EXPECT_EQ(queue->front().round, 5);
    EXPECT_EQ(queue->front().ticket, "the-ticket");
    // Queueing the round uses up the ticket, so a later round cannot be sent with it.
    EXPECT_FALSE(store.HasKey(kWorldTicketKey));
}

// "Share today's" hands over the day's challenge with the day's ranked score, whichever of the
// day's rounds it follows; a round on another seed has none.
TEST(DailyRounds, TodaysChallengeCarriesTheDaysRankedScore) {
    DailyLog log;
    RoundRecord round;
    round.mode = 0;
    round.score = 300;
    round.date = (kJan2 + 1) * 86400 + 60;  // just after midnight: the round began on Jan 2
    round.replay.seed = rules::DailySeed(kJan2, 0);
    // With no ranked score in the log, the challenge falls back on the round's own score.
    const Challenge unranked{0, round.replay.seed, 300};
    EXPECT_EQ(TodaysChallenge(log, round), unranked) << "a hinted round, with none ranked";
    log.Add(kJan2, 0, 5000);
    EXPECT_EQ(TodaysChallenge(log, round), (Challenge{0, round.replay.seed, 5000}));
    round.replay.seed = rules::DailySeed(kJan2, 1);
    EXPECT_EQ(TodaysChallenge(log, round), std::nullopt) << "the hard seed in a normal round";
    round.replay.seed = 77;
    EXPECT_EQ(TodaysChallenge(log, round), std::nullopt);
}

TEST(WorldQueue, ItsTextKeepsEveryFieldWhateverItHolds) {
    WorldSubmission a;
    a.round = 12;
    a.mode = 1;
    // The ticket contains a colon, the character that also ends a length in the queue's text, so a
    // reader that merely split at colons would break it.
    a.ticket = "ab.12:3";
    a.seed = 0x4019d53464;
    a.events = "1s3.8s2.17d.0e";
    a.inputs = "120p.40r.300c";
    a.steps = 27209;
    a.score = 19356;
    a.digest = "cf4e40d1caf62462";
    // The body is built from the fields set above, so it has to come after them.
    a.body = SubmissionBody(a, "p\"1", "9c");
    WorldSubmission b;
    b.round = 13;
    const std::vector<WorldSubmission> queue{a, b};
    EXPECT_EQ(ReadQueueText(QueueText(queue)), queue);
    const std::string text = QueueText(queue);
    EXPECT_EQ(ReadQueueText(text.substr(0, text.size() - 1)), std::nullopt);
    EXPECT_EQ(ReadQueueText("x:1"), std::nullopt);
    EXPECT_EQ(QueueText({}), "") << "nothing waits: no text";
    EXPECT_NE(a.body.find(R"("player":"p\"1")"), std::string::npos) << a.body;
    EXPECT_NE(a.body.find(R"("seed":"0000004019d53464")"), std::string::npos) << a.body;
    EXPECT_NE(a.body.find(R"("inputs":"120p.40r.300c")"), std::string::npos) << a.body;
    EXPECT_EQ(SubmissionBody(b, "p", "s").find("inputs"), std::string::npos)
        << "a round recorded without inputs is sent as before";
}

// A queue stored before rounds carried their inputs reads whole, its rounds without them.
TEST(WorldQueue, AQueueStoredWithoutInputsStillReads) {
    // Each field is its length, a colon and that many characters: 2:12 is round 12, 1:0 is mode 0,
    // 5:daily follows, and 7:ab.12:3 is the ticket with its own colon.
    const std::string older =
        "2:121:05:daily7:ab.12:316:0000004019d5346414:1s3.8s2.17d.0e"
        "5:272095:193561:d4:{..}";
    const auto queue = ReadQueueText(older);
    ASSERT_TRUE(queue.has_value());
    ASSERT_EQ(queue->size(), 1u);
    EXPECT_EQ(queue->front().round, 12);
    EXPECT_EQ(queue->front().ticket, "ab.12:3");
    EXPECT_EQ(queue->front().events, "1s3.8s2.17d.0e");
    EXPECT_EQ(queue->front().body, "{..}");
    EXPECT_EQ(queue->front().inputs, std::nullopt);
}

// A round too long to carry its inputs within the board's bound is sent without them.
TEST(WorldQueue, TheBodyStaysWithinTheBoardsBound) {
    WorldSubmission s;
    // The events leave 300 bytes for everything else, so 1000 bytes of inputs cannot fit and are
    // left out whole.
    s.events = std::string(kMaxSubmissionBody - 300, '1');
    s.inputs = std::string(1000, '2');
    const std::string body = SubmissionBody(s, "p", "s");
    EXPECT_LE(body.size(), kMaxSubmissionBody);
    EXPECT_EQ(body.find("inputs"), std::string::npos);
}

}  // namespace
}  // namespace records
