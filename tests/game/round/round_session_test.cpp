// The round session on its own: its pace (when a shot's slides let the passes run, when an
// untouched board reaches the bottom line), its copies, its inputs and its setup's text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/round/RoundSession.h"
#include "game/round/RoundSetupText.h"
#include "game/round/RoundStateText.h"

namespace {

RoundSetup ModeSetup(int mode) {
    RoundTable table;
    return RoundSetup::ForMode(table, mode);
}

// Steps until `done` holds (at most `limit`); -1 when it never does.
template <class Done>
int StepsUntil(RoundSession& session, Done done, int limit = 100000, TickInput input = {}) {
    for (int steps = 0; steps < limit; ++steps) {
        if (done(session.Step(input)))
            return steps + 1;
    }
    return -1;
}

bool Has(const RoundEvents& events, RoundEvent::Kind kind) {
    for (const RoundEvent& e : events) {
        if (e.kind == kind)
            return true;
    }
    return false;
}

// The pace of a round is part of the game: a slide lasts the table's brick time, and a board
// left alone reaches the bottom line after a fixed time that depends on the mode's speed and
// on how the content follows the descent. The figures are the game's own (the scene plays
// them step for step, as the differential test shows).
struct Pace {
    const char* name;
    int mode;
    int shotsIntoColumn;
    int stepsToBottomLine;
};

class SessionPace : public testing::TestWithParam<Pace> {};

TEST_P(SessionPace, AnUntouchedBoardReachesTheBottomLineOnTime) {
    const Pace& pace = GetParam();
    RoundSession session(ModeSetup(pace.mode), 42);
    // Bricks shot one by one into the edge column, each waited out until play resumes.
    for (int shot = 0; shot < pace.shotsIntoColumn; ++shot) {
        ASSERT_TRUE(session.WaitsForShot());
        session.Step({.shot = 0});
        ASSERT_GT(StepsUntil(session, [&](const RoundEvents&) { return session.WaitsForShot(); }),
                  0);
    }
    const int start = session.Steps();
    const int reached = StepsUntil(session, [](const RoundEvents& events) {
        return Has(events, RoundEvent::Kind::BottomLineReached);
    });
    EXPECT_EQ(reached, pace.stepsToBottomLine);
    EXPECT_TRUE(session.OfferOpen());
    EXPECT_EQ(session.Steps(), start + reached);
}

INSTANTIATE_TEST_SUITE_P(Modes, SessionPace,
                         testing::Values(Pace{"NormalOneBrick", 0, 1, 1335},
                                         Pace{"HardOneBrick", 1, 1, 1187},
                                         Pace{"NormalFourBricks", 0, 4, 1319}),
                         [](const testing::TestParamInfo<Pace>& param) {
                             return std::string(param.param.name);
                         });

TEST(RoundSession, AShotsSlidesHoldThePassesForTheBrickTime) {
    RoundSession session(ModeSetup(0), 7);
    ASSERT_EQ(session.Phase(), GameState::StartWait);
    const RoundEvents& fired = session.Step({.shot = 3});
    ASSERT_TRUE(Has(fired, RoundEvent::Kind::ShotFired));
    EXPECT_EQ(session.Phase(), GameState::Tween);
    // 0.5 s at 30 steps a second: the slide's tween advances in 15 steps, then the pass runs.
    const int passAfter = StepsUntil(
        session, [&](const RoundEvents&) { return session.Phase() == GameState::Check; });
    EXPECT_EQ(passAfter, 15);
    // A pass on a lone brick finds it stable: the round waits for the next shot and says so
    // with the round as a save keeps it.
    const int resolvedAfter = StepsUntil(session, [](const RoundEvents& events) {
        return Has(events, RoundEvent::Kind::ShotResolved);
    });
    EXPECT_EQ(resolvedAfter, 2);
    EXPECT_EQ(session.Snapshot().columns.at(3).size(), 1u);
}

TEST(RoundSession, ACopyPlaysOnExactlyAsTheOriginal) {
    RoundSession original(ModeSetup(1), 99);
    for (int i = 0; i < 400; ++i)
        original.Step({.shot = original.WaitsForShot() ? i % 5 : -1});
    RoundSession copy = original;
    for (int i = 0; i < 3000 && !original.Ended(); ++i) {
        const TickInput input{.shot = original.WaitsForShot() ? (i * 3) % 5 : -1};
        original.Step(input);
        copy.Step(input);
        ASSERT_EQ(copy.StateText(), original.StateText()) << "step " << i;
        ASSERT_EQ(copy.Phase(), original.Phase());
    }
}

TEST(RoundSession, InputsOutsideTheirMomentChangeNothing) {
    RoundSession session(ModeSetup(0), 3);
    const std::string before = session.StateText();
    // No continue is open, no column 7 exists, and a declined offer that was never made
    // ends nothing.
    session.Apply(RoundAction::ContinueAccepted);
    session.Apply(RoundAction::ContinueDeclined);
    session.Step({.shot = 7});
    EXPECT_EQ(session.StateText(), before);
    EXPECT_FALSE(session.Ended());
    EXPECT_EQ(session.Tally().shots, 0);
    // Left, the round ends with its result, and further steps do nothing.
    const RoundEvents& left = session.Apply(RoundAction::End);
    ASSERT_TRUE(Has(left, RoundEvent::Kind::RoundEnded));
    EXPECT_TRUE(session.Ended());
    const int steps = session.Steps();
    session.Step({.shot = 1});
    EXPECT_EQ(session.Steps(), steps);
}

TEST(RoundSession, APausedRoundStandsStillAndResumesWhereItWas) {
    RoundSession session(ModeSetup(0), 5);
    session.Step({.shot = 2});
    StepsUntil(session, [&](const RoundEvents&) { return session.Phase() == GameState::Handle; });
    const std::string before = session.StateText();
    const int playTicks = session.Tally().playTicks;
    session.Step({.action = RoundAction::Pause});
    for (int i = 0; i < 50; ++i)
        session.Step({.shot = 1});
    EXPECT_EQ(session.StateText(), before);
    EXPECT_EQ(session.Tally().playTicks, playTicks);
    EXPECT_EQ(session.Tally().shots, 1);
    session.Step({.action = RoundAction::Resume});
    EXPECT_NE(session.Phase(), GameState::Pause);
}

// The continue's video pauses the round, and the player may pause it again while the video
// plays: the offer stays open under the pause, and the answer that comes at the video's end
// counts, as the game applies it.
struct OfferUnderPause {
    const char* name;
    int pauses;
    RoundAction answer;
    bool continued;
};

class TheOfferUnderAPause : public testing::TestWithParam<OfferUnderPause> {};

TEST_P(TheOfferUnderAPause, TakesTheAnswerThatEndsTheVideo) {
    const OfferUnderPause& c = GetParam();
    RoundSession session(ModeSetup(0), 5);
    session.Step({.shot = 0});
    ASSERT_GT(StepsUntil(session, [&](const RoundEvents&) { return session.OfferOpen(); }), 0);
    for (int pause = 0; pause < c.pauses; ++pause) {
        session.Step({.action = RoundAction::Pause});
        session.Step({});
        EXPECT_TRUE(session.OfferOpen());
    }
    session.Step({.action = c.answer});
    EXPECT_FALSE(session.OfferOpen());
    EXPECT_EQ(session.Round().continueUsed, c.continued);
    EXPECT_EQ(session.Ended(), !c.continued);
    if (c.continued) {
        // The board lifts, then plays on without a resume.
        EXPECT_GT(StepsUntil(
                      session, [&](const RoundEvents&) { return session.WaitsForShot(); }, 200),
                  0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TheOfferUnderAPause,
    testing::Values(
        OfferUnderPause{"VideoWatched", 1, RoundAction::ContinueAccepted, true},
        OfferUnderPause{"AppPausedDuringTheVideo", 2, RoundAction::ContinueAccepted, true},
        OfferUnderPause{"VideoClosedEarly", 1, RoundAction::End, false},
        OfferUnderPause{"DeclinedUnderAPause", 1, RoundAction::ContinueDeclined, false}),
    [](const testing::TestParamInfo<OfferUnderPause>& param) {
        return std::string(param.param.name);
    });

// The board content eases toward its descent, covering three tenths of the remaining way on
// every step it moves: a shot's push-back settles in about a dozen steps, and the lag while the
// board slides down stays under a third of a brick's height. The scene shows this position, and
// the bottom line tests it.
TEST(RoundSession, TheContentCoversThreeTenthsOfTheWayToTheDescentEachStep) {
    RoundSession session(ModeSetup(0), 11);
    int checked = 0;
    for (int step = 0; step < 3000 && !session.Ended(); ++step) {
        const GameState before = session.Phase();
        const float from = session.ContentY();
        const bool moves =
            before == GameState::Handle || before == GameState::Check || before == GameState::Tween;
        session.Step(
            {.shot = session.WaitsForShot() && step % 9 == 0 ? step % rules::kColumns : -1});
        if (session.OfferOpen())
            session.Apply(RoundAction::ContinueAccepted);
        const GameState after = session.Phase();
        if (!moves || after == GameState::Pause || after == GameState::ContinueWait ||
            session.Ended())
            continue;
        const float target = -std::trunc(session.Round().descent);
        ASSERT_NEAR(session.ContentY(), from + (target - from) * 0.3f, 1e-4f) << "step " << step;
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

// Plays greedy shots (each into the column whose top brick matches the waiting one) until a
// step starts a bonus clear; false when none came.
bool PlayUntilBonusClear(RoundSession& session) {
    for (int step = 0; step < 20000 && !session.Ended(); ++step) {
        int shot = -1;
        if (session.WaitsForShot()) {
            shot = step % rules::kColumns;
            for (int column = 0; column < rules::kColumns; ++column) {
                const auto& cells = session.Round().columns[static_cast<size_t>(column)];
                if (!cells.empty() && cells.back().value == session.Round().next)
                    shot = column;
            }
        }
        for (const RoundEvent& e : session.Step({.shot = shot})) {
            if (e.kind == RoundEvent::Kind::Rule && e.rule.kind == rules::Event::Kind::OverLimit)
                return true;
        }
        if (session.OfferOpen())
            session.Apply(RoundAction::ContinueAccepted);
    }
    return false;
}

// A pause taken while the round waits out a bonus clear holds it until the player resumes,
// however long the pause lasts; a resume before the clear is over leaves the clear running.
struct WaitPause {
    const char* name;
    // Steps after the clear began at which the pause is taken, and how long it lasts.
    int pauseAfter;
    int pauseSteps;
};

class PauseDuringBonusClear : public testing::TestWithParam<WaitPause> {};

TEST_P(PauseDuringBonusClear, HoldsTheRoundUntilResumed) {
    const WaitPause& c = GetParam();
    RoundSetup setup = ModeSetup(0);
    setup.config.maxValue = 16;
    RoundSession session(setup, 3);
    ASSERT_TRUE(PlayUntilBonusClear(session));
    ASSERT_EQ(session.Phase(), GameState::Pause);
    // How long the clear holds the round when nobody pauses.
    RoundSession unpaused = session;
    const int clearSteps = StepsUntil(
        unpaused, [&](const RoundEvents&) { return unpaused.Phase() != GameState::Pause; });
    ASSERT_GT(clearSteps, c.pauseAfter);

    for (int i = 0; i < c.pauseAfter; ++i)
        session.Step({});
    session.Step({.action = RoundAction::Pause});
    for (int i = 1; i < c.pauseSteps; ++i) {
        session.Step({.shot = 1});
        ASSERT_EQ(session.Phase(), GameState::Pause) << "step " << i << " of the pause";
    }
    session.Step({.action = RoundAction::Resume});
    const int left = clearSteps - c.pauseAfter - c.pauseSteps - 1;
    if (left > 0) {
        EXPECT_EQ(session.Phase(), GameState::Pause) << "the clear is not over yet";
        EXPECT_EQ(
            StepsUntil(session,
                       [&](const RoundEvents&) { return session.Phase() != GameState::Pause; }),
            left);
    } else {
        EXPECT_NE(session.Phase(), GameState::Pause);
    }
}

INSTANTIATE_TEST_SUITE_P(Pauses, PauseDuringBonusClear,
                         testing::Values(WaitPause{"OutlastingTheClear", 2, 120},
                                         WaitPause{"ResumedWithinTheClear", 1, 3}),
                         [](const testing::TestParamInfo<WaitPause>& param) {
                             return std::string(param.param.name);
                         });

TEST(RoundSetupText, GivesBackTheSetupExactly) {
    RoundSetup setup = ModeSetup(1);
    setup.tutorial = true;
    setup.brickSeconds = 0.4375f;
    setup.config.nextValues = {{2, 1}, {64, 3}};
    const std::string text = SetupText(setup);
    const auto read = ReadSetupText(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(SetupText(*read), text);
    EXPECT_EQ(read->brickSeconds, 0.4375f);
    EXPECT_TRUE(read->tutorial);
    EXPECT_EQ(read->config.nextValues.size(), 2u);
}

TEST(RoundSetupText, RefusesTextsItDidNotWrite) {
    const std::string good = SetupText(ModeSetup(0));
    // A wait of a thousand seconds (counting its steps would never end), a step of no time,
    // a field short, a negative weight, letters.
    RoundSetup longWait = ModeSetup(0);
    longWait.bonusSettleSeconds = 1000.0f;
    RoundSetup noStep = ModeSetup(0);
    noStep.stepSeconds = 0.0f;
    const std::string bad[] = {
        SetupText(longWait),
        SetupText(noStep),
        good.substr(good.find(',') + 1),
        good.substr(0, good.find(';')) + ";2:-1",
        "x" + good,
        "",
    };
    for (const std::string& text : bad)
        EXPECT_FALSE(ReadSetupText(text).has_value()) << text;
}

}  // namespace
