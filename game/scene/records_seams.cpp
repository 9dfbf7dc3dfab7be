#include "game/scene/records_seams.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/app/context.h"
#include "engine/app/frame_clock.h"
#include "game/board/Brick.h"
#include "game/board/GamePlayManager.h"
#include "game/flow/GameManager.h"
#include "game/progress/GameDataManager.h"
#include "game/records/RecordsManager.h"

namespace {

// The round as the rules see it: columns, waiting value, score, descent (exact bits), the
// board coin and the coins taken. Two rounds with the same text are the same round.
// The float's exact bits.
uint32_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::string RoundState(GamePlayManager& board) {
    const rules::Round& round = board.m_Round;
    std::string out =
        "score " + std::to_string(round.score) + " next " + std::to_string(round.next) +
        " descent " + std::to_string(Bits(round.descent)) + " coins " +
        std::to_string(round.roundCoins) + " coin " +
        (round.coin.shown ? std::to_string(round.coin.column) + ":" + std::to_string(round.coin.row)
                          : std::string("-")) +
        " continued " + (round.continueUsed ? "1" : "0") + " columns";
    for (const rules::Column& column : round.columns) {
        out += " [";
        for (const rules::Cell& cell : column)
            out += std::to_string(cell.value) +
                   (cell.count ? "x" + std::to_string(cell.count) : "") +
                   (cell.removing ? "r" : "") + ",";
        out += "]";
    }
    return out;
}

}  // namespace

void BindRecords(RecordsManager& records, GameManager& flow, GameDataManager& data,
                 GamePlayManager& board) {
    RoundHooks& hooks = board.m_RoundHooks;
    hooks.shot = [&records](int tick, int column) { records.RecordShot(tick, column); };
    hooks.beforeTick = [&records](int tick) { records.BeforeTick(tick); };
    hooks.afterTick = [&records](int tick) { records.AfterTick(tick); };
    hooks.recordedOffer = [&records] { return records.RecordedOffer(); };
    hooks.ready = [&records] { records.RoundReady(); };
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
    calls.roundState = [&board] { return RoundState(board); };
    calls.roundSeed = [&board] { return board.RoundSeed(); };
    calls.roundFacts = [&board] {
        RoundFacts facts;
        facts.score = board.Score();
        facts.coins = board.GetMoney();
        facts.shots = board.m_Tally.shots;
        facts.merges = board.m_Tally.merges;
        facts.largest = board.m_Tally.largest;
        facts.playTicks = board.m_Tally.playTicks;
        facts.ticks = std::max(0, board.m_Tally.ticks);
        facts.tickedThisFrame = board.TickedThisFrame();
        return facts;
    };
    calls.setStepsPerFrame = [](int steps) {
        if (engine::HasCurrent() && engine::Current().clock != nullptr)
            engine::Current().clock->SetStepMultiplier(steps);
    };
    calls.saveProgress = [&flow] { flow.SaveBeforeReplay(); };
    calls.now = [] {
        return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count());
    };
}
