/*
 * Turns a round into a comparable text and hashes text or numbers into a short hexadecimal digest.
 * A DigestBuilder carries its hash from one Add to the next, so the order of the calls matters.
 */
#include "game/round/RoundStateText.h"

#include <cstdio>
#include <cstring>

namespace {

// Printing the bits keeps descents apart that a rounded decimal would show as equal.
uint32_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

std::string RoundStateText(const rules::Round& round) {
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

// Works byte by byte, so text added in pieces gives the same hash as the pieces joined.
void DigestBuilder::Add(std::string_view bytes) {
    for (const unsigned char c : bytes) {
        hash_ ^= c;
        hash_ *= 1099511628211ull;
    }
}

void DigestBuilder::Add(int64_t value) {
    // The closing mark keeps 1 then 23 apart from 12 then 3.
    const std::string text = std::to_string(value) + ";";
    Add(std::string_view(text));
}

std::string DigestBuilder::Hex() const {
    // Sixteen zero-padded digits and the terminator.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash_));
    return out;
}

std::string Digest(std::string_view text) {
    DigestBuilder builder;
    builder.Add(text);
    return builder.Hex();
}
