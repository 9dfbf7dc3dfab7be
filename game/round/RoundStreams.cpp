/*
 * Gives a round its random draws by number: a draw is a mix of the stream's key and a running
 * count, so two counters are enough to resume a round.
 */
#include "game/round/RoundStreams.h"

#include "game/round/StreamMix.h"

namespace rules {
namespace {

// Stream numbers: fixed for good, since they decide what every seed draws.
enum Stream : uint64_t { kNextValues = 1, kCoinColumns = 2, kCosmetic = 3 };

}  // namespace

StreamDraws::StreamDraws(uint64_t roundSeed, uint64_t stream) : key_(MixKey(roundSeed, stream)) {}

int StreamDraws::Range(int minInclusive, int maxExclusive) {
    // The count moves on even when the range is empty, so the draw number depends on how often
    // this is called and not on the bounds.
    const uint64_t word = MixWord(key_, count_++);
    if (maxExclusive <= minInclusive)
        return minInclusive;
    return minInclusive +
           static_cast<int>(word % static_cast<uint64_t>(maxExclusive - minInclusive));
}

RoundStreams::RoundStreams(uint64_t roundSeed)
    : seed_(roundSeed),
      nextValues_(roundSeed, kNextValues),
      coinColumns_(roundSeed, kCoinColumns) {}

Random& RoundStreams::NextWaiting() {
    // Brick k starts at word k, so a second draw for one brick would take the word that belongs to
    // brick k + 1.
    nextValues_.SetCount(waitingBricks_++);
    return nextValues_;
}

StreamCounts RoundStreams::Counts() const {
    return {.waitingBricks = waitingBricks_, .coinDraws = coinColumns_.Count()};
}

void RoundStreams::Restore(const StreamCounts& counts) {
    // nextValues_ needs no restoring, since NextWaiting sets its count before handing it out.
    waitingBricks_ = counts.waitingBricks;
    coinColumns_.SetCount(counts.coinDraws);
}

uint64_t RoundStreams::CosmeticSeed(uint64_t runSeed) const {
    return MixWord(MixKey(seed_, kCosmetic), runSeed);
}

}  // namespace rules
