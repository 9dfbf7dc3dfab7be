// The board rules against the real game: the same boards, the same shots and the same random
// draws, compared after every merge pass and every settled shot.
#include <cctype>
#include <cstdio>
#include <random>
#include <string>

#include "engine/app/context.h"
#include "engine/app/frame_clock.h"
#include "game/round/BoardRules.h"
#include "game/round/RoundStreams.h"
#include "tests/game/board/board_fixture.h"

namespace {

// What a run went through, so a table of seeds cannot quietly stop reaching the rare paths.
struct Coverage {
    int rounds = 0;
    int shots = 0;
    int passes = 0;
    int limitHits = 0;
    int chainsOfFour = 0;
    int coinsPlaced = 0;
    int coinsTaken = 0;
    int notices = 0;
    int pausedMerges = 0;
    int speedLevels = 0;
    int continues = 0;

    void Count(const rules::Events& events) {
        for (const rules::Event& e : events) {
            using Kind = rules::Event::Kind;
            limitHits += e.kind == Kind::OverLimit;
            chainsOfFour += e.kind == Kind::Survives && e.count >= 3;
            coinsPlaced += e.kind == Kind::CoinPlaced;
            coinsTaken += e.kind == Kind::CoinTaken;
            notices += e.kind == Kind::NoticeDue;
            speedLevels += e.kind == Kind::SpeedRaised;
        }
    }
    void Print(const char* name) const {
        std::printf(
            "%s: %d rounds, %d shots, %d passes, %d limit hits, %d chains of four or more, "
            "%d coins placed, %d taken, %d notices (%d with merges pending), %d speed levels, "
            "%d continues\n",
            name, rounds, shots, passes, limitHits, chainsOfFour, coinsPlaced, coinsTaken, notices,
            pausedMerges, speedLevels, continues);
    }
};

class RulesDifferential : public BoardTest {
  protected:
    static constexpr int kMaxFramesToRest = 30 * 120;

    // The round as the game holds it: the bricks' values and the board's own pending merges,
    // the waiting brick and the coin as shown, and the board's round for the rest.
    rules::Round GameRound() const {
        rules::Round game = board->m_Round;
        for (int array = 0; array < rules::kColumns; ++array) {
            const auto& bricks = board->BricksDic().at(array);
            rules::Column& cells = game.columns[static_cast<size_t>(array)];
            cells.resize(bricks.size());
            for (size_t row = 0; row < bricks.size(); ++row)
                cells[row].value = bricks[row]->m_Number;
        }
        game.next = screen.next->Value();
        const MoneyManager& coin = *MoneyManager::Instance();
        game.coin = {coin.State(), coin.Array(), coin.Index(), coin.Tween()};
        game.tutorialComplete = data->Course();
        return game;
    }

    // Takes the round the game has just built as the rules' round.
    void Adopt() {
        config.maxValue = board->m_MaxValue;
        config.maxValueScore = board->m_MaxValueScore;
        config.hitValue = board->m_HitValue;
        config.combineValue = board->m_CombineValue;
        config.coinAfterMerges = board->m_GiveMoneyForCombineTimes;
        config.speedLevels = data->GameMode() == 1;
        config.baseSpeed = data->m_DownSpeedDef;
        config.nextValues.clear();
        for (const ValuePer& row : data->ValueList())
            config.nextValues.push_back({row.Value, row.Per});
        model = GameRound();
    }

    // What can be compared at a moment: everything between passes; right after a pass not
    // the pending merges (the game marks a slid brick only when its slide ends), and not the
    // columns after the bonus clear (the game drops the bricks once the board has lifted).
    enum class Compare { Everything, AfterPass, AfterBonusClear };

