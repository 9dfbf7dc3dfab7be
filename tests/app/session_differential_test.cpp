// The round session against the game it models: whole rounds played through the real frame loop
// and the flow (shots, pauses, notices, continues taken and declined), and the same inputs fed
// to a RoundSession at the same steps; after every step the two must agree field by field.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "engine/app/app.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "game/board/BoardGeometry.h"
#include "game/board/Brick.h"
#include "game/board/GamePlayManager.h"
#include "game/board/Next.h"
#include "game/flow/FlowScreen.h"
#include "game/flow/GameManager.h"
#include "game/progress/GameDataManager.h"
#include "game/round/RoundSession.h"
#include "game/round/RoundTables.h"

namespace tumblorax {
namespace {

// Hooks on the board tie the two sides together. When a round is ready, a new session is built
// from its seed, and the board's shots and actions are then recorded under their step numbers.
// After each tick the session is given that step's records and compared with the board. The bot
// acts only through pointer input and flow calls, so the session sees its choices only as the
// board reports them. The first difference is kept as text and ends the loops, and the test
// finally checks that the rarer paths were reached.
constexpr long kMaxFramesPerRound = 30L * 60 * 60;
// The default limit of RunUntil, 1800 frames: a screen that never comes ends the wait instead of
// hanging the test.
constexpr long kMaxFramesPerStep = 30L * 60;

// Comparing bit patterns is stricter than comparing floats: 0.0 and -0.0 count as different, and a
// NaN equals itself when its bits match.
uint32_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The first field in which the game and the session differ, or empty when none does.
std::string FirstDifference(GamePlayManager& board, const RoundSession& session) {
    // Written only when a field differs: building a stream for every step would cost more
    // than the step.
    std::string out;
    // Returns true on a difference, so calls chained with || stop at the first one and leave its
    // text in `out`.
    auto differ = [&out](const char* field, auto game, auto modelled) {
        if (game == modelled)
            return false;
        std::ostringstream text;
        text << field << ": game " << game << ", session " << modelled;
        out = text.str();
        return true;
    };
    const rules::Round& game = board.m_Round;
    const rules::Round& model = session.Round();
    if (differ("phase", GameStateName(board.State()), GameStateName(session.Phase())))
        return out;
    for (size_t c = 0; c < rules::kColumns; ++c) {
        const rules::Column& a = game.columns[c];
        const rules::Column& b = model.columns[c];
        const auto& bricks = board.BricksDic()[static_cast<int>(c)];
        // The heights are compared before the rows: the loop below indexes both columns up to the
        // game's height.
        if (differ("column height", a.size(), b.size()))
            return out + " (column " + std::to_string(c) + ")";
        for (size_t r = 0; r < a.size(); ++r) {
            const std::string at = " at " + std::to_string(c) + ":" + std::to_string(r);
            if (differ("value", a[r].value, b[r].value) ||
                differ("pending count", a[r].count, b[r].count) ||
                differ("removing", a[r].removing, b[r].removing))
                return out + at;
        }
        // Between passes the bricks show the rules' columns.
        if (board.State() == GameState::Handle) {
            // Checked before the loop, which indexes the bricks by the session's height.
            if (differ("bricks", bricks.size(), b.size()))
                return out + " (column " + std::to_string(c) + ")";
            for (size_t r = 0; r < b.size(); ++r) {
                if (differ("brick", bricks[r]->m_Number, b[r].value))
                    return out;
            }
        }
    }
    // The board keeps the waiting value on the waiting brick until it is shot.
    if (differ("next", board.m_Next->Value(), model.next) ||
        differ("score", game.score, model.score) ||
        differ("descent bits", Bits(game.descent), Bits(model.descent)) ||
        differ("speed", game.speed, model.speed) || differ("hit", game.hit, model.hit) ||
        differ("coin shown", game.coin.shown, model.coin.shown) ||
        differ("board coins", game.roundCoins, model.roundCoins) ||
        differ("merges since coin", game.mergesSinceCoin, model.mergesSinceCoin) ||
        differ("merges since shot", game.mergesSinceShot, model.mergesSinceShot) ||
        differ("notices", game.noticeShown, model.noticeShown) ||
        differ("continue used", game.continueUsed, model.continueUsed))
        return out;
    // The shown flags were found equal above, so testing the game's flag is enough here.
    if (game.coin.shown && (differ("coin column", game.coin.column, model.coin.column) ||
                            differ("coin row", game.coin.row, model.coin.row)))
        return out;
    // The board carries the last column and the largest value of a stable board over from the
    // round before; neither is read before this round's first shot sets it again.
    if (session.Tally().shots > 0 && differ("last column", game.lastColumn, model.lastColumn))
        return out;
    if (session.Tally().shots > 0 && board.State() == GameState::Handle &&
        differ("largest", game.largest, model.largest))
        return out;
    // The tally's largest brick is a separate field from the round's `largest` above and is
    // compared whatever the phase.
    const RoundTally& a = board.m_Tally;
    const RoundTally& b = session.Tally();
    if (differ("ticks", a.ticks, b.ticks) || differ("play ticks", a.playTicks, b.playTicks) ||
        differ("shots", a.shots, b.shots) || differ("merges", a.merges, b.merges) ||
        differ("largest brick", a.largest, b.largest))
        return out;
    // With the same seed and the same number of draws both sides stand at the same place in their
    // random streams. An extra draw is caught here even before it changes a brick.
    const rules::StreamCounts drawn = board.Streams().Counts();
    if (differ("seed", board.RoundSeed(), session.Streams().Seed()) ||
        differ("waiting bricks drawn", drawn.waitingBricks,
               session.Streams().Counts().waitingBricks) ||
        differ("coin draws", drawn.coinDraws, session.Streams().Counts().coinDraws))
        return out;
    // While the board lifts (bonus clear, continue) a tween moves the content, not the descent.
    const GameState phase = board.State();
    if ((phase == GameState::Handle || phase == GameState::Check || phase == GameState::Tween) &&
        differ("content y", board.m_ContentRoot->LocalPosition().y, session.ContentY()))
        return out;
    return {};
}

// What a run went through, so the table of seeds cannot quietly stop reaching the rare paths.
struct Coverage {
    int rounds = 0;
    int steps = 0;
    int shots = 0;
    int notices = 0;
    int bonusClears = 0;
    int coinsTaken = 0;
    int pauses = 0;
    // Pauses taken while a bonus clear or a continue's lift held the board.
    int pausesInWaits = 0;
    int continues = 0;
    int declines = 0;
};

// Plays whole rounds through the flow with a greedy bot that also pauses now and then, closes
// notices, and takes every other continue offer; a session follows each round step by step.
class Differential {
  public:
    // `maxValue`, when given, lowers the value limit of the game and the session alike, so
    // bricks go over it often.
    Differential(HeadlessGame& game, int mode, uint64_t seed, int maxValue)
        : app_(game.App()),
          board_(*game.Game().play.board),
          mode_(mode),
          maxValue_(maxValue),
          random_(seed) {
        // The session gets the same limit in Begin. With 0 both keep the table's.
        if (maxValue_ > 0)
            board_.m_MaxValue = maxValue_;
        // The ready, shot and afterTick hooks found here are copied and called first, so what was
        // installed before still runs. The lambdas hold `this`, so no frame may run on the game
        // once this object is gone.
        RoundHooks& hooks = board_.m_RoundHooks;
        auto ready = hooks.ready;
        hooks.ready = [this, ready] {
            if (ready)
                ready();
            Begin();
        };
        auto shot = hooks.shot;
        hooks.shot = [this, shot](int tick, int column) {
            if (shot)
                shot(tick, column);
            // One column is kept per step: a second shot in the same step would replace the first.
            shots_[tick] = column;
        };
        // Several actions can fall in one step, so they are kept as a list in the order they came.
        hooks.action = [this](int step, RoundAction action) { actions_[step].push_back(action); };
        auto afterTick = hooks.afterTick;
        hooks.afterTick = [this, afterTick](int tick) {
            if (afterTick)
                afterTick(tick);
            // Follow reads what the shot and action hooks stored for this tick, so it has to come
            // after them.
            Follow(tick);
        };
    }

