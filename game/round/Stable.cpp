// What a stable board decides: the speed level, the board coin and the big-number notices.
#include <cmath>
#include <cstddef>

#include "game/round/BoardRules.h"
#include "game/round/Internal.h"

namespace rules {
namespace {

// The speed level factors for a largest value of 2048, 4096 and 8192.
constexpr float kLevel2048 = 1.2f;
constexpr float kLevel4096 = 1.5f;
constexpr float kLevel8192 = 1.8f;
// A coin goes only under a column of at most this many bricks.
constexpr size_t kMostBricksUnderCoin = 6;

bool ApproximatelyEqual(float a, float b) {
    // The tolerance grows with the larger magnitude, so it works alike for small and large speeds.
    // Two zeros count as equal.
    return std::fabs(a - b) <= 1e-6f * std::fmax(std::fabs(a), std::fabs(b));
}

bool CoinFits(const Round& round, int column) {
    return round.columns[static_cast<size_t>(column)].size() <= kMostBricksUnderCoin;
}

}  // namespace

// Draws again until a column fits, which gives each fitting column the same chance but uses a
// varying number of draws. Checking first that some column fits is what lets the loop end; without
// it a board of tall columns would hang here.
int RandomCoinColumn(const Round& round, Random& random) {
    bool anyFits = false;
    for (int column = 0; column < kColumns; ++column)
        anyFits = anyFits || CoinFits(round, column);
    if (!anyFits)
        return -1;
    while (true) {
        const int column = random.Range(0, kColumns);
        if (CoinFits(round, column))
            return column;
    }
}

void GiveCoin(Round& round, const Config& config, Random& random, Events& events) {
    if (round.mergesSinceCoin < config.coinAfterMerges || round.coin.shown)
        return;
    const int column = RandomCoinColumn(round, random);
    if (column < 0)
        return;
    round.coin.shown = true;
    round.coin.column = column;
    // The first free cell below the bricks: under a column of four, rows 0 to 3, the coin gets row
    // 4.
    round.coin.row = static_cast<int>(round.columns[static_cast<size_t>(column)].size());
    events.push_back({.kind = Event::Kind::CoinPlaced, .column = column, .row = round.coin.row});
}

void RaiseSpeed(Round& round, const Config& config, Events& events) {
    if (!config.speedLevels)
        return;
    const int largest = round.largest;
    const float factor = largest >= 8192   ? kLevel8192
                         : largest >= 4096 ? kLevel4096
                         : largest >= 2048 ? kLevel2048
                                           : 1.0f;
    const float target = factor * config.baseSpeed;
    // Speed only goes up here. The approximate test keeps a rounding difference from raising the
    // same level again with another event.
    if (round.speed >= target || ApproximatelyEqual(round.speed, target))
        return;
    // True when the rise jumps over a level. With a base speed of 10, going from 12 to 18 passes
    // over 15 and counts as skipped, while going from 15 to 18 does not.
    const bool skipped =
        (factor == kLevel4096 && ApproximatelyEqual(round.speed, config.baseSpeed)) ||
        (factor == kLevel8192 && round.speed <= kLevel2048 * config.baseSpeed);
    round.speed = target;
    events.push_back({.kind = Event::Kind::SpeedRaised, .amount = target, .skipped = skipped});
}

bool NoticeIfDue(Round& round, Events& events) {
    return NoticeFor(round, round.largest, events);
}

// noticeShown is 0 before any notice, 1 after the one for 2048 and 2 after a higher one, and it
// never goes back here. 2048 and 4096 must match exactly, while 8192 and above is announced only
// if no notice came before. A round that showed 2048 can therefore still show 4096, but not 8192.
bool NoticeFor(Round& round, int largest, Events& events) {
    int notice = 0;
    if (largest == 2048 && round.noticeShown == 0) {
        notice = 2048;
        round.noticeShown = 1;
    } else if (largest == 4096 && round.noticeShown <= 1) {
        notice = 4096;
        round.noticeShown = 2;
    } else if (largest >= 8192 && round.noticeShown == 0) {
        notice = 8192;
        round.noticeShown = 2;
    } else {
        return false;
    }
    events.push_back({.kind = Event::Kind::NoticeDue, .value = notice});
    return true;
}

// The coin goes first, so its event comes before the notice's in the list.
void FinishStable(Round& round, const Config& config, Random& random, Events& events) {
    GiveCoin(round, config, random, events);
    NoticeIfDue(round, events);
}

}  // namespace rules