    // Everything the rules own, against the game.
    void ExpectSame(const std::string& where, Compare what) {
        SCOPED_TRACE(where);
        const bool pending = what == Compare::Everything;
        const rules::Round game = GameRound();
        for (int array = 0; array < rules::kColumns && what != Compare::AfterBonusClear; ++array) {
            const rules::Column& shown = game.columns[static_cast<size_t>(array)];
            const rules::Column& cells = model.columns[static_cast<size_t>(array)];
            ASSERT_EQ(shown.size(), cells.size()) << "column " << array;
            for (size_t row = 0; row < cells.size(); ++row) {
                SCOPED_TRACE(testing::Message() << "column " << array << " row " << row);
                EXPECT_EQ(shown[row].value, cells[row].value);
                if (pending) {
                    EXPECT_EQ(shown[row].count, cells[row].count);
                    EXPECT_EQ(shown[row].removing, cells[row].removing);
                }
            }
        }
        EXPECT_EQ(game.score, model.score);
        EXPECT_EQ(game.counts, model.counts);
        EXPECT_EQ(game.next, model.next);
        EXPECT_EQ(game.coin.shown, model.coin.shown);
        if (model.coin.shown) {
            EXPECT_EQ(game.coin.column, model.coin.column);
            EXPECT_EQ(game.coin.row, model.coin.row);
        }
        EXPECT_EQ(game.roundCoins, model.roundCoins);
        EXPECT_EQ(game.mergesSinceCoin, model.mergesSinceCoin);
        EXPECT_EQ(game.speed, model.speed);
        EXPECT_EQ(game.noticeShown, model.noticeShown);
        EXPECT_EQ(game.continueUsed, model.continueUsed);
        EXPECT_EQ(game.lastColumn, model.lastColumn);
        if (pending) {
            EXPECT_EQ(game.hit, model.hit);
            EXPECT_EQ(game.mergesSinceShot, model.mergesSinceShot);
        }
    }

    // Runs the game's frames with the rules in step until the board waits for a shot, is
    // paused by a notice, or the round is at its end; returns that state.
    GameState RunToRest() {
        bool bonusClear = false;
        for (int frame = 0; frame < kMaxFramesToRest; ++frame) {
            const GameState state = board->State();
            if (state == GameState::Handle || state == GameState::ContinueWait ||
                state == GameState::GameOver || (state == GameState::Pause && !bonusClear)) {
                // A notice pauses the board while its slides still play; they end all the same.
                RunUntil([this] { return !AnyBrickMoving(); });
                ExpectSame("at rest", Compare::Everything);
                return state;
            }
            if (state != GameState::Check) {
                RunFrames(1);
                continue;
            }
            bonusClear = false;
            // The descent grew and the coin's slide may have ended while the slides played:
            // facts of time, which the adapter hands the rules.
            model.descent = board->m_Round.descent;
            model.coin.sliding = MoneyManager::Instance()->Tween();
            ExpectSame("before pass " + std::to_string(coverage.passes), Compare::Everything);
            if (HasFailure())
                return GameState::None;
            const float boardY = screen.contentRoot->LocalPosition().y;
            // The board's draws as they stood before the frame: the rules draw what it draws.
            rules::RoundStreams draws = board->Streams();
            RunFrames(1);
            rules::Events events;
            const rules::PassEnd end = rules::RunPass(model, config, events);
            ++coverage.passes;
            if (end == rules::PassEnd::Stable) {
                const GameState after = board->State();
                const bool roundGoesOn = after == GameState::Handle || after == GameState::Pause;
                EXPECT_EQ(rules::ReachesBottomLine(model, boardY), !roundGoesOn);
                if (roundGoesOn)
                    rules::FinishStable(model, config, draws.CoinColumns(), events);
            }
            if (end == rules::PassEnd::Paused)
                ++coverage.pausedMerges;
            bonusClear = end == rules::PassEnd::BonusClear;
            coverage.Count(events);
            // A pass that ended the round leaves the board where it ended.
            if (board->State() != GameState::GameOver)
                rules::Descend(model, engine::Current().clock->DeltaTime());
            EXPECT_EQ(board->m_Round.descent, model.descent);
            ExpectSame("after pass " + std::to_string(coverage.passes),
                       bonusClear ? Compare::AfterBonusClear : Compare::AfterPass);
        }
        ADD_FAILURE() << "the board did not come to rest";
        return GameState::None;
    }

    bool AnyBrickMoving() const {
        for (const auto& [array, column] : board->BricksDic()) {
            for (const Brick* brick : column) {
                if (brick->m_Tween)
                    return true;
            }
        }
        return false;
    }