    // Plays `rounds` rounds; the first difference found, or empty.
    std::string Play(int rounds) {
        for (int round = 1; round <= rounds && failure_.empty(); ++round) {
            if (!StartRound())
                return "round " + std::to_string(round) + " did not start";
            PlayRound();
            // Counted once the round is over, which is why the text built in Follow adds one to
            // name the round in play.
            ++coverage_.rounds;
        }
        return failure_;
    }

    const Coverage& Covered() const { return coverage_; }

  private:
    void Begin() {
        const GameDataManager& data = *GameDataManager::Instance();
        // The last argument asks for the tutorial shot, here as long as the course flag in the
        // game data is not set.
        RoundSetup setup = RoundSetup::ForMode(LoadRoundTable(), mode_, !data.Course());
        // The step must last as long as the game's, or the descents, compared bit for bit, drift
        // apart. A target of 30 frames a second gives 1/30 s.
        setup.stepSeconds = 1.0f / static_cast<float>(app_.Clock().TargetFrameRate());
        if (maxValue_ > 0)
            setup.config.maxValue = maxValue_;
        session_.emplace(setup, board_.RoundSeed());
        // Step numbers can repeat from round to round, so inputs left from the last round would be
        // fed to the new session.
        shots_.clear();
        actions_.clear();
    }

