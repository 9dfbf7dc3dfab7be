/*
 * Checks a requested player name and returns the form the board keeps, or nothing. AcceptName
 * trims the ends, walks the text one UTF-8 character at a time through NextCodePoint and Allowed,
 * then checks the length in characters. Only a name that passes all that is folded to bare Latin
 * letters and searched for blocked words. The folded text serves the search alone; the caller gets
 * the trimmed name with its own case and digits.
 */
#include "server/PlayerNames.h"

#include <array>
#include <cstdint>

namespace board {
namespace {

// Words no name may hold. Short on purpose: the admin command hides what slips through.
constexpr std::array<std::string_view, 18> kBlocked = {
    "admin", "moderator", "official", "fuck", "shit",   "cunt",  "bitch", "nigg", "fag",
    "whore", "slut",      "rape",     "nazi", "hitler", "penis", "pussy", "porn", "asshole"};

constexpr size_t kMinCharacters = 2;
constexpr size_t kMaxCharacters = 16;

// Decodes one UTF-8 character at `at`; false for a malformed or overlong sequence.
bool NextCodePoint(std::string_view text, size_t& at, uint32_t& out) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte's top bits tell how many bytes follow: none, one or two. Four-byte leads and
    // stray continuation bytes give -1 and are refused; the characters Allowed accepts need three
    // bytes at most.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : -1;
    // Keeps the reads below inside the text: a three-byte lead at index 4 of a 6-byte text gives 4
    // + 2 >= 6 and is refused.
    if (extra < 0 || at + static_cast<size_t>(extra) >= text.size())
        return false;
    out = extra == 0 ? lead : extra == 1 ? (lead & 0x1fu) : (lead & 0x0fu);
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(at + static_cast<size_t>(i));
        if ((next >> 6) != 2)
            return false;
        out = (out << 6) | (next & 0x3fu);
    }
    // Bytes C1 81 would decode to 0x41, a second spelling of 'A'; the minimum for each length
    // refuses such forms.
    if ((extra == 1 && out < 0x80) || (extra == 2 && out < 0x800))
        return false;
    at += static_cast<size_t>(extra) + 1;
    return true;
}

bool Allowed(uint32_t c) {
    const bool ascii = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == ' ' || c == '_' || c == '-' || c == '.';
    const bool hangul = c >= 0xAC00 && c <= 0xD7A3;
    const bool ideograph = c >= 0x4E00 && c <= 0x9FFF;
    return ascii || hangul || ideograph;
}

// The name's Latin letters as the filter reads them: lower case, look-alike digits as letters,
// everything else left out.
std::string Folded(std::string_view name) {
    // "4-D m1n" folds to "admin": 4 and 1 become letters, D is lowered, the dash and the space
    // fall out.
    std::string out;
    for (const char raw : name) {
        char c = raw >= 'A' && raw <= 'Z' ? static_cast<char>(raw - 'A' + 'a') : raw;
        switch (c) {
            case '0':
                c = 'o';
                break;
            case '1':
                c = 'i';
                break;
            case '3':
                c = 'e';
                break;
            case '4':
                c = 'a';
                break;
            case '5':
                c = 's';
                break;
            case '7':
                c = 't';
                break;
            default:
                break;
        }
        if (c >= 'a' && c <= 'z')
            out += c;
    }
    return out;
}

}  // namespace

std::optional<std::string> AcceptName(std::string_view requested) {
    while (!requested.empty() && requested.front() == ' ')
        requested.remove_prefix(1);
    while (!requested.empty() && requested.back() == ' ')
        requested.remove_suffix(1);
    size_t characters = 0;
    uint32_t previous = 0;
    for (size_t at = 0; at < requested.size(); ++characters) {
        uint32_t c = 0;
        // The order matters: c is set only once decoding succeeds. Counting passes of this loop
        // counts characters, not bytes, so three Hangul syllables are 3 although they take 9
        // bytes.
        if (!NextCodePoint(requested, at, c) || !Allowed(c) || (c == ' ' && previous == ' '))
            return std::nullopt;
        previous = c;
    }
    if (characters < kMinCharacters || characters > kMaxCharacters)
        return std::nullopt;
    const std::string folded = Folded(requested);
    for (const std::string_view word : kBlocked) {
        if (folded.find(word) != std::string::npos)
            return std::nullopt;
    }
    return std::string(requested);
}

}  // namespace board
