/*
 * Sends the waiting rounds to the world board one request at a time, and takes the ticket for a
 * daily round. A Sender makes a player if the store has none, and then Next picks the step the
 * front round needs: a ticket, a body or the sending itself. Each completion saves its result in
 * the settings store before it calls Next, which reads the queue afresh, so the store and not the
 * Sender holds the progress. A pass ends in Finish, either with an empty queue or through StopAll
 * with rounds still waiting.
 */
#include "game/records/WorldSender.h"

#include "engine/assets/json_document.h"
#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/store/settings_store.h"

namespace records {
namespace {

using engine::json::JsonDocument;

// Gives nullopt for a missing member as well as for one that is not a string, and copies the text
// so that it outlives the document.
std::optional<std::string> StringMember(const JsonDocument& doc, const char* name) {
    const auto member = doc.Root().Member(name);
    const auto text = member ? member->AsString() : std::nullopt;
    if (!text)
        return std::nullopt;
    return std::string(*text);
}

engine::HttpRequest Post(const std::string& url, std::string body) {
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = url;
    request.body = std::move(body);
    return request;
}

// One pass over the queue; kept alive by the completions it hands to the client.
class Sender : public std::enable_shared_from_this<Sender> {
  public:
    // The client and the store are held by reference and must outlive every request of the pass.
    // The url gets paths such as "/v1/rounds" appended as it stands, so it should come without a
    // trailing slash, as BoardAddress returns it.
    Sender(engine::HttpClient& http, engine::SettingsStore& store, std::string url,
           std::function<void(const WorldOutcome&)> report, std::function<void()> done)
        : http_(http),
          store_(store),
          url_(std::move(url)),
          report_(std::move(report)),
          done_(std::move(done)) {}

    // The Sender must already be owned by a shared_ptr, since the steps call shared_from_this.
    // With nothing waiting, done runs inside this call, before any request is made.
    void Start() {
        if (WaitingRounds(store_).empty())
            return Finish();
        if (store_.GetString(kWorldPlayerKey).empty())
            return MakePlayer();
        Next();
    }

  private:
    void MakePlayer() {
        auto self = shared_from_this();
        http_.Send(Post(url_ + "/v1/players", "{}"), [self](const engine::HttpResponse& r) {
            const auto doc = JsonDocument::Parse(r.body, "the board's answer");
            const auto player = doc ? StringMember(*doc, "player") : std::nullopt;
            const auto secret = doc ? StringMember(*doc, "secret") : std::nullopt;
            // Status 0 stands for no answer at all and is reported as "unreachable"; any other
            // failure here is "unavailable".
            if (r.status != 201 || !player || !secret)
                return self->StopAll(r.status == 0 ? "unreachable" : "unavailable");
            // The secret goes first because Start takes a stored player id as the sign that the
            // player is complete. If the second write fails, the next pass makes a new player; the
            // other order could leave an id without its secret.
            if (!self->store_.SetString(kWorldSecretKey, *secret) ||
                !self->store_.SetString(kWorldPlayerKey, *player))
                return self->StopAll("not_saved");
            self->Next();
        });
    }

    // Works out the step from what is stored. A new round without a ticket comes through here
    // twice: first TakeTicket saves the ticket, then the body is built, saved and sent. Once the
    // round is dropped, the next call finds the following round at the front.
    void Next() {
        const auto queue = WaitingRounds(store_);
        if (queue.empty())
            return Finish();
        WorldSubmission round = queue.front();
        // A stored body may have been sent before, so it goes out again as it is and is not
        // rebuilt.
        if (!round.body.empty())
            return Send(round);
        // The ticket has to come before the body, because it is part of the body and the body is
        // built only once.
        if (round.ticket.empty())
            return TakeTicket(round);
        round.body = SubmissionBody(round, store_.GetString(kWorldPlayerKey),
                                    store_.GetString(kWorldSecretKey));
        // Stored before it is sent: whatever happens next, a resend is this very body.
        if (!Replace(round))
            return StopAll("not_saved");
        Send(round);
    }

    // A round played without a ticket (the board was out of reach when it started) takes one
    // now; the board then judges whether its steps fit the time since.
    void TakeTicket(WorldSubmission round) {
        auto self = shared_from_this();
        const std::string body = "{\"mode\":" + std::to_string(round.mode) +
                                 ",\"board\":" + JsonString(round.board) + "}";
        // The completion works on its own copy of the round, and is mutable so that it can put the
        // ticket into that copy before Replace saves it.
        http_.Send(Post(url_ + "/v1/tickets", body),
                   [self, round](const engine::HttpResponse& r) mutable {
                       const auto doc = JsonDocument::Parse(r.body, "the board's answer");
                       const auto ticket = doc ? StringMember(*doc, "ticket") : std::nullopt;
                       if ((r.status != 200 && r.status != 201) || !ticket)
                           return self->StopAll(r.status == 0 ? "unreachable" : "unavailable");
                       round.ticket = *ticket;
                       if (!self->Replace(round))
                           return self->StopAll("not_saved");
                       self->Next();
                   });
    }