    // Ticks outside a round have no session and are passed over. After a failure nothing more is
    // compared, so the first difference stays.
    void Follow(int tick) {
        if (!session_ || !failure_.empty())
            return;
        TickInput input;
        std::vector<RoundAction>& before = actions_[tick];
        // A step's input holds one action, so the earlier ones are applied ahead of it: of three
        // actions, two go through Apply and the third goes with Step. Writing i + 1 < size keeps
        // an empty list from wrapping around below zero.
        for (size_t i = 0; i + 1 < before.size(); ++i)
            Count(session_->Apply(before[i]));
        if (!before.empty())
            input.action = before.back();
        if (const auto it = shots_.find(tick); it != shots_.end())
            input.shot = it->second;
        // The session does not decide this itself: the board's answer has to be set before the
        // step that may use it.
        session_->SetContinueOffered(board_.OffersContinue());
        Count(session_->Step(input));
        ++coverage_.steps;
        if (const std::string difference = FirstDifference(board_, *session_); !difference.empty())
            failure_ = "mode " + std::to_string(mode_) + ", round " +
                       std::to_string(coverage_.rounds + 1) + ", step " + std::to_string(tick) +
                       ": " + difference;
        // Dropped only after the comparison, so the round's last step is checked too.
        if (session_->Ended())
            session_.reset();
    }

    // Tallies the session's events, from Apply and Step alike. Each comparison adds 0 or 1.
    void Count(const RoundEvents& events) {
        for (const RoundEvent& e : events) {
            using Kind = rules::Event::Kind;
            coverage_.shots += e.kind == RoundEvent::Kind::ShotFired;
            coverage_.notices += e.kind == RoundEvent::Kind::NoticeDue;
            if (e.kind != RoundEvent::Kind::Rule)
                continue;
            coverage_.bonusClears += e.rule.kind == Kind::OverLimit;
            // Stays set over later events until PlayRound sees the board outside Pause.
            clearing_ = clearing_ || e.rule.kind == Kind::OverLimit;
            coverage_.coinsTaken += e.rule.kind == Kind::CoinTaken;
        }
    }

    // Tests the condition before each frame, so nothing runs when it already holds, and once more
    // after the last frame. A difference found on the way ends the wait early.
    bool RunUntil(const std::function<bool()>& done, long limit = kMaxFramesPerStep) {
        for (long i = 0; i < limit && failure_.empty(); ++i) {
            if (done())
                return true;
            app_.RunFrame();
        }
        return done();
    }

