// A bot round on the round session alone: the bot shoots as soon as the round waits for a
// shot, takes the round's one continue and closes every notice at once.
#include "tests/crosscheck/bot_round.h"

#include <cstring>
#include <string_view>

#include "game/round/GreedyBot.h"
#include "game/round/RoundSession.h"
#include "game/round/RoundStateText.h"

namespace crosscheck {
namespace {

// Each step's events, descent and content position go into one digest, and the events also decide
// the input of the next step. The final state text is added last, so two runs with equal digests
// almost surely went the same way throughout.
constexpr long kMaxSteps = 30L * 60 * 60;

// Adds a value's exact bytes (floats bit for bit), little-endian whatever the processor.
void Add(DigestBuilder& digest, uint64_t word) {
    // Shifting picks the bytes by value, not by memory layout: 0x0102 always gives 02, 01 and then
    // six zeros.
    char bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>((word >> (8 * i)) & 0xFF);
    digest.Add(std::string_view(bytes, sizeof bytes));
}
void Add(DigestBuilder& digest, int value) {
    // Widened with its sign, so -1 becomes eight 0xFF bytes.
    Add(digest, static_cast<uint64_t>(static_cast<int64_t>(value)));
}
void Add(DigestBuilder& digest, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // The explicit uint64_t selects the word overload.
    Add(digest, uint64_t{bits});
}

void AddRule(DigestBuilder& digest, const rules::Event& e) {
    for (const int field : {static_cast<int>(e.kind), e.column, e.row, e.value, e.points, e.count,
                            static_cast<int>(e.direction), e.skipped ? 1 : 0})
        Add(digest, field);
    Add(digest, e.amount);
}

void AddEvent(DigestBuilder& digest, const RoundEvent& e) {
    for (const int field : {static_cast<int>(e.kind), e.column, e.value, e.offered ? 1 : 0})
        Add(digest, field);
    // Only these kinds add more fields. The kind itself was added first, so it tells which fields
    // follow.
    switch (e.kind) {
        case RoundEvent::Kind::Rule:
            AddRule(digest, e.rule);
            break;
        case RoundEvent::Kind::ShotResolved:
            Add(digest, e.resolution.score);
            Add(digest, e.resolution.continueUsed ? 1 : 0);
            break;
        case RoundEvent::Kind::RoundEnded:
            for (const int field :
                 {e.result.score, e.result.coins, e.result.tally.ticks, e.result.tally.playTicks,
                  e.result.tally.shots, e.result.tally.merges, e.result.tally.largest})
                Add(digest, field);
            break;
        default:
            break;
    }
}

}  // namespace

RoundOutcome PlayBotRound(const RoundTable& table, const RoundPlan& plan) {
    const RoundSetup setup = RoundSetup::ForMode(table, plan.mode, plan.tutorial);
    RoundSession session(setup, plan.roundSeed);
    rules::SeededRandom bot(plan.botSeed);
    DigestBuilder digest;
    RoundOutcome outcome;
    TickInput input;
    // The first step gets an empty input. The step limit ends a round that never finishes.
    for (; !session.Ended() && outcome.steps < kMaxSteps; ++outcome.steps) {
        // Events are gone after the loop, so a due notice is remembered here for choosing the next
        // input.
        bool noticeDue = false;
        for (const RoundEvent& e : session.Step(input)) {
            AddEvent(digest, e);
            noticeDue = noticeDue || e.kind == RoundEvent::Kind::NoticeDue;
        }
        Add(digest, session.Round().descent);
        Add(digest, session.ContentY());
        // Cleared so that an action or shot is sent for one step only.
        input = {};
        // One answer per step: an open offer comes first, then a notice, then a shot.
        if (session.OfferOpen()) {
            input.action = RoundAction::ContinueAccepted;
        } else if (noticeDue) {
            input.action = RoundAction::NoticeClosed;
        } else if (session.WaitsForShot()) {
            // The bot draws from its own seeded generator, apart from the round's.
            input.shot = rules::GreedyColumn(session.Round(), bot);
            ++outcome.shots;
        }
    }
    digest.Add(RoundStateText(session.Round()));
    outcome.score = session.Round().score;
    outcome.digest = digest.Value();
    return outcome;
}

}  // namespace crosscheck
