// The ranking's World tab in the game's frame loop, against a real board on loopback: the top
// 100 and the rows around the player, the periods and modes, Watch playing a world round to its
// recorded end, and what the tab says with no board set up, a board out of reach, or one that
// never answers.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/curl_http_client.h"
#include "engine/scene/image.h"
#include "game/localization/LocalText.h"
#include "game/panels/HomePanel.h"
#include "game/panels/RankingPanel.h"
#include "game/panels/TextWrap.h"
#include "game/panels/WorldBoardView.h"
#include "game/records/RecordText.h"
#include "game/records/RecordsManager.h"
#include "game/records/WorldQueue.h"
#include "game/skins/ConfigeManager.h"
#include "server/Crypto.h"
#include "server/Tickets.h"
#include "tests/game/panels/panels_fixture.h"
#include "tests/server/board_backends.h"
#include "tests/server/board_process.h"
#include "tests/server/golden_rounds.h"

namespace board_testing {
namespace {

using nlohmann::json;
using Status = WorldBoardView::Status;

// A player of the test's board and the score of the round it ranked.
struct SeededPlayer {
    std::string id;
    std::string name;
    int score = 0;
};

// The game on the headless frame loop with the desktop's network.
class WorldTabTest : public PanelsTest {
  protected:
    WorldTabTest() { app_.Services().http = &http_; }
    ~WorldTabTest() override { app_.Services().http = nullptr; }

    // Home with the board at `board` set up for player `player`, the ranking open on World.
    void OpenWorld(const std::string& board, const std::string& player = "") {
        store.SetString(records::kWorldBoardKey, board);
        if (!player.empty())
            store.SetString(records::kWorldPlayerKey, player);
        StartAtHome();
        ranking = ui->m_Ranking;
        world = ranking->m_World;
        ASSERT_NE(world, nullptr);
        Tap(Part(ui->m_Home, "RankBtn"));
        ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ranking); }));
        Tap(Part(ranking, "Tab3"));
        ASSERT_TRUE(ranking->WorldChosen());
    }

    // Runs frames, each a few milliseconds apart so the network can answer, until `done` or
    // ten seconds went by.
    bool RunUntilAnswered(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool Settled() {
        return RunUntilAnswered([this] { return world->State() != Status::Loading; });
    }

    std::vector<engine::SceneObject*> ActiveRows() {
        std::vector<engine::SceneObject*> rows;
        for (const auto& row : Part(ranking, "WorldRowRoot")->Children())
            if (row->ActiveSelf())
                rows.push_back(row.get());
        return rows;
    }
    static std::string RowText(engine::SceneObject* row, const char* name) {
        return row->FindDescendant(name)->GetComponent<engine::TextLabel>()->text;
    }
    static bool Highlighted(engine::SceneObject* row) {
        return row->FindDescendant("WorldRowCard")->GetComponent<engine::Image>()->sprite ==
               ConfigeManager::Instance()->GetSpriteByName("ButtonWide");
    }
    bool Shows(const char* name) {
        engine::SceneObject* part = Part(ranking, name);
        return part != nullptr && part->ActiveInHierarchy();
    }
    std::string Message() { return TextOf(ranking, "WorldMessageText"); }

    engine::CurlHttpClient http_;
    RankingPanel* ranking = nullptr;
    WorldBoardView* world = nullptr;
};

