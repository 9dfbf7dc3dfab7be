// Which draws a round the board builds plays from.
#include <string>

#include "engine/app/context.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "game/board/GamePlayManager.h"

void GamePlayManager::BeginRoundDraws(const SavedRound& storedRound) {
    const bool resumed = storedRound.resumed;
    const std::optional<RoundDraws>& draws = storedRound.board.draws;
    m_ResumedSteps = resumed && draws ? static_cast<int>(draws->steps) : 0;
    if (resumed && draws) {
        const RoundDraws& stored = *draws;
        m_Streams = rules::RoundStreams(stored.seed);
        // The waiting brick on screen when the round was saved is drawn again, from its own
        // number, so the resumed round goes on exactly as the unbroken one would have.
        m_Streams.Restore({.waitingBricks = stored.waitingBricks > 0 ? stored.waitingBricks - 1 : 0,
                           .coinDraws = stored.coinDraws});
    } else if (m_SeedForNextRound && !resumed) {
        m_Streams = rules::RoundStreams(*m_SeedForNextRound);
        m_SeedForNextRound.reset();
    } else if (resumed || !m_StreamsSeeded || m_StreamsPlayed) {
        // A stored round without draws (saved before rounds had seeds) goes on from a new one;
        // the progress store has said so.
        m_Streams = rules::RoundStreams(m_RoundSeeds.NextRoundSeed());
    } else {
        m_Streams.Restore({});
    }
    m_StreamsSeeded = true;
    m_StreamsPlayed = resumed;
    engine::log::Info("GamePlayManager: round seed " + std::to_string(m_Streams.Seed()));
    if (engine::HasCurrent() && engine::Current().random != nullptr)
        engine::Current().random->Seed(m_Streams.CosmeticSeed(m_RoundSeeds.RunSeed()));
}