    bool StartRound() {
        GameManager& flow = *GameManager::Instance();
        auto resting = [] {
            const FlowScreen screen = CurrentScreen();
            return screen == FlowScreen::Home || screen == FlowScreen::GameOver;
        };
        if (!RunUntil(resting))
            return false;
        // The restart takes no mode, yet Begin sets up the session for mode_, so the flow has to
        // stay in the mode of the first start.
        if (CurrentScreen() == FlowScreen::Home)
            flow.GameStart(mode_);
        else
            flow.GameRestart();
        // The session appears in the ready hook. Waiting for the board to leave None as well gives
        // PlayRound a state it can act on.
        return RunUntil(
            [this] { return session_.has_value() && board_.State() != GameState::None; });
    }

    // Column 2 lies at x = 0, so column 0 is two cells to the left and column 4 two to the right.
    engine::Vec2 ScreenPoint(int column) {
        return app_.GetInput().Screen().CanvasToScreen(
            {BoardGeometry::kCellSize * static_cast<float>(column - 2), -400});
    }

    // Prefers columns whose last brick equals the waiting value, otherwise takes the shortest
    // ones, and draws among equals.
    int PickColumn() {
        const int value = board_.m_Next->Value();
        std::vector<int> matching, shortest;
        size_t shortestLength = SIZE_MAX;
        for (int column = 0; column < 5; ++column) {
            const auto& bricks = board_.BricksDic()[column];
            if (!bricks.empty() && bricks.back()->m_Number == value)
                matching.push_back(column);
            // A shorter column empties the list, and the next test then adds it. Heights 3, 1, 2,
            // 1, 4 give {0}, then {1}, and end as {1, 3}.
            if (bricks.size() < shortestLength) {
                shortestLength = bricks.size();
                shortest.clear();
            }
            if (bricks.size() == shortestLength)
                shortest.push_back(column);
        }
        const auto& choices = matching.empty() ? shortest : matching;
        // The list is never empty, as the first column always enters `shortest`. The index relies
        // on Range leaving out its upper bound.
        return choices[static_cast<size_t>(random_.Range(0, static_cast<int>(choices.size())))];
    }

    void PlayRound() {
        GameManager& flow = *GameManager::Instance();
        engine::Input& input = app_.GetInput();
        // The column being pressed, or -1. A shot takes two frames: pointer down in one, up in the
        // next.
        int pressed = -1;
        // The frame from which an open pause may end, or -1. While it is set no other pause is
        // started.
        long resumeAt = -1;
        for (long frame = 0; frame < kMaxFramesPerRound && failure_.empty(); ++frame) {
            // State and screen are read once per frame. The flow calls below may change them, but
            // the later tests of this frame still use these values.
            const GameState state = board_.State();
            const FlowScreen screen = CurrentScreen();
            if (state == GameState::GameOver)
                return;
            if (state == GameState::ContinueWait && screen == FlowScreen::Continue) {
                // Every other offer is taken.
                if (++offers_ % 2 == 1) {
                    ++coverage_.continues;
                    flow.ContinueGame();
                } else {
                    // Declining ends the round. The frames run here bring up the game over screen,
                    // from which StartRound can restart.
                    ++coverage_.declines;
                    flow.ContinueToGameOver();
                    RunUntil([] { return CurrentScreen() == FlowScreen::GameOver; });
                    return;
                }
            }
            if (state == GameState::Pause && screen == FlowScreen::Achievement)
                flow.AchievementContinue();
            // Testing with >= lets the resume wait for later frames when the pause screen is not
            // up yet at the planned one.
            if (resumeAt >= 0 && frame >= resumeAt && screen == FlowScreen::Paused) {
                resumeAt = -1;
                flow.PauseContinue();
            }
            const bool playing = state == GameState::Handle || state == GameState::Tween ||
                                 state == GameState::Check;
            // The continue was taken (its video is over) and the board lifts.
            const bool lifting = state == GameState::ContinueWait && board_.BoolContinueGame();
            clearing_ = clearing_ && state == GameState::Pause;
            // The board held by a bonus clear or a continue's lift, with no panel open.
            const bool waiting = (clearing_ || lifting) && screen == FlowScreen::Changing;
            // The release comes before any other choice, so a pause never starts between a press
            // and its release.
            if (pressed >= 0) {
                input.QueuePointerUp(ScreenPoint(pressed));
                pressed = -1;
            } else if (resumeAt < 0 &&
                       ((playing && screen == FlowScreen::Playing && random_.Range(0, 150) == 0) ||
                        (waiting && random_.Range(0, 6) == 0))) {
                // Chances are about 1 in 150 per frame in play but 1 in 6 in a wait, where the
                // test demands at least one pause.
                ++coverage_.pauses;
                coverage_.pausesInWaits += waiting;
                flow.GamePause();
                // A pause at frame 100 that draws 12 ends at frame 112 or later.
                resumeAt = frame + random_.Range(5, 40);
            } else if (state == GameState::Handle || state == GameState::StartWait ||
                       state == GameState::CourseHandle) {
                pressed = PickColumn();
                input.QueuePointerDown(ScreenPoint(pressed));
            }
            app_.RunFrame();
        }
    }

