/*
 * Writes a ticket as five fields joined by dots, followed by an HMAC over them, and reads it back
 * with the same key. ReadTicket checks the HMAC before it parses any field.
 */
#include "server/Tickets.h"

#include <charconv>
#include <vector>

#include "server/Crypto.h"

namespace board {
namespace {

std::string Unsigned(const Ticket& t) {
    return t.id + "." + Hex16(t.seed) + "." + std::to_string(t.mode) + "." + t.period.Key() + "." +
           std::to_string(t.issued);
}

template <typename T>
bool Number(std::string_view text, T& out, int base) {
    // The whole text must be a number that fits: "12x", an empty text and an overflow all fail.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::string SignTicket(const Ticket& ticket, std::string_view key) {
    const std::string body = Unsigned(ticket);
    return body + "." + HmacHex(key, body);
}

std::optional<Ticket> ReadTicket(std::string_view text, std::string_view key) {
    // Overlong text is dropped before any hashing.
    if (text.size() > 200)
        return std::nullopt;
    // The HMAC follows the last dot and covers everything before it.
    const size_t macAt = text.rfind('.');
    if (macAt == std::string_view::npos ||
        !SameSecret(text.substr(macAt + 1), HmacHex(key, text.substr(0, macAt))))
        return std::nullopt;
    std::vector<std::string_view> parts;
    std::string_view rest = text.substr(0, macAt);
    for (size_t dot; (dot = rest.find('.')) != std::string_view::npos; rest.remove_prefix(dot + 1))
        parts.push_back(rest.substr(0, dot));
    // The loop stops at the last dot, so the final field is added here.
    parts.push_back(rest);
    Ticket t;
    std::optional<Period> period;
    if (parts.size() != 5 || parts[0].size() != 32 || !Number(parts[1], t.seed, 16) ||
        !Number(parts[2], t.mode, 10) || !(period = ParsePeriod(parts[3])) ||
        !Number(parts[4], t.issued, 10))
        return std::nullopt;
    t.id = std::string(parts[0]);
    t.period = *period;
    return t;
}

}  // namespace board