    void Send(const WorldSubmission& round) {
        auto self = shared_from_this();
        // The id is copied because the round is a local of Next and is gone by the time a later
        // answer arrives.
        const int id = round.round;
        http_.Send(Post(url_ + "/v1/rounds", round.body), [self,
                                                           id](const engine::HttpResponse& r) {
            WorldOutcome outcome;
            outcome.round = id;
            const auto doc = JsonDocument::Parse(r.body, "the board's answer");
            // In these three cases the board has given no verdict. The round stays in the queue
            // with its stored body, the outcome keeps its default status Queued, and the pass
            // stops without trying the rounds behind it.
            if (r.status == 0 || r.status == 202 || r.status == 503) {
                outcome.reason = r.status == 0     ? "unreachable"
                                 : r.status == 202 ? "queued"
                                                   : "unavailable";
                self->report_(outcome);
                return self->StopAll(std::nullopt);
            }
            if (r.status == 200) {
                outcome.status = WorldOutcome::Status::Ranked;
                const auto rank = doc ? doc->Root().Member("rank") : std::nullopt;
                // An answer without a readable rank still counts as ranked; only the rank is left
                // empty.
                if (const auto n = rank ? rank->AsInteger() : std::nullopt)
                    outcome.rank = static_cast<int>(*n);
            } else {
                // Any status not handled above is a refusal, and the round leaves the queue for
                // good. Without a reason in the answer the status stands in for it: 404 gives
                // "http_404".
                outcome.status = WorldOutcome::Status::Refused;
                const auto reason = doc ? StringMember(*doc, "reason") : std::nullopt;
                outcome.reason = reason ? *reason : "http_" + std::to_string(r.status);
            }
            // The round is taken off before the report, so a callback that reads the queue no
            // longer finds it there.
            if (!self->Drop(id)) {
                // The verdict stays with the board: sending the same body again gets it back.
                engine::log::Error("world board: the sent round could not be taken off the queue");
                self->report_(outcome);
                // Going on to Next would find the same round at the front and send it again, over
                // and over, for as long as the store fails.
                return self->StopAll(std::nullopt);
            }
            self->report_(outcome);
            self->Next();
        });
    }

    // Reads the queue again instead of using an earlier copy, so rounds added while a request was
    // under way are kept. A round that has left the queue in the meantime is not put back.
    bool Replace(const WorldSubmission& round) {
        auto queue = WaitingRounds(store_);
        for (auto& waiting : queue) {
            if (waiting.round == round.round && waiting.mode == round.mode)
                waiting = round;
        }
        return store_.SetString(kWorldQueueKey, QueueText(queue));
    }

    // Like Replace, works on the queue as it is stored now. False means that the write failed.
    bool Drop(int id) {
        auto queue = WaitingRounds(store_);
        std::erase_if(queue, [id](const WorldSubmission& s) { return s.round == id; });
        return store_.SetString(kWorldQueueKey, QueueText(queue));
    }

    // Every round still waiting stays for a later send; `why` is reported for each when given.
    void StopAll(std::optional<std::string> why) {
        // Send passes no reason because it has already reported its round; a reason here reports
        // every waiting round, including those not tried in this pass.
        if (why) {
            for (const auto& round : WaitingRounds(store_))
                report_({round.round, WorldOutcome::Status::Queued, *why, std::nullopt});
        }
        Finish();
    }

    // Clearing the callback keeps done from running twice and frees what it captured. An empty
    // done is allowed, while report is called without a test and must be set.
    void Finish() {
        if (done_)
            done_();
        done_ = nullptr;
    }

    engine::HttpClient& http_;
    engine::SettingsStore& store_;
    std::string url_;
    std::function<void(const WorldOutcome&)> report_;
    std::function<void()> done_;
};

}  // namespace

const char* StatusName(WorldOutcome::Status status) {
    switch (status) {
        case WorldOutcome::Status::Ranked:
            return "ranked";
        case WorldOutcome::Status::Refused:
            return "refused";
        case WorldOutcome::Status::Queued:
            return "queued";
    }
    return "queued";
}

std::vector<WorldSubmission> WaitingRounds(const engine::SettingsStore& store) {
    // A damaged text reads as an empty queue, so a pass over it ends in Start before anything is
    // written.
    auto queue = ReadQueueText(store.GetString(kWorldQueueKey));
    return queue ? std::move(*queue) : std::vector<WorldSubmission>{};
}

void SendWaitingRounds(engine::HttpClient& http, engine::SettingsStore& store, std::string boardUrl,
                       std::function<void(const WorldOutcome&)> report,
                       std::function<void()> done) {
    // The shared_ptr made here is gone after this statement; from then on the completions held by
    // the client keep the Sender alive.
    std::make_shared<Sender>(http, store, std::move(boardUrl), std::move(report), std::move(done))
        ->Start();
}

// The completion holds the store by reference, so the store must outlive the request, and done
// must be callable because it is run on success and failure alike.
void TakeDailyTicket(engine::HttpClient& http, engine::SettingsStore& store, std::string boardUrl,
                     int mode, uint64_t seed, std::function<void(bool)> done) {
    const std::string body = "{\"mode\":" + std::to_string(mode) + ",\"board\":\"daily\"}";
    engine::HttpRequest request = Post(boardUrl + "/v1/tickets", body);
    // Taken as the round starts: an unreachable board must not hold the round up for long.
    request.timeoutMilliseconds = 3000;
    http.Send(std::move(request),
              [&store, seed, done = std::move(done)](const engine::HttpResponse& r) {
                  const auto doc = JsonDocument::Parse(r.body, "the board's answer");
                  const auto ticket = doc ? StringMember(*doc, "ticket") : std::nullopt;
                  const auto ticketSeed = doc ? StringMember(*doc, "seed") : std::nullopt;
                  // The ticket is kept only if the board names the same seed, as the same 16
                  // lower-case hex digits; an answer without a seed compares unequal. The write
                  // comes last in the chain, so an answer that fails an earlier test leaves the
                  // stored ticket untouched.
                  const bool kept = (r.status == 200 || r.status == 201) && ticket &&
                                    ticketSeed == SeedHex(seed) &&
                                    store.SetString(kWorldTicketKey, SeedHex(seed) + " " + *ticket);
                  done(kept);
              });
}

}  // namespace records