    engine::App& app_;
    GamePlayManager& board_;
    int mode_;
    int maxValue_;
    // The bot's own generator, so its choices draw nothing from the round's streams.
    engine::Random random_;
    std::optional<RoundSession> session_;
    std::map<int, int> shots_;
    std::map<int, std::vector<RoundAction>> actions_;
    std::string failure_;
    Coverage coverage_;
    // Runs on across rounds: offers 1 and 3 are taken, 2 and 4 declined. A case therefore needs at
    // least two offers to cover both.
    int offers_ = 0;
    // A bonus clear holds the board.
    bool clearing_ = false;
};

struct Case {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    int mode;
    // 0: the table's value limit.
    int maxValue;
    int rounds;
};

class SessionDifferential : public testing::TestWithParam<Case> {};

TEST_P(SessionDifferential, EveryStepOfEveryRoundMatchesTheGame) {
    const Case& c = GetParam();
    std::string error;
    // The seeds are fixed and depend on the mode alone: mode 1 gets 12 for the game and 6 for the
    // bot, with or without a lowered limit.
    auto game =
        HeadlessGame::Create(TUMBLORAX_BUILD_ASSETS, 11 + static_cast<uint64_t>(c.mode), error);
    ASSERT_NE(game, nullptr) << error;
    Differential run(*game, c.mode, 5 + static_cast<uint64_t>(c.mode), c.maxValue);
    // Comparing with an empty string makes a failure print the difference itself.
    EXPECT_EQ(run.Play(c.rounds), "");
    const Coverage& got = run.Covered();
    std::printf(
        "%s: %d rounds, %d steps, %d shots, %d notices, %d bonus clears, %d coins taken, "
        "%d pauses (%d in waits), %d continues, %d declined\n",
        c.name, got.rounds, got.steps, got.shots, got.notices, got.bonusClears, got.coinsTaken,
        got.pauses, got.pausesInWaits, got.continues, got.declines);
    EXPECT_EQ(got.rounds, c.rounds);
    EXPECT_GT(got.pauses, 0);
    EXPECT_GT(got.pausesInWaits, 0);
    EXPECT_GT(got.continues, 0);
    EXPECT_GT(got.declines, 0);
    EXPECT_GT(got.coinsTaken, 0);
    // Bonus clears are demanded only under the lowered limit and notices only under the table's.
    // The printed line shows both counts either way.
    if (c.maxValue > 0)
        EXPECT_GT(got.bonusClears, 0);
    else
        EXPECT_GT(got.notices, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, SessionDifferential,
                         testing::Values(Case{"Normal", 0, 0, 60}, Case{"Hard", 1, 0, 60},
                                         Case{"NormalLimit64", 0, 64, 20},
                                         Case{"HardLimit64", 1, 64, 20}),
                         [](const testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace tumblorax
