// Two players of one challenge code get the same waiting bricks shot for shot, whatever they
// play, while the effects of their rounds are their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/headless_game.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/scene.h"
#include "game/board/GamePlayManager.h"
#include "game/board/Next.h"
#include "game/flow/GameManager.h"
#include "game/progress/GameDataManager.h"
#include "game/records/ChallengeCode.h"

namespace tumblorax {
namespace {

struct ChallengeRun {
    std::vector<int> waiting;        // the waiting value before each shot
    std::vector<float> firstSparks;  // the first merge burst's particle speeds
    RoundResult result;
    bool challengeActive = true;
};

// One autoplayed round of `code` in a run seeded with `runSeed`, the bot's ties broken by
// `botSeed`.
ChallengeRun PlayChallenge(const std::string& code, uint64_t runSeed, uint64_t botSeed) {
    ChallengeRun run;
    std::string error;
    auto game = HeadlessGame::Create(TUMBLORAX_BUILD_ASSETS, runSeed, error);
    EXPECT_NE(game, nullptr) << error;
    if (game == nullptr)
        return run;
    const auto challenge = records::DecodeChallenge(code);
    EXPECT_TRUE(challenge.has_value());
    GameManager& flow = *GameManager::Instance();
    flow.StartChallenge(*challenge);
    GamePlayManager& board = *game->Game().play.board;
    engine::Scene& scene = game->App().GetScene();
    auto lookAtBoard = [&](int) {
        run.waiting.push_back(board.m_Next->Value());
        run.challengeActive = run.challengeActive && flow.ActiveChallenge() == challenge &&
                              board.RoundSeed() == challenge->seed;
        if (!run.firstSparks.empty())
            return;
        for (const engine::ParticleEmitter* emitter :
             scene.FindComponents<engine::ParticleEmitter>(true)) {
            for (const engine::Particle& p : emitter->Particles())
                run.firstSparks.push_back(p.velocity.x * 1000 + p.velocity.y);
        }
    };
    EXPECT_TRUE(Autoplay(
        game->App(), game->Game(), 1, 0, BotKind::Greedy, botSeed,
        [&](int, const RoundResult& result) { run.result = result; }, lookAtBoard));
    EXPECT_EQ(GameDataManager::Instance()->GameMode(), challenge->mode);
    return run;
}

TEST(Challenge, SameCodeDrawsTheSameBricksShotForShotWithEffectsOfItsOwn) {
    const std::string code =
        records::EncodeChallenge({.mode = 1, .seed = 0x5EED5EED5ULL, .score = 900});
    const ChallengeRun first = PlayChallenge(code, 1, 1);
    const ChallengeRun sameBot = PlayChallenge(code, 2, 1);
    const ChallengeRun otherBot = PlayChallenge(code, 3, 2);
    ASSERT_GT(first.waiting.size(), 50u);
    EXPECT_TRUE(first.challengeActive);
    EXPECT_TRUE(otherBot.challengeActive);

    // The same shots: the same round, but the sparks come from each run's own draws.
    EXPECT_EQ(sameBot.waiting, first.waiting);
    EXPECT_EQ(sameBot.result.score, first.result.score);
    ASSERT_FALSE(first.firstSparks.empty());
    EXPECT_NE(sameBot.firstSparks, first.firstSparks);

    // Other shots make another round, and still every shot number gets the same brick.
    EXPECT_NE(otherBot.result.shots, first.result.shots);
    const size_t common = std::min(first.waiting.size(), otherBot.waiting.size());
    EXPECT_EQ(std::vector<int>(otherBot.waiting.begin(), otherBot.waiting.begin() + common),
              std::vector<int>(first.waiting.begin(), first.waiting.begin() + common));
}

}  // namespace
}  // namespace tumblorax
