/*
 * Answers the board's requests: it turns request bodies and path parts into JSON replies, using a
 * store, a round verifier and a clock. A client first gets a player id and secret, then a signed
 * ticket that fixes mode, period and seed, and later sends its finished round with that ticket.
 * Submit checks the form and the secret, SubmitVerified checks the ticket and has the round
 * replayed, and the store records the verdict. An issued ticket is not stored, so its signed text
 * carries all its terms until its use is recorded. Each endpoint runs inside Checked, which turns
 * a store outage into a 503.
 */
#include "server/BoardService.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <optional>
#include <utility>

#include "game/records/RecordText.h"
#include "game/round/DailySeeds.h"
#include "game/round/RoundSeeds.h"
#include "server/Crypto.h"
#include "server/PlayerNames.h"
#include "server/Tickets.h"

namespace board {

using nlohmann::json;

// A round as the client sends it.
struct Submission {
    std::string ticket, player, secret, events, digest;
    // The round's inputs besides the shots (records::InputsText); older clients send none.
    std::optional<std::string> inputs;
    uint64_t seed = 0;
    int steps = 0;
    int score = 0;
};

namespace {

// The longest round taken: two hours of play.
constexpr int kMaxSteps = 30 * 60 * 60 * 2;
// Turns the time since a ticket was issued into the most steps a round may claim. kMaxSteps is
// built on the same rate, 216000 steps, so the two change together.
constexpr int kStepsPerSecond = 30;

Reply Json(int status, const json& body) {
    return {status, body.dump()};
}

Reply Refusal(int status, const std::string& reason) {
    return Json(status, {{"status", "refused"}, {"reason", reason}});
}

// Reads a number only when it fills the whole text: "12" gives 12, while "12x", " 12", "+12" and
// an empty text give nullopt. A value too large for T is refused through `ec` rather than cut
// down.
template <typename T>
std::optional<T> Number(std::string_view text, int base = 10) {
    T out{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;
    return out;
}

// The JSON object of a body, or nullopt when it is not one.
std::optional<json> Object(const std::string& body) {
    // The false turns off exceptions: a syntax error comes back as a discarded value, so bad input
    // ends in a 400 instead of a throw that Checked would let through.
    json parsed = json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    return parsed;
}

// A member of the given type, or nullopt when it is missing or of another type.
std::optional<std::string> Text(const json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}
std::optional<int64_t> Integer(const json& object, const char* name) {
    const auto it = object.find(name);
    // A number written with a fraction, such as 5.0, is not an integer here and counts as missing.
    if (it == object.end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<int64_t>();
}

// Gives either a complete submission or nullopt; the caller cannot tell which member was wrong.
// Only the form is judged here: whether the seed, ticket and events fit together is left to
// SubmitVerified.
std::optional<Submission> ReadSubmission(const json& o) {
    Submission s;
    const auto ticket = Text(o, "ticket"), player = Text(o, "player"), secret = Text(o, "secret"),
               seed = Text(o, "seed"), events = Text(o, "events"), digest = Text(o, "digest");
    const auto steps = Integer(o, "steps"), score = Integer(o, "score");
    if (!ticket || !player || !secret || !seed || !events || !digest || !steps || !score)
        return std::nullopt;
    // A missing member marks an older client, but one that is present and not a string, null
    // included, spoils the whole submission. Otherwise a broken client would pass for an old one.
    if (o.contains("inputs")) {
        s.inputs = Text(o, "inputs");
        if (!s.inputs)
            return std::nullopt;
    }
    const auto seedValue = Number<uint64_t>(*seed, 16);
    // The ranges are checked on the 64-bit values, before the casts to int below could change
    // them.
    if (!seedValue || *steps < 0 || *steps > kMaxSteps || *score < 0 || *score > INT32_MAX)
        return std::nullopt;
    s.ticket = *ticket;
    s.player = *player;
    s.secret = *secret;
    s.seed = *seedValue;
    s.events = *events;
    s.digest = *digest;
    s.steps = static_cast<int>(*steps);
    s.score = static_cast<int>(*score);
    return s;
}

json RowJson(const RankRow& row) {
    return {{"rank", row.rank},
            {"player", row.player},
            {"name", row.name},
            {"score", row.score},
            {"round", row.round}};
}

// Starts from an explicit array because a default json value is null; a board without rows must
// read as [].
json RowsJson(const std::vector<RankRow>& rows) {
    json out = json::array();
    for (const RankRow& row : rows)
        out.push_back(RowJson(row));
    return out;
}

// "daily" and "weekly" name the period that holds `now`.
std::optional<std::string> Board(const std::string& mode, const std::string& period, int64_t now) {
    const auto m = Number<int>(mode);
    // A full key such as "daily:2027-01-02" is tried first, then the bare kind, so past boards can
    // be asked for as well as the current one.
    const auto p = ParsePeriod(period) ? ParsePeriod(period) : CurrentPeriod(period, now);
    if (!m || !RankedMode(*m) || !p)
        return std::nullopt;
    return BoardKey(*m, *p);
}

}  // namespace

// The store and the verifier are held by reference and must outlive the service. The ticket key is
// fetched once, outside Checked, so a store that is down here makes the constructor throw.
BoardService::BoardService(BoardStore& store, const RoundVerifier& verifier, ServiceOptions options)
    : store_(store), verifier_(verifier), options_(std::move(options)), key_(store.TicketKey()) {}

// Only StoreUnavailable becomes a reply; other exceptions, such as a failed random generator, pass
// on to the caller.
Reply BoardService::Checked(const std::function<Reply()>& handle) {
    try {
        return handle();
    } catch (const StoreUnavailable&) {
        return Refusal(503, "unavailable");
    }
}

uint64_t BoardService::WeeklySeed(int mode, const Period& week) const {
    // The seed is worked out from the key and the board's name, for example
    // "seed/0/weekly:2026-W53", so it needs no storage, and services sharing the key agree on it.
    // The first 16 hex digits are 64 bits and parse without fail, so the optional can be read
    // directly; the mask then cuts them to the seed's range.
    const std::string mac = HmacHex(key_, "seed/" + BoardKey(mode, week));
    return *Number<uint64_t>(std::string_view(mac).substr(0, 16), 16) & rules::kRoundSeedMask;
}

Reply BoardService::NewPlayer(const std::string& body) {
    return Checked([&] {
        const auto request = body.size() <= kMaxBody ? Object(body) : std::nullopt;
        if (!request)
            return Refusal(400, "malformed");
        std::string name;
        // A name is optional and stays empty when absent, but one that is given must be accepted,
        // or no player is made.
        if (request->contains("name")) {
            const auto asked = Text(*request, "name");
            const auto accepted = asked ? AcceptName(*asked) : std::nullopt;
            if (!accepted)
                return Refusal(422, "name_refused");
            name = *accepted;
        }
        const PlayerRow player{"p" + RandomHex(12), "", name};
        const std::string secret = RandomHex(24);
        // The store gets only the secret's hash. The reply below is the one place the secret
        // itself appears, so a client that loses it cannot get it back.
        store_.AddPlayer({player.id, Sha256Hex(secret), name});
        return Json(201, {{"player", player.id}, {"secret", secret}, {"name", name}});
    });
}

Reply BoardService::Rename(const std::string& player, const std::string& body) {
    return Checked([&] {
        const auto request = body.size() <= kMaxBody ? Object(body) : std::nullopt;
        const auto secret = request ? Text(*request, "secret") : std::nullopt;
        const auto asked = request ? Text(*request, "name") : std::nullopt;
        if (!secret || !asked)
            return Refusal(400, "malformed");
        const auto found = store_.FindPlayer(player);
        // An unknown id and a wrong secret get the same answer. This comes before the name is
        // judged, so only the player's owner learns whether a name is accepted.
        if (!found || !SameSecret(found->secretHash, Sha256Hex(*secret)))
            return Refusal(403, "player_unknown");
        const auto accepted = AcceptName(*asked);
        if (!accepted)
            return Refusal(422, "name_refused");
        store_.SetName(player, *accepted);
        return Json(200, {{"player", player}, {"name", *accepted}});
    });
}

Reply BoardService::NewTicket(const std::string& body) {
    return Checked([&] {
        const auto request = body.size() <= kMaxBody ? Object(body) : std::nullopt;
        const auto mode = request ? Integer(*request, "mode") : std::nullopt;
        const auto kind = request ? Text(*request, "board") : std::nullopt;
        if (!mode || !kind)
            return Refusal(400, "malformed");
        const int64_t now = options_.now();
        const auto period = CurrentPeriod(*kind, now);
        if (!RankedMode(static_cast<int>(*mode)) || !period)
            return Refusal(422, "board_unknown");
        Ticket t;
        t.id = RandomHex(16);
        t.mode = static_cast<int>(*mode);
        t.period = *period;
        t.issued = now;
        // Daily and weekly seeds are the same for everyone on the board: the daily one is made
        // from day and mode without the key, the weekly one with it. An all-time ticket draws 8
        // fresh random bytes, 16 hex digits, for its own seed.
        switch (period->kind) {
            case Period::Kind::Daily:
                t.seed = rules::DailySeed(period->day, t.mode);
                break;
            case Period::Kind::Weekly:
                t.seed = WeeklySeed(t.mode, *period);
                break;
            case Period::Kind::All:
                t.seed = *Number<uint64_t>(RandomHex(8), 16) & rules::kRoundSeedMask;
                break;
        }
        return Json(201, {{"ticket", SignTicket(t, key_)},
                          {"seed", Hex16(t.seed)},
                          {"mode", t.mode},
                          {"board", period->Key()},
                          {"issued", t.issued}});
    });
}

Reply BoardService::Submit(const std::string& body) {
    return Checked([&] {
        if (body.size() > kMaxBody)
            return Refusal(413, "too_large");
        const auto request = Object(body);
        const auto s = request ? ReadSubmission(*request) : std::nullopt;
        if (!s)
            return Refusal(400, "malformed");
        const auto player = store_.FindPlayer(s->player);
        if (!player || !SameSecret(player->secretHash, Sha256Hex(s->secret)))
            return Refusal(403, "player_unknown");
        // The hash covers the raw bytes, so a resend counts as the same round only if it is byte
        // for byte equal; the same JSON with its members reordered does not.
        return SubmitVerified(*s, Sha256Hex(body));
    });
}

// Expects the player's secret to be checked already. Mode, period and seed come from the signed
// ticket, so a client cannot choose its board. An invalid or expired ticket is refused without a
// record, while the verdicts reached further down are stored and use the ticket up.
Reply BoardService::SubmitVerified(const Submission& s, const std::string& bodyHash) {
    const auto ticket = ReadTicket(s.ticket, key_);
    const int64_t now = options_.now();
    // An issue time up to 60 seconds ahead is accepted, which allows for clocks that disagree a
    // little.
    if (!ticket || ticket->issued > now + 60)
        return Refusal(422, "ticket_invalid");
    const std::string board = BoardKey(ticket->mode, ticket->period);
    // The same round sent again (its answer was lost) gets the first answer again.
    const auto answer = [&](const TicketUse& use) {
        if (use.bodyHash != bodyHash)
            return Refusal(422, "ticket_used");
        if (!use.ranked)
            return Refusal(422, use.reason);
        // The score can come from this request because the body hashes match. The rank is looked
        // up anew, so a resend may show another rank than the first answer did, and 0 stands for
        // no rank.
        return Json(200, {{"status", "ranked"},
                          {"round", use.round},
                          {"board", board},
                          {"score", s.score},
                          {"rank", store_.RankOf(board, s.player).value_or(0)}});
    };
    // This comes before the expiry check, so a lost answer can still be fetched after the ticket
    // has run out, and a resend costs no second replay.
    if (const auto earlier = store_.FindTicketUse(ticket->id))
        return answer(*earlier);
    if (now - ticket->issued > options_.ticketLifeSeconds)
        return Refusal(422, "ticket_expired");

    TicketUse use{ticket->id, bodyHash, false, "", 0};
    RoundRow round;
    const auto events = records::ReadEventsText(s.events);
    // `actions` is empty both when no inputs were sent and when they could not be read; the checks
    // below look at `s.inputs` to tell the two apart.
    const auto actions = s.inputs ? records::ReadInputsText(*s.inputs) : std::nullopt;
    const bool daily = ticket->period.kind == Period::Kind::Daily;
    // The first check that fails gives the reason, and the replay comes last so that a round
    // refused for a simpler reason does not cost one.
    if (s.seed != ticket->seed) {
        use.reason = "seed_mismatch";
    } else if (s.inputs && s.inputs->size() > records::kMaxInputsText) {
        use.reason = "inputs_too_long";
    } else if (!events || (s.inputs && !actions)) {
        use.reason = "inputs_invalid";
    } else if (s.steps > (now - ticket->issued + options_.stepsSlackSeconds) * kStepsPerSecond) {
        // With a ticket issued 100 seconds ago and a slack of 5, up to (100 + 5) * 30 = 3150 steps
        // pass and 3151 are refused.
        use.reason = "too_fast";
    } else if (daily && store_.HasRound(board, s.player)) {
        use.reason = "daily_already_ranked";
    } else {
        // The client's score, steps and digest are passed as claims for the replay to confirm; an
        // empty refusal means the round is ranked.
        use.reason = verifier_
                         .Replay(ticket->mode, ticket->seed, *events, {s.score, s.steps, s.digest},
                                 actions ? &*actions : nullptr)
                         .refusal;
        use.ranked = use.reason.empty();
        // The values follow the order of RoundRow's fields, so a change there must be matched
        // here. The id stays 0 until the store fills it in.
        round = {0,       s.player, ticket->mode, board, ticket->seed, s.score,
                 s.steps, s.digest, s.events,     now,   s.inputs};
    }
    // The reply is built from what the store returns, not from `use`: if another request used the
    // ticket during the replay, its earlier use comes back and decides the answer. Passing `daily`
    // keeps the first round even when two pass the HasRound check together.
    return answer(store_.Submit(use, use.ranked ? &round : nullptr, daily));
}

Reply BoardService::Top(const std::string& mode, const std::string& period, const std::string& n) {
    return Checked([&] {
        const auto board = Board(mode, period, options_.now());
        // Number refuses an empty text, so a missing n has to be given its default first.
        const auto count = n.empty() ? std::optional<int>(100) : Number<int>(n);
        if (!board || !count || *count < 1 || *count > 100)
            return Refusal(400, "malformed");
        return Json(200, {{"board", *board}, {"rows", RowsJson(store_.Range(*board, 1, *count))}});
    });
}

Reply BoardService::Around(const std::string& mode, const std::string& period,
                           const std::string& player, const std::string& n) {
    return Checked([&] {
        const auto board = Board(mode, period, options_.now());
        // Here n counts the rows on each side of the player, so 0 is allowed and gives the
        // player's row alone.
        const auto count = n.empty() ? std::optional<int>(5) : Number<int>(n);
        if (!board || !count || *count < 0 || *count > 50)
            return Refusal(400, "malformed");
        const auto rank = store_.RankOf(*board, player);
        // Having no rank is a normal answer with a null rank and no rows, not an error.
        if (!rank)
            return Json(200, {{"board", *board},
                              {"player", player},
                              {"rank", nullptr},
                              {"rows", json::array()}});
        // Rank 20 with n 5 asks for 11 rows from 15, that is 15 to 25. Near the top the window is
        // cut, not shifted: rank 3 starts at 1 and asks for 2 + 5 + 1 = 8 rows, 1 to 8.
        const int64_t from = std::max<int64_t>(1, *rank - *count);
        const auto rows = store_.Range(*board, from, static_cast<int>(*rank - from) + *count + 1);
        return Json(
            200,
            {{"board", *board}, {"player", player}, {"rank", *rank}, {"rows", RowsJson(rows)}});
    });
}

Reply BoardService::Round(const std::string& id) {
    return Checked([&] {
        const auto number = Number<int64_t>(id);
        // An id that is not a number gets the same 404 as a round that does not exist.
        const auto round = number ? store_.FindRound(*number) : std::nullopt;
        if (!round)
            return Refusal(404, "not_found");
        // The name is read from the player now, not from the round, so a later rename or hiding
        // shows on old rounds too.
        const auto player = store_.FindPlayer(round->player);
        return Json(200, {{"round", round->id},
                          {"player", round->player},
                          {"name", player ? player->name : ""},
                          {"mode", round->mode},
                          {"board", round->board},
                          {"seed", Hex16(round->seed)},
                          {"score", round->score},
                          {"steps", round->steps},
                          {"digest", round->digest},
                          {"events", round->events},
                          {"inputs", round->inputs ? json(*round->inputs) : json(nullptr)},
                          {"submitted", round->submitted}});
    });
}

}  // namespace board
