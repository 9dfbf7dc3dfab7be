/*
 * Writes a round's state as one line of text and hashes such text to 16 hex digits, so equal texts
 * give equal digests.
 */
#include "game/records/RoundState.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace records {
namespace {

// The float's exact bits.
uint32_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

std::string RoundStateText(const rules::Round& round) {
    // The descent goes in as its bits, so even the smallest difference shows: 1.0 is written as
    // 1065353216.
    std::string out =
        "score " + std::to_string(round.score) + " next " + std::to_string(round.next) +
        " descent " + std::to_string(Bits(round.descent)) + " coins " +
        std::to_string(round.roundCoins) + " coin " +
        (round.coin.shown ? std::to_string(round.coin.column) + ":" + std::to_string(round.coin.row)
                          : std::string("-")) +
        " continued " + (round.continueUsed ? "1" : "0") + " columns";
    for (const rules::Column& column : round.columns) {
        out += " [";
        // A cell of value 8 and count 2 that is being removed becomes "8x2r,"; a count of 0 drops
        // the x part.
        for (const rules::Cell& cell : column)
            out += std::to_string(cell.value) +
                   (cell.count ? "x" + std::to_string(cell.count) : "") +
                   (cell.removing ? "r" : "") + ",";
        out += "]";
    }
    return out;
}

std::string StateDigest(const std::string& text) {
    uint64_t hash = 1469598103934665603ull;
    // Bytes are read unsigned, as a negative char would flip the hash's high bits too.
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen zero-padded digits and the terminator.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    return out;
}

}  // namespace records
