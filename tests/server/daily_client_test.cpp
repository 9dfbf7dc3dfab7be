// The game as the world board's client: today's daily round played headless by the bot is
// ranked on the day's board, and a round whose board was down waits in the save and is sent
// later exactly once.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/server/board_backends.h"
#include "tests/server/board_process.h"

namespace board_testing {
namespace {

using nlohmann::json;

// Runs the game with `args`; its standard output (lines) and exit code.
std::pair<std::vector<std::string>, int> Game(const std::string& args) {
    const std::string command = std::string(TUMBLORAX_GAME_EXE) + " " + args + " 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        text.append(buffer, n);
    const int status = pclose(out);
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return {lines, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::string Url(const BoardProcess& board) {
    return "http://127.0.0.1:" + std::to_string(board.Port());
}

class DailyClient : public ::testing::Test {
  protected:
    void SetUp() override {
        backend_ = MakeBackend(BackendKind::Sqlite);
        ASSERT_NE(backend_, nullptr);
        save_ = std::filesystem::temp_directory_path() /
                ("tumblorax-daily-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(save_);
    }
    void TearDown() override { std::filesystem::remove_all(save_); }

    // The board on the test's data; the bot plays far faster than real time, so the board
    // allows a round any number of steps for the time since its ticket.
    std::unique_ptr<BoardProcess> StartBoard() {
        auto args = backend_->ServiceArgs();
        args.insert(args.end(), {"--steps-slack", "100000"});
        return std::make_unique<BoardProcess>(args);
    }

    std::string Daily(const std::string& board, const std::string& more) {
        return "--daily --headless --data-dir " + save_.string() + " --board " + board + " " + more;
    }

    std::vector<json> Top(const std::string& board) {
        const auto [lines, code] = Game("world top --board " + board + " --mode 0 --period daily");
        EXPECT_EQ(code, 0);
        std::vector<json> rows;
        for (const auto& line : lines)
            rows.push_back(json::parse(line));
        return rows;
    }

    std::unique_ptr<Backend> backend_;
    std::filesystem::path save_;
};

// The score the bot's round printed ("round 1 score N ...").
int RoundScore(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        if (line.starts_with("round 1 score "))
            return std::stoi(line.substr(14));
    }
    ADD_FAILURE() << "the bot printed no round";
    return -1;
}

TEST_F(DailyClient, TheBotsDailyRoundIsRankedOnTheDaysBoardAndPracticeIsNot) {
    const auto board = StartBoard();
    ASSERT_NE(board->Port(), 0);
    const auto [played, code] = Game(Daily(Url(*board), "--autoplay --rounds 1"));
    ASSERT_EQ(code, 0);
    const int score = RoundScore(played);
    auto rows = Top(Url(*board));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["score"], score);
    EXPECT_EQ(rows[0]["rank"], 1);

    // The same bricks again are practice: nothing more waits or reaches the board.
    const auto [again, againCode] = Game(Daily(Url(*board), "--autoplay --rounds 1"));
    ASSERT_EQ(againCode, 0);
    EXPECT_EQ(RoundScore(again), score) << "the daily round dealt other bricks";
    const auto [sent, sentCode] =
        Game("world submit --data-dir " + save_.string() + " --board " + Url(*board));
    EXPECT_EQ(sentCode, 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Top(Url(*board)).size(), 1u);
}

TEST_F(DailyClient, ARoundTheDownBoardMissedIsSentLaterExactlyOnce) {
    auto board = StartBoard();
    ASSERT_NE(board->Port(), 0);
    const std::string firstUrl = Url(*board);
    // Online for a moment: the day's ticket is taken into the save.
    ASSERT_EQ(Game(Daily(firstUrl, "--frames 1")).second, 0);
    board->Kill();

    // The round is played with the board down: it waits in the save.
    const auto [played, code] = Game(Daily(firstUrl, "--autoplay --rounds 1"));
    ASSERT_EQ(code, 0);
    const int score = RoundScore(played);
    const std::string submit = "world submit --data-dir " + save_.string() + " --board ";
    const auto [down, downCode] = Game(submit + firstUrl);
    EXPECT_EQ(downCode, 1);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(json::parse(down[0])["status"], "queued");

    board = StartBoard();
    ASSERT_NE(board->Port(), 0);
    const auto [up, upCode] = Game(submit + Url(*board));
    EXPECT_EQ(upCode, 0);
    ASSERT_EQ(up.size(), 1u);
    const json line = json::parse(up[0]);
    EXPECT_EQ(line["status"], "ranked") << up[0];
    EXPECT_EQ(line["rank"], 1);

    const auto [again, againCode] = Game(submit + Url(*board));
    EXPECT_EQ(againCode, 0);
    EXPECT_TRUE(again.empty()) << "a round was sent twice";
    const auto rows = Top(Url(*board));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["score"], score);
}

}  // namespace
}  // namespace board_testing
