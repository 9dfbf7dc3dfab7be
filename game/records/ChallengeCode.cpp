#include "game/records/ChallengeCode.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace records {
namespace {

// A code is, in base-32 symbols: the format and mode, the number of seed symbols, the seed (most
// significant first), the score (the symbols left before the checks) and two check symbols.
// The first symbol is kFormatMark + mode; codes of the first format (the mode alone, below
// kFormatMark, and only the second check) still decode.
constexpr std::string_view kSymbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kBase = 32;
constexpr int kBitsPerSymbol = 5;
constexpr int kMostSeedSymbols = 13;  // 65 bits hold any 64-bit seed
constexpr int kMostScoreSymbols = 7;  // 35 bits hold any int score
constexpr size_t kGroup = 4;
constexpr int kFormatMark = 16;
constexpr std::string_view kLinkMark = "challenge=";

std::vector<int> Digits(uint64_t value) {
    std::vector<int> digits;
    do {
        digits.push_back(static_cast<int>(value % kBase));
        value /= kBase;
    } while (value != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// Luhn's check for base 32, over every symbol: catches any one wrong symbol, and any swap of
// two neighbours except of 0 and Z.
int CheckSum(const std::vector<int>& symbols, bool withCheck) {
    int factor = withCheck ? 1 : 2;
    int sum = 0;
    for (auto it = symbols.rbegin(); it != symbols.rend(); ++it) {
        const int addend = factor * *it;
        sum += addend / kBase + addend % kBase;
        factor = factor == 2 ? 1 : 2;
    }
    return sum % kBase;
}

// Doubling in GF(32) (polynomial x^5 + x^2 + 1).
int Doubled(int value) {
    value <<= 1;
    return value & kBase ? (value ^ 0x25) : value;
}

// The quasigroup check over `count` symbols: x * y = 2x + y in GF(32), which is totally
// anti-symmetric, so a sum of 0 catches every wrong symbol and every swap of two different
// neighbours, 0 and Z included.
int QuasigroupSum(const std::vector<int>& symbols, size_t count) {
    int interim = 0;
    for (size_t i = 0; i < count; ++i)
        interim = Doubled(interim) ^ symbols[i];
    return interim;
}

std::optional<int> SymbolValue(char c) {
    c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (c == 'I' || c == 'L')
        c = '1';
    else if (c == 'O')
        c = '0';
    const size_t at = kSymbols.find(c);
    if (at == std::string_view::npos)
        return std::nullopt;
    return static_cast<int>(at);
}

// The number of `count` symbols from `first`; nullopt when it does not fit in 64 bits.
std::optional<uint64_t> Number(const std::vector<int>& symbols, size_t first, size_t count) {
    uint64_t value = 0;
    for (size_t i = first; i < first + count; ++i) {
        if ((value >> (64 - kBitsPerSymbol)) != 0)
            return std::nullopt;
        value = value * kBase + static_cast<uint64_t>(symbols[i]);
    }
    return value;
}

}  // namespace

std::string EncodeChallenge(const Challenge& challenge) {
    std::vector<int> symbols{kFormatMark + (challenge.mode & (kFormatMark - 1))};
    const std::vector<int> seed = Digits(challenge.seed);
    symbols.push_back(static_cast<int>(seed.size()));
    symbols.insert(symbols.end(), seed.begin(), seed.end());
    const std::vector<int> score = Digits(static_cast<uint64_t>(std::max(challenge.score, 0)));
    symbols.insert(symbols.end(), score.begin(), score.end());
    // The quasigroup check makes the sum over the body and it 0: 2 * sum + check = 0.
    symbols.push_back(Doubled(QuasigroupSum(symbols, symbols.size())));
    symbols.push_back((kBase - CheckSum(symbols, false)) % kBase);

    std::string code;
    for (size_t i = 0; i < symbols.size(); ++i) {
        if (i > 0 && i % kGroup == 0)
            code += '-';
        code += kSymbols[static_cast<size_t>(symbols[i])];
    }
    return code;
}

std::string ChallengeCopyText(const Challenge& challenge, std::string_view pageAddress) {
    const std::string code = EncodeChallenge(challenge);
    return pageAddress.empty() ? code : std::string(pageAddress) + "#challenge=" + code;
}

std::optional<Challenge> DecodeChallenge(std::string_view code) {
    // A pasted link holds the code after its mark.
    if (const size_t link = code.find(kLinkMark); link != std::string_view::npos)
        code = code.substr(link + kLinkMark.size());
    std::vector<int> symbols;
    for (const char c : code) {
        if (c == '-' || c == ' ')
            continue;
        const auto value = SymbolValue(c);
        if (!value)
            return std::nullopt;
        symbols.push_back(*value);
    }
    // The mode, a seed length, one seed symbol, one score symbol and the check at least.
    if (symbols.size() < 5 || CheckSum(symbols, true) != 0)
        return std::nullopt;
    int mode = symbols[0];
    size_t checks = 1;
    if (mode >= kFormatMark) {
        mode -= kFormatMark;
        checks = 2;
        if (symbols.size() < 6 || QuasigroupSum(symbols, symbols.size() - 1) != 0)
            return std::nullopt;
    }
    const size_t seedSymbols = static_cast<size_t>(symbols[1]);
    if (mode >= kChallengeModes || seedSymbols < 1 || seedSymbols > kMostSeedSymbols)
        return std::nullopt;
    const size_t scoreFirst = 2 + seedSymbols;
    const size_t scoreEnd = symbols.size() - checks;
    if (scoreFirst >= scoreEnd || scoreEnd - scoreFirst > kMostScoreSymbols)
        return std::nullopt;
    const auto seed = Number(symbols, 2, seedSymbols);
    const auto score = Number(symbols, scoreFirst, scoreEnd - scoreFirst);
    if (!seed || !score || *score > static_cast<uint64_t>(INT_MAX))
        return std::nullopt;
    return Challenge{.mode = mode, .seed = *seed, .score = static_cast<int>(*score)};
}

}  // namespace records