// A board on SQLite holding three named players' rounds on the all-time board of the normal
// mode, started once for the suite.
class WorldTabOnABoard : public WorldTabTest {
  protected:
    static void SetUpTestSuite() {
        backend_ = MakeBackend(BackendKind::Sqlite).release();
        board_ = new BoardProcess(backend_->ServiceArgs());
        ASSERT_NE(board_->Port(), 0) << "the board did not start";
        httplib::Client client("127.0.0.1", board_->Port());
        const auto& rounds = GoldenRounds();
        ASSERT_GE(rounds.size(), 3u);
        players_ = new std::vector<SeededPlayer>;
        for (size_t i = 0; i < 3; ++i) {
            const std::string name = i == 0 ? "Ann" : i == 1 ? "Bo" : "Cy";
            const auto made =
                client.Post("/v1/players", json{{"name", name}}.dump(), "application/json");
            ASSERT_TRUE(made && made->status == 201);
            const json player = json::parse(made->body);
            const records::RoundRecord& r = rounds[i];
            board::Ticket ticket;
            ticket.id = board::RandomHex(16);
            ticket.seed = r.replay.seed;
            ticket.mode = 0;
            ticket.issued = static_cast<int64_t>(std::time(nullptr)) - 3600;
            const json body = {{"ticket", board::SignTicket(ticket, backend_->TicketKey())},
                               {"player", player["player"]},
                               {"secret", player["secret"]},
                               {"seed", board::Hex16(r.replay.seed)},
                               {"events", records::EventsText(r.replay.events)},
                               {"steps", r.replay.frames},
                               {"score", r.score},
                               {"digest", r.replay.finalState}};
            const auto ranked = client.Post("/v1/rounds", body.dump(), "application/json");
            ASSERT_TRUE(ranked && ranked->status == 200) << (ranked ? ranked->body : "no answer");
            players_->push_back({player["player"], name, r.score});
        }
        std::sort(players_->begin(), players_->end(),
                  [](const SeededPlayer& a, const SeededPlayer& b) { return a.score > b.score; });
    }
    static void TearDownTestSuite() {
        delete board_;
        delete backend_;
        delete players_;
    }

    static std::string Url() { return "http://127.0.0.1:" + std::to_string(board_->Port()); }
    static const std::vector<SeededPlayer>& Players() { return *players_; }

    static Backend* backend_;
    static BoardProcess* board_;
    static std::vector<SeededPlayer>* players_;
};

Backend* WorldTabOnABoard::backend_ = nullptr;
BoardProcess* WorldTabOnABoard::board_ = nullptr;
std::vector<SeededPlayer>* WorldTabOnABoard::players_ = nullptr;

TEST_F(WorldTabOnABoard, ShowsTheTopWithThePlayersOwnRowAndPlaceThenTheRowsAroundThem) {
    const SeededPlayer& me = Players()[1];
    OpenWorld(Url(), me.id);
    // Loading shows at once, in the list's place; the answer comes on a later frame.
    EXPECT_EQ(world->State(), Status::Loading);
    EXPECT_TRUE(Shows("WorldMessage"));
    EXPECT_EQ(Message().find(LocalText("WORLDLOADING")), 0u);
    ASSERT_TRUE(Settled());
    // Nobody played today's round on this board: it says so.
    EXPECT_EQ(world->State(), Status::Shown);
    EXPECT_TRUE(ActiveRows().empty());
    EXPECT_EQ(Message(), WrapToWidth(LocalText("WORLDEMPTY"), 28, 540));

    Tap(Part(ranking, "Period2"));
    ASSERT_TRUE(Settled());
    ASSERT_EQ(world->State(), Status::Shown);
    EXPECT_FALSE(Shows("WorldMessage"));
    const auto rows = ActiveRows();
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(RowText(rows[i], "WorldPlace"), std::to_string(i + 1));
        EXPECT_EQ(RowText(rows[i], "WorldScore"), std::to_string(Players()[i].score));
        const bool mine = i == 1;
        EXPECT_EQ(RowText(rows[i], "WorldName"), mine ? LocalText("WORLDYOU") : Players()[i].name);
        EXPECT_EQ(Highlighted(rows[i]), mine) << "row " << i;
    }
    EXPECT_EQ(world->PlayerRank(), 2);
    ASSERT_TRUE(Shows("WorldMe"));
    EXPECT_EQ(TextOf(ranking, "WorldMeText"), LocalText("WORLDPLACE", "2"));

    Tap(Part(ranking, "WorldList1"));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(world->ShownList(), WorldBoardView::List::Around);
    EXPECT_EQ(ActiveRows().size(), 3u) << "one row above the player's and one below";
    EXPECT_EQ(world->PlayerRank(), 2);

    // The hard mode's board has nobody on it, the player included.
    Tap(Part(ranking, "WorldMode1"));
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(ActiveRows().empty());
    EXPECT_FALSE(Shows("WorldMe"));
    EXPECT_EQ(Message(), WrapToWidth(LocalText("WORLDNOPLACE"), 28, 540));
}