    // One shot through the real input, and the same shot in the rules.
    GameState ShotInStep(int column) {
        Press(ColumnPoint(column));
        RunFrames(1);
        Release(ColumnPoint(column));
        rules::RoundStreams draws = board->Streams();
        RunFrames(1);
        rules::Events events;
        EXPECT_TRUE(rules::Shoot(model, config, column, draws.NextWaiting(), events));
        ++coverage.shots;
        return RunToRest();
    }

    // Gives the waiting brick `value` in the game and in the rules.
    void SetNext(int value) {
        screen.next->Init(screen.next->Index(), value);
        model.next = value;
    }

    // The continue, once the round is at the bottom line.
    GameState ContinueInStep() {
        board->ContinueGame();
        rules::Events events;
        rules::Continue(model, events);
        ++coverage.continues;
        while (board->State() == GameState::ContinueWait)
            RunFrames(1);
        return RunToRest();
    }

    // A notice pauses the board; the player closes it and play resumes.
    void CloseNotice() { board->GameStartForWait(); }

    // The bot: the column whose lowest brick equals the waiting value when there is one and
    // the coin says so, else any column.
    int PickColumn(std::mt19937& bot) {
        if (std::uniform_int_distribution<int>(0, 2)(bot) > 0) {
            for (int column = 0; column < rules::kColumns; ++column) {
                const rules::Column& cells = model.columns[static_cast<size_t>(column)];
                if (!cells.empty() && cells.back().value == model.next)
                    return column;
            }
        }
        return std::uniform_int_distribution<int>(0, rules::kColumns - 1)(bot);
    }

    // A whole round from what the store holds: shots until the round is over (declining the
    // continue the second time) or `maxShots`.
    void PlayRound(uint64_t seed, int maxShots) {
        std::mt19937 bot(static_cast<uint32_t>(seed));
        if (board == nullptr) {
            Start();
        } else {
            // A restart, as the flow controller makes it, into the round of `seed`.
            data->SaveDataForGameOver(0, 2, true);
            board->SeedNextRound(seed);
            board->RefreshInitInfo();
        }
        board->GameStartForWait();
        Adopt();
        ++coverage.rounds;
        for (int shot = 0; shot < maxShots && !HasFailure(); ++shot) {
            GameState state = ShotInStep(PickColumn(bot));
            if (state == GameState::Pause) {
                CloseNotice();
                continue;
            }
            if (state == GameState::ContinueWait && !board->BoolContinueGame())
                state = ContinueInStep();
            if (state == GameState::Pause)
                CloseNotice();
            if (state == GameState::ContinueWait || state == GameState::GameOver)
                return;
        }
    }

