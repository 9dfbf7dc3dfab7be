#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/records/ChallengeCode.h"

namespace {

using records::Challenge;
using records::ChallengeCopyText;
using records::DecodeChallenge;
using records::EncodeChallenge;

TEST(ChallengeCode, EveryChallengeComesBackFromItsCode) {
    const Challenge cases[] = {
        {.mode = 0, .seed = 0, .score = 0},
        {.mode = 1, .seed = 0xFFFFFFFFFFULL, .score = 999999},
        {.mode = 2, .seed = 123456789, .score = 4096},
        {.mode = 0, .seed = UINT64_MAX, .score = INT_MAX},
    };
    for (const Challenge& c : cases) {
        const std::string code = EncodeChallenge(c);
        SCOPED_TRACE(code);
        EXPECT_EQ(DecodeChallenge(code), c);
        EXPECT_EQ(code.find_first_not_of("0123456789ABCDEFGHJKMNPQRSTVWXYZ-"), std::string::npos);
    }
    // A round's 40-bit seed and a six-digit score: 16 symbols in four groups.
    EXPECT_EQ(EncodeChallenge(cases[1]).size(), 16u + 3u);
}

// What a person types: another case, no dashes, spaces, and the letters that look like digits.
TEST(ChallengeCode, HandTypedFormsDecode) {
    const Challenge c{.mode = 1, .seed = 0x1F0A2B3C4DULL, .score = 12345};
    const std::string code = EncodeChallenge(c);
    std::string typed;
    for (const char ch : code) {
        if (ch == '-')
            typed += ' ';
        else if (ch == '1')
            typed += 'l';
        else if (ch == '0')
            typed += 'o';
        else
            typed += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    EXPECT_EQ(DecodeChallenge(typed), c);
    std::string bare = code;
    std::erase(bare, '-');
    EXPECT_EQ(DecodeChallenge(bare), c);
}

// Any one wrong symbol and any swap of two different neighbours is caught, over the whole
// alphabet, for every code of a set that holds every mode, short and long seeds and scores,
// and neighbouring 0 and Z (which a sum check misses) in the seed, the score and the checks.
TEST(ChallengeCode, EveryWrongSymbolAndEverySwapOfNeighboursIsRefused) {
    const std::string symbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    std::vector<Challenge> challenges = {
        {.mode = 2, .seed = 987654321987ULL, .score = 55555},
        {.mode = 0, .seed = 0, .score = 0},
        {.mode = 1, .seed = UINT64_MAX, .score = INT_MAX},
        // Z0Z0Z0Z0 and 0Z0Z in base 32.
        {.mode = 0, .seed = 0xF83E0F83E0ULL, .score = 31 * 32 * 32 + 31},
        {.mode = 1, .seed = 31ULL << 35, .score = 31 * 32},
    };
    std::mt19937_64 random(20);
    for (int i = 0; i < 300; ++i) {
        challenges.push_back({.mode = static_cast<int>(random() % 3),
                              .seed = random() >> (random() % 64),
                              .score = static_cast<int>(random() % 2000000)});
    }
    int zeroZSwaps = 0;
    for (const Challenge& challenge : challenges) {
        std::string code = EncodeChallenge(challenge);
        std::erase(code, '-');
        for (size_t i = 0; i < code.size(); ++i) {
            for (const char s : symbols) {
                if (s == code[i])
                    continue;
                std::string wrong = code;
                wrong[i] = s;
                EXPECT_EQ(DecodeChallenge(wrong), std::nullopt) << code << " -> " << wrong;
            }
            if (i + 1 < code.size() && code[i] != code[i + 1]) {
                std::string swapped = code;
                std::swap(swapped[i], swapped[i + 1]);
                EXPECT_EQ(DecodeChallenge(swapped), std::nullopt) << code << " -> " << swapped;
                zeroZSwaps += (code[i] == '0' && code[i + 1] == 'Z') ||
                              (code[i] == 'Z' && code[i + 1] == '0');
            }
        }
    }
    EXPECT_GT(zeroZSwaps, 10);
}

// Codes handed out before the second check keep decoding to their challenge.
TEST(ChallengeCode, CodesOfTheFirstFormatStillDecode) {
    EXPECT_EQ(DecodeChallenge("163N-QK8N-FMW"),
              (Challenge{.mode = 1, .seed = 123456789, .score = 500}));
    EXPECT_EQ(DecodeChallenge("https://example.org/#challenge=163N-QK8N-FMW"),
              (Challenge{.mode = 1, .seed = 123456789, .score = 500}));
    EXPECT_EQ(DecodeChallenge("163N-QK8N-FMX"), std::nullopt);
}

TEST(ChallengeCode, TheWebCopiesALinkTheDesktopTheCode) {
    const Challenge c{.mode = 1, .seed = 123456789, .score = 500};
    EXPECT_EQ(ChallengeCopyText(c, ""), "H63N-QK8N-FMAF");
    const std::string link = ChallengeCopyText(c, "https://example.org/play/?lang=ko");
    EXPECT_EQ(link, "https://example.org/play/?lang=ko#challenge=H63N-QK8N-FMAF");
    // A link pasted where a code is asked for is read as its code.
    EXPECT_EQ(DecodeChallenge(link), c);
}

TEST(ChallengeCode, TextThatIsNoCodeIsRefused) {
    const std::string valid = EncodeChallenge({.mode = 0, .seed = 77, .score = 10});
    for (const std::string& text : {std::string(), std::string("----"), std::string("0120"),
                                    valid + "!", std::string("U") + valid, valid.substr(1)}) {
        EXPECT_EQ(DecodeChallenge(text), std::nullopt) << text;
    }
    // Bodies whose layout is wrong are no code whatever check digit follows them: a mode past
    // the last, a seed of no symbols or of fourteen, a score past the largest int.
    const std::string symbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    for (const std::string& body :
         {std::string("3115"), std::string("0015"), std::string("0E") + std::string(14, '1') + "5",
          std::string("015ZZZZZZZ")}) {
        for (const char check : symbols)
            EXPECT_EQ(DecodeChallenge(body + check), std::nullopt) << body << check;
    }
}

}  // namespace
