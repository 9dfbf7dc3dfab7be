#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <string>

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
    // A round's 40-bit seed and a six-digit score: 15 symbols in four groups.
    EXPECT_EQ(EncodeChallenge(cases[1]).size(), 15u + 3u);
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

// Any one wrong symbol and any swap of two different neighbours is caught by the check digit.
TEST(ChallengeCode, MistypedCodesAreRefused) {
    const std::string symbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    std::string code = EncodeChallenge({.mode = 2, .seed = 987654321987ULL, .score = 55555});
    std::erase(code, '-');
    for (size_t i = 0; i < code.size(); ++i) {
        for (const char s : symbols) {
            if (s == code[i])
                continue;
            std::string wrong = code;
            wrong[i] = s;
            EXPECT_EQ(DecodeChallenge(wrong), std::nullopt) << wrong;
        }
        if (i + 1 < code.size() && code[i] != code[i + 1]) {
            std::string swapped = code;
            std::swap(swapped[i], swapped[i + 1]);
            EXPECT_EQ(DecodeChallenge(swapped), std::nullopt) << swapped;
        }
    }
}

TEST(ChallengeCode, TheWebCopiesALinkTheDesktopTheCode) {
    const Challenge c{.mode = 1, .seed = 123456789, .score = 500};
    EXPECT_EQ(ChallengeCopyText(c, ""), "163N-QK8N-FMW");
    EXPECT_EQ(ChallengeCopyText(c, "https://example.org/play/?lang=ko"),
              "https://example.org/play/?lang=ko#challenge=163N-QK8N-FMW");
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
