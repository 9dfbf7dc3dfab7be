/*
 * Fills in callbacks running both ways: the board's round hooks and the progress store's save hook
 * call into the records manager, while the manager's own calls reach back to the flow and the
 * board. Binding only assigns them; scores, tallies and the clock are read when a callback fires.
 * The managers are captured by reference, so they must outlive the callbacks, and binding again
 * replaces the earlier ones.
 */
#include "game/scene/records_seams.h"

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/app/context.h"
#include "engine/app/frame_clock.h"
#include "game/board/Brick.h"
#include "game/board/GamePlayManager.h"
#include "game/flow/GameManager.h"
#include "game/progress/GameDataManager.h"
#include "game/records/RecordsManager.h"
#include "game/round/RoundStateText.h"

void BindRecords(RecordsManager& records, GameManager& flow, GameDataManager& data,
                 GamePlayManager& board, const RoundTable& table) {
    RoundHooks& hooks = board.m_RoundHooks;
    hooks.shot = [&records](int tick, int column) { records.RecordShot(tick, column); };
    hooks.beforeTick = [&records](int tick) { records.BeforeTick(tick); };
    hooks.afterTick = [&records](int tick) { records.AfterTick(tick); };
    hooks.recordedOffer = [&records] { return records.RecordedOffer(); };
    hooks.ready = [&records] { records.RoundReady(); };
    hooks.action = [&records](int step, RoundAction action) { records.RecordInput(step, action); };
    data.m_SaveAlso = [&records](engine::SettingsStore& batch, bool roundGoesOn) {
        records.WriteWithSave(batch, roundGoesOn);
    };

    RecordsCalls& calls = records.m_Calls;
    calls.startReplayRound = [&flow](const records::Replay& replay) {
        flow.StartReplayRound(replay);
    };
    calls.leaveReplay = [&flow] { flow.LeaveReplay(); };
    calls.applyEvent = [&flow](const records::ReplayEvent& event) { flow.ApplyReplayEvent(event); };
    calls.replayEnded = [&flow] { flow.ReplayFinished(); };
    calls.roundState = [&board] { return RoundStateText(board.m_Round); };
    calls.roundSeed = [&board] { return board.RoundSeed(); };
    calls.roundKeptOverReplay = [&board] { return board.CanKeepRound(); };
    // Copies the board's values at the moment of the call, so facts already returned don't change
    // as the round goes on.
    calls.roundFacts = [&board] {
        RoundFacts facts;
        facts.score = board.Score();
        facts.coins = board.GetMoney();
        facts.shots = board.m_Tally.shots;
        facts.merges = board.m_Tally.merges;
        facts.largest = board.m_Tally.largest;
        facts.playTicks = board.m_Tally.playTicks;
        // A negative tick tally is reported as zero: -1 gives 0, while 5 stays 5.
        facts.ticks = std::max(0, board.m_Tally.ticks);
        facts.tickedThisFrame = board.TickedThisFrame();
        return facts;
    };
    // Looks the clock up on each call instead of capturing it; with no current context or no clock
    // the request does nothing.
    calls.setStepsPerFrame = [](int steps) {
        if (engine::HasCurrent() && engine::Current().clock != nullptr)
            engine::Current().clock->SetStepMultiplier(steps);
    };
    calls.saveProgress = [&flow] { flow.SaveBeforeReplay(); };
    // The round plays with the scene's settings (the table the scene was built from, the
    // board's value limit) at the clock's fixed step.
    calls.roundSetup = [&board, table](int mode, bool tutorial) {
        RoundSetup setup = RoundSetup::ForMode(table, mode, tutorial);
        // These three must follow ForMode, since they overwrite its config with what the board
        // holds at this call; the table itself is a copy made at binding.
        setup.config.maxValue = board.m_MaxValue;
        setup.config.maxValueScore = board.m_MaxValueScore;
        setup.config.coinAfterMerges = board.m_GiveMoneyForCombineTimes;
        // A target of 60 frames per second gives a step of 1/60 s, about 0.0167; without a clock
        // the step from ForMode stays.
        if (engine::HasCurrent() && engine::Current().clock != nullptr)
            setup.stepSeconds =
                1.0f / static_cast<float>(engine::Current().clock->TargetFrameRate());
        return setup;
    };
    // Wall-clock time in whole seconds, with the fraction dropped; it can jump when the system
    // time is changed.
    calls.now = [] {
        return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count());
    };
}