TEST_F(WorldTabOnABoard, WatchPlaysTheWorldRoundToItsRecordedEndAndLeavingReturnsToTheTab) {
    OpenWorld(Url());
    Tap(Part(ranking, "Period2"));
    ASSERT_TRUE(Settled());
    ASSERT_EQ(ActiveRows().size(), 3u);
    // No player id yet: the rows show, no row is the player's and no place is given.
    EXPECT_FALSE(Shows("WorldMe"));
    Tap(ActiveRows()[0]->FindDescendant("WorldWatch"));
    RecordsManager* records = RecordsManager::Instance();
    ASSERT_TRUE(RunUntilAnswered([records] { return records->Watching(); }));
    EXPECT_FALSE(IsOpenAndStill(ranking));
    EXPECT_EQ(records->Playback()->Record().score, Players()[0].score);
    records->Playback()->SetSpeed(4);
    ASSERT_TRUE(RunUntil([records] { return records->LastReplayMatched().has_value(); }, 40000));
    EXPECT_TRUE(*records->LastReplayMatched()) << "the world round ended elsewhere in the game";

    records->Playback()->Leave();
    ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ranking); }));
    EXPECT_TRUE(ranking->WorldChosen());
    EXPECT_EQ(world->Period(), records::WorldPeriod::All);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(ActiveRows().size(), 3u);
}

TEST_F(WorldTabTest, WithoutABoardSetUpTheTabSaysSoAndAsksNothing) {
    OpenWorld("");
    EXPECT_EQ(world->State(), Status::NoBoard);
    EXPECT_EQ(http_.Pending(), 0u);
    ASSERT_TRUE(Shows("WorldMessage"));
    EXPECT_EQ(Message(), WrapToWidth(LocalText("WORLDNOBOARD"), 28, 540));
    EXPECT_FALSE(Shows("WorldRetry"));
    // Choosing a board of nothing would do nothing: the choices hide.
    EXPECT_FALSE(Shows("Period0"));
    EXPECT_FALSE(Shows("WorldList1"));
}

TEST_F(WorldTabTest, ABoardOutOfReachSaysSoAndTryAgainAsksAgain) {
    // A loopback port that nothing listens on any more.
    const int port = FreePort();
    OpenWorld("http://127.0.0.1:" + std::to_string(port), "p0123456789abcdef01234567");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(world->State(), Status::Unreachable);
    EXPECT_EQ(Message(), WrapToWidth(LocalText("WORLDUNREACHABLE"), 28, 540));
    ASSERT_TRUE(Shows("WorldRetry"));
    Tap(Part(ranking, "WorldRetry"));
    EXPECT_EQ(world->State(), Status::Loading);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(world->State(), Status::Unreachable);
}

TEST_F(WorldTabTest, ABoardThatNeverAnswersShowsLoadingWhileFramesRunThenOutOfReach) {
    // A loopback socket that takes connections into its backlog and never answers.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(silent, 4), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string board = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    store.SetString(records::kWorldBoardKey, board);
    StartAtHome();
    ui->m_Ranking->m_World->m_RequestMilliseconds = 600;
    ranking = ui->m_Ranking;
    world = ranking->m_World;
    Tap(Part(ui->m_Home, "RankBtn"));
    ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ranking); }));
    Tap(Part(ranking, "Tab3"));
    // Frames go on while the board is silent, and the loading text moves.
    std::vector<std::string> seen;
    for (int i = 0; i < 40 && world->State() == Status::Loading; ++i) {
        RunFrames(1);
        if (seen.empty() || seen.back() != Message())
            seen.push_back(Message());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(seen.size(), 2u) << "the loading text stood still";
    ASSERT_TRUE(Settled());
    EXPECT_EQ(world->State(), Status::Unreachable);
    EXPECT_TRUE(Shows("WorldRetry"));
    ::close(silent);
}

}  // namespace
}  // namespace board_testing