    rules::Round model;
    rules::Config config;
    Coverage coverage;
};

struct RoundCase {
    const char* name;
    int maxValue;
    int mode;
    uint64_t firstSeed;
    int rounds;
};

// Ordinary rounds, rounds with a low value limit (many bonus clears) and hard-mode rounds
// (speed levels), ads off so every round is offered its continue.
const RoundCase kRoundCases[] = {
    {"normal", 8192, 0, 1, 20},
    {"lowlimit", 64, 0, 101, 20},
    {"hardlowlimit", 32, 1, 201, 20},
};

class RulesRounds : public RulesDifferential, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(RulesRounds, WholeRoundsMatchTheGamePassByPass) {
    const RoundCase& c = GetParam();
    store.SetInt("AD", 0);
    store.SetInt("GAMEMODE", c.mode);
    settings.MaxValue = c.maxValue;
    settings.MaxValueScore = 1000;
    for (int i = 0; i < c.rounds && !HasFailure(); ++i)
        PlayRound(c.firstSeed + static_cast<uint64_t>(i), 200);
    coverage.Print(c.name);
    EXPECT_EQ(coverage.rounds, c.rounds);
    if (c.maxValue < 8192) {
        EXPECT_GT(coverage.limitHits, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Board, RulesRounds, ::testing::ValuesIn(kRoundCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The tutorial shot goes into the middle column with no merge pass of its own; its push-back
// waits for the pass after the next shot, and every waiting value until then is a 2.
TEST_F(RulesDifferential, TutorialShotThenPlay) {
    store.SetInt("COURSE", 0);
    store.SetInt("AD", 0);
    Start();
    board->GameStartForWait();
    Adopt();
    ASSERT_EQ(board->State(), GameState::CourseHandle);
    EXPECT_EQ(ShotInStep(2), GameState::Handle);
    EXPECT_EQ(model.next, 2);
    model.tutorialComplete = data->Course();
    ASSERT_TRUE(model.tutorialComplete);
    std::mt19937 bot(7);
    for (int shot = 0; shot < 60 && !HasFailure(); ++shot) {
        const GameState state = ShotInStep(PickColumn(bot));
        if (state == GameState::Pause)
            CloseNotice();
        if (state == GameState::ContinueWait || state == GameState::GameOver)
            break;
    }
    EXPECT_GT(coverage.passes, 60);
}

struct Shot {
    int column;
    int value;  // 0: the drawn value
};

struct BoardCase {
    const char* name;
    int mode;
    int maxValue;
    Columns start;
    std::vector<Shot> shots;
    // What the shots must go through.
    int limitHits;
    int chainsOfFour;
    int notices;
    int pausedMerges;
    int speedLevels;
};

// Boards built for the rare paths: chains of four, merges over the limit, notices that
// pause the board in the middle of merges, speed levels.
const BoardCase kBoardCases[] = {
    {"T", 0, 8192, {{2, 4}, {8, 4}, {2, 4}, {}, {}}, {{1, 4}}, 0, 1, 0, 0, 0},
    {"ring", 0, 8192, {{}, {4}, {4, 4}, {}, {}}, {{1, 4}, {1, 0}, {3, 0}}, 0, 1, 0, 0, 0},
    {"four in a row over the limit",
     0,
     16,
     {{4, 2}, {4}, {}, {4, 8}, {-1}},
     {{2, 4}, {2, 0}, {0, 0}},
     1,
     1,
     0,
     0,
     0},
    {"chain over the limit",
     0,
     32,
     {{}, {2}, {32, 16, 8}, {16}, {}},
     {{2, 8}, {1, 0}},
     1,
     0,
     0,
     0,
     0},
    {"2048 notice with merges pending, then 4096",
     1,
     8192,
     {{2048}, {1024}, {}, {}, {2}},
     {{1, 1024}, {3, 2}, {0, 0}},
     0,
     0,
     2,
     1,
     2},
    {"4096 first pauses its merges, then 8192",
     1,
     8192,
     {{4096, 2}, {4096}, {}, {}, {}},
     {{0, 4}, {2, 0}},
     0,
     0,
     1,
     1,
     2},
    {"8192 first skips the speed levels",
     1,
     8192,
     {{8192}, {}, {}, {}, {}},
     {{2, 0}},
     0,
     0,
     1,
     0,
     1},
    {"over the limit from 8192",
     1,
     8192,
     {{8192}, {}, {}, {}, {}},
     {{0, 8192}, {1, 0}},
     1,
     0,
     1,
     1,
     1},
};

class RulesBoards : public RulesDifferential, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(RulesBoards, BuiltBoardsMatchTheGamePassByPass) {
    const BoardCase& c = GetParam();
    store.SetInt("AD", 0);
    store.SetInt("GAMEMODE", c.mode);
    settings.MaxValue = c.maxValue;
    settings.MaxValueScore = 1000;
    StartWith(c.start);
    Adopt();
    for (const Shot& shot : c.shots) {
        if (shot.value != 0)
            SetNext(shot.value);
        if (ShotInStep(shot.column) == GameState::Pause)
            CloseNotice();
        ASSERT_FALSE(HasFailure());
    }
    coverage.Print(c.name);
    EXPECT_EQ(coverage.limitHits, c.limitHits);
    EXPECT_EQ(coverage.chainsOfFour, c.chainsOfFour);
    EXPECT_EQ(coverage.notices, c.notices);
    EXPECT_EQ(coverage.pausedMerges, c.pausedMerges);
    EXPECT_EQ(coverage.speedLevels, c.speedLevels);
}

INSTANTIATE_TEST_SUITE_P(Board, RulesBoards, ::testing::ValuesIn(kBoardCases),
                         [](const auto& test) {
                             std::string name;
                             for (const char* p = test.param.name; *p != '\0'; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             }
                             return name;
                         });

}  // namespace
