// Reading the world board's answers: what the World tab shows and watches comes only from an
// answer that is whole and in order, and a player id goes into an address only as the board
// makes them.
#include <gtest/gtest.h>

#include <string>

#include "game/records/RecordText.h"
#include "game/records/WorldBoardReading.h"

namespace {

using records::WorldPeriod;

TEST(WorldBoardReading, AddressesNameTheModePeriodAndPlayerUnderTheBoard) {
    EXPECT_EQ(records::TopUrl("http://h:1/", 1, WorldPeriod::Weekly, 100),
              "http://h:1/v1/boards/1/weekly/top?n=100");
    EXPECT_EQ(records::AroundUrl("http://h:1", 0, WorldPeriod::Daily, "p3f_9-A", 5),
              "http://h:1/v1/boards/0/daily/around/p3f_9-A?n=5");
    EXPECT_EQ(records::WorldRoundUrl("https://b.example//", 17), "https://b.example/v1/rounds/17");
    for (const char* player : {"", "p/../x", "p?n=100", "p q", "p%2F"})
        EXPECT_EQ(records::AroundUrl("http://h:1", 0, WorldPeriod::All, player, 5), "") << player;
}

TEST(WorldBoardReading, ABoardAddressIsAnHttpUrlWithAHostAndNothingElse) {
    const struct {
        const char* text;
        const char* address;  // null: refused
    } cases[] = {
        {"http://127.0.0.1:8787", "http://127.0.0.1:8787"},
        {"https://board.example/", "https://board.example"},
        {"https://board.example/game/", "https://board.example/game"},
        {"", nullptr},
        {"127.0.0.1:8787", nullptr},
        {"javascript:alert(1)", nullptr},
        {"ftp://board.example", nullptr},
        {"http://", nullptr},
        {"http:///path", nullptr},
        {"http://board example", nullptr},
        {"http://board.example/?n=1", nullptr},
        {"http://board.example/#top", nullptr},
        {"http://user:secret@board.example", nullptr},
        {"http://board.example\n", nullptr},
    };
    for (const auto& c : cases) {
        const auto address = records::BoardAddress(c.text);
        if (c.address == nullptr)
            EXPECT_FALSE(address.has_value()) << c.text;
        else
            EXPECT_EQ(address.value_or("<refused>"), c.address) << c.text;
    }
}

TEST(WorldBoardReading, RowsAreReadOnlyFromAWholeAnswerInOrder) {
    const auto around =
        records::ReadWorldRows(R"({"board":"0/all","player":"pb","rank":2,"rows":[)"
                               R"({"rank":1,"player":"pa","name":"Ann","score":900,"round":4},)"
                               R"({"rank":2,"player":"pb","name":"","score":700,"round":9},)"
                               R"({"rank":2,"player":"pc","score":700,"round":11}]})");
    ASSERT_TRUE(around.has_value());
    ASSERT_EQ(around->rows.size(), 3u);
    EXPECT_EQ(around->rows[0], (records::WorldRow{1, "pa", "Ann", 900, 4}));
    EXPECT_EQ(around->rows[2].name, "");
    EXPECT_EQ(around->playerRank, 2);
    const auto none = records::ReadWorldRows(R"({"rank":null,"rows":[]})");
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->playerRank.has_value());

    const char* refused[] = {
        "",
        "<html>502 Bad Gateway</html>",
        R"({"status":"refused","reason":"malformed"})",
        R"({"rows":{}})",
        R"({"rows":[{"rank":1,"player":"pa","score":900}]})",
        R"({"rows":[{"rank":0,"player":"pa","score":9,"round":1}]})",
        R"({"rows":[{"rank":1,"player":"pa","score":-9,"round":1}]})",
        R"({"rows":[{"rank":1,"player":7,"score":9,"round":1}]})",
        R"({"rows":[{"rank":2,"player":"pa","score":9,"round":1},)"
        R"({"rank":1,"player":"pb","score":8,"round":2}]})",
    };
    for (const char* body : refused)
        EXPECT_FALSE(records::ReadWorldRows(body).has_value()) << body;
}

TEST(WorldBoardReading, ARoundIsWatchableOnlyWithItsSeedInputsLengthAndEnd) {
    const std::vector<records::ReplayEvent> events = {{30, records::ReplayEvent::Kind::Shot, 2},
                                                      {90, records::ReplayEvent::Kind::End, 0}};
    const std::string eventsText = records::EventsText(events);
    auto body = [](const std::string& seed, int mode, const std::string& inputs, int steps,
                   const std::string& digest) {
        return R"({"round":17,"mode":)" + std::to_string(mode) + R"(,"seed":")" + seed +
               R"(","score":1234,"steps":)" + std::to_string(steps) + R"(,"digest":")" + digest +
               R"(","events":")" + inputs + R"("})";
    };
    const auto round = records::ReadWorldRound(body("0000003baac737fa", 1, eventsText, 91, "cf4e"));
    ASSERT_TRUE(round.has_value());
    EXPECT_EQ(round->replay.seed, 0x3baac737faull);
    EXPECT_EQ(round->replay.mode, 1);
    EXPECT_EQ(round->replay.events, events);
    EXPECT_EQ(round->replay.frames, 91);
    EXPECT_EQ(round->replay.finalState, "cf4e");
    EXPECT_EQ(round->score, 1234);
    EXPECT_TRUE(round->replay.playable);

    const std::string refused[] = {
        body("3baac737faX", 0, eventsText, 91, "cf4e"),
        body("00000000000000001", 0, eventsText, 91, "cf4e"),
        body("3baac737fa", 2, eventsText, 91, "cf4e"),
        body("3baac737fa", 0, "not events", 91, "cf4e"),
        body("3baac737fa", 0, eventsText, 0, "cf4e"),
        body("3baac737fa", 0, eventsText, 91, ""),
        R"({"status":"refused","reason":"not_found"})",
    };
    for (const std::string& text : refused)
        EXPECT_FALSE(records::ReadWorldRound(text).has_value()) << text;
}

}  // namespace
