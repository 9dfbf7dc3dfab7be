#pragma once

#include <cstdint>
#include <functional>

struct GameScene;
namespace engine {
class App;
}

namespace tumblorax {

// How the bot picks a column: at random, greedily (a column whose lowest brick equals the
// waiting value, else the shortest column; ties broken at random), or by the look-ahead search
// over the round session (game/round/Search.h; the round session alone plays it).
enum class BotKind { Random, Greedy, Search };

struct RoundResult {
    int score = 0;
    int shots = 0;
    int merges = 0;
    int largestBrick = 0;
    long frames = 0;
    int boardCoins = 0;
    // Columns the bot chose, and the wall time it took to choose them.
    int decisions = 0;
    double decisionSeconds = 0;
};

// Plays `rounds` whole rounds through the real frame loop and the flow controller, calling
// `report` after each: the first round starts from home (GameStart with `mode`), later ones
// from game over (GameRestart); a continue offer is declined and a big-number notice continued,
// as a player's controls would. The bot
// draws from its own random source (seeded with `seed`), so the game's draws are the same as
// for a player making the same shots. False, with a logged error, when a round could not be
// started.
// `beforeShot`, when given, is called as each shot is about to be fired, with the shot's number
// in its round (from 0), to look at the board the shot is fired into.
bool Autoplay(engine::App& app, GameScene& game, int rounds, int mode, BotKind bot, uint64_t seed,
              const std::function<void(int round, const RoundResult&)>& report,
              const std::function<void(int shot)>& beforeShot = nullptr);

}  // namespace tumblorax
