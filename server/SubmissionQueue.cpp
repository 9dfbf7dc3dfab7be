/*
 * Passes submissions through a Redis stream to workers and brings each verdict back on a list made
 * for that submission. Forward adds the body with the name of its reply list and blocks on that
 * list. Work reads entries through a consumer group, has the service judge and store them, pushes
 * the verdict and only then acknowledges the entry. An entry that is not acknowledged stays
 * pending and is read again, by this worker or by one that claims it.
 */
#include "server/SubmissionQueue.h"

#include <chrono>
#include <thread>
#include <vector>

#include "server/Crypto.h"

namespace board {
namespace {

constexpr const char* kQueued = R"({"status":"queued"})";
constexpr const char* kUnavailable = R"({"status":"refused","reason":"unavailable"})";

// The reply field holds the name of the list the front end waits on, not the verdict.
struct Entry {
    std::string id, body, reply;
};

// The entries of an XREADGROUP or XAUTOCLAIM answer's list of [id, [field, value, ...]].
std::vector<Entry> Entries(const RedisValue& list) {
    std::vector<Entry> out;
    for (const RedisValue& item : list.items) {
        if (item.items.size() < 2)
            continue;
        Entry e{item.items[0].text, "", ""};
        const auto& fields = item.items[1].items;
        // Fields come as name and value in turn; unknown names are skipped, and so is a last name
        // without a value.
        for (size_t i = 0; i + 1 < fields.size(); i += 2) {
            if (fields[i].text == "body")
                e.body = fields[i + 1].text;
            else if (fields[i].text == "reply")
                e.reply = fields[i + 1].text;
        }
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace

Reply SubmissionQueue::Forward(const std::string& body, int waitSeconds) {
    if (body.size() > BoardService::kMaxBody)
        return {413, R"({"status":"refused","reason":"too_large"})"};
    // A fresh random key per call keeps one caller from taking another's verdict.
    const std::string replyKey = "tumblorax:verdict:" + RandomHex(12);
    try {
        redis_.Command({"XADD", kStream, "*", "body", body, "reply", replyKey});
        const RedisValue verdict =
            redis_.Command({"BLPOP", replyKey, std::to_string(waitSeconds)}, waitSeconds + 2);
        // BLPOP answers with the key and the value, or with nothing once the wait runs out.
        if (verdict.items.size() < 2)
            return {202, kQueued};
        const std::string& text = verdict.items[1].text;
        // The worker writes the status, a space and the body, so "200 {...}" splits at the first
        // space into 200 and {...}. Later spaces stay in the body.
        const size_t space = text.find(' ');
        return {std::stoi(text.substr(0, space)), text.substr(space + 1)};
    } catch (const StoreUnavailable&) {
        return {503, kUnavailable};
    }
}

void SubmissionQueue::Work(BoardService& service, const std::string& consumer,
                           const std::atomic<bool>& stop) {
    bool grouped = false;
    // "0": this worker's own entries not yet acknowledged, then ">": new ones.
    std::string from = "0";
    auto lastClaim = std::chrono::steady_clock::time_point{};
    while (!stop) {
        try {
            if (!grouped) {
                try {
                    // Starting the group at "0" includes entries queued before it existed, and
                    // MKSTREAM creates the stream if needed. BUSYGROUP means the group is already
                    // there, which is the usual case.
                    redis_.Command({"XGROUP", "CREATE", kStream, kGroup, "0", "MKSTREAM"});
                } catch (const StoreUnavailable& e) {
                    if (std::string(e.what()).find("BUSYGROUP") == std::string::npos)
                        throw;
                }
                grouped = true;
            }
            std::vector<Entry> entries;
            const auto now = std::chrono::steady_clock::now();
            if (now - lastClaim > std::chrono::seconds(2)) {
                lastClaim = now;
                // Entries a worker that died left behind, idle for ten seconds.
                const RedisValue claimed = redis_.Command(
                    {"XAUTOCLAIM", kStream, kGroup, consumer, "10000", "0", "COUNT", "32"});
                if (claimed.items.size() >= 2)
                    entries = Entries(claimed.items[1]);
            }
            // BLOCK ends an idle read after half a second, so the stop flag is looked at
            // regularly.
            const RedisValue read =
                redis_.Command({"XREADGROUP", "GROUP", kGroup, consumer, "COUNT", "1", "BLOCK",
                                "500", "STREAMS", kStream, from},
                               3);
            for (const RedisValue& stream : read.items) {
                if (stream.items.size() >= 2) {
                    auto more = Entries(stream.items[1]);
                    entries.insert(entries.end(), more.begin(), more.end());
                }
            }
            bool retry = false;
            for (const Entry& e : entries) {
                const Reply reply = service.Submit(e.body);
                if (reply.status == 503) {
                    retry = true;  // the store is down: the entry stays pending
                    continue;
                }
                const std::string verdict = std::to_string(reply.status) + " " + reply.body;
                // The verdict goes out before the acknowledgement. If the worker dies in between,
                // the entry is delivered again and not lost. The list expires after a minute in
                // case nobody is waiting any more, and XDEL keeps the stream from growing.
                redis_.Pipeline({{"LPUSH", e.reply, verdict},
                                 {"EXPIRE", e.reply, "60"},
                                 {"XACK", kStream, kGroup, e.id},
                                 {"XDEL", kStream, e.id}});
            }
            // Pending entries are read from "0" until a pass finds none, then reading moves on to
            // new ones. An entry kept for retry sends it back to "0", since ">" would not return
            // it again.
            from = retry || (from == "0" && !entries.empty()) ? "0" : ">";
            if (retry)
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
        } catch (const StoreUnavailable&) {
            // Redis is down: wait for it, then look at this worker's pending entries again.
            grouped = false;
            from = "0";
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
}

}  // namespace board
