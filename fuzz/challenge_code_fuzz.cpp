// Arbitrary text as a challenge code (or a pasted link), and arbitrary challenges encoded: a
// text that decodes gives a challenge whose own code decodes to it again, and every challenge
// comes back from its code, also with one symbol changed or two neighbours swapped refused.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "game/records/ChallengeCode.h"

namespace {

constexpr std::string_view kSymbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto decoded = records::DecodeChallenge(text)) {
        Require(decoded->mode >= 0 && decoded->mode < records::kChallengeModes, "a bad mode");
        Require(decoded->score >= 0, "a negative score");
        Require(records::DecodeChallenge(records::EncodeChallenge(*decoded)) == decoded,
                "a decoded challenge's own code decodes different");
    }
    // The input's first bytes as a challenge, the next two as a position and a symbol.
    if (size < 15)
        return 0;
    records::Challenge challenge;
    challenge.mode = data[0] % records::kChallengeModes;
    std::memcpy(&challenge.seed, data + 1, sizeof challenge.seed);
    uint32_t score = 0;
    std::memcpy(&score, data + 9, sizeof score);
    challenge.score = static_cast<int>(score & 0x7fffffff);
    std::string code = records::EncodeChallenge(challenge);
    Require(records::DecodeChallenge(code) == challenge, "a challenge does not come back");
    std::erase(code, '-');
    const size_t at = data[13] % code.size();
    std::string wrong = code;
    wrong[at] = kSymbols[data[14] % kSymbols.size()];
    if (wrong != code)
        Require(!records::DecodeChallenge(wrong), "a wrong symbol is not caught: " + wrong);
    if (at + 1 < code.size() && code[at] != code[at + 1]) {
        std::string swapped = code;
        std::swap(swapped[at], swapped[at + 1]);
        Require(!records::DecodeChallenge(swapped), "a swap is not caught: " + swapped);
    }
    return 0;
}
