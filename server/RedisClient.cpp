/*
 * Talks to one Redis server through hiredis, with a pool of connections guarded by mutex_. Command
 * and Pipeline each take a connection, queue their arguments with Append, read the replies and
 * give the connection back before converting anything. A connection whose read failed is freed
 * instead, since its replies can no longer be matched to commands. Convert copies replies into
 * RedisValue, so callers hold nothing that hiredis owns.
 */
#include "server/RedisClient.h"

#include <hiredis/hiredis.h>

#include <stdexcept>

#include "server/BoardStore.h"

namespace board {
namespace {

RedisValue Convert(const redisReply* reply) {
    RedisValue out;
    switch (reply->type) {
        case REDIS_REPLY_INTEGER:
            out.type = RedisValue::Type::Integer;
            out.integer = reply->integer;
            break;
        case REDIS_REPLY_STRING:
        case REDIS_REPLY_STATUS:
            out.type = reply->type == REDIS_REPLY_STRING ? RedisValue::Type::String
                                                         : RedisValue::Type::Status;
            out.text.assign(reply->str, reply->len);
            break;
        case REDIS_REPLY_ARRAY:
            out.type = RedisValue::Type::Array;
            for (size_t i = 0; i < reply->elements; ++i)
                out.items.push_back(Convert(reply->element[i]));
            break;
        case REDIS_REPLY_ERROR:
            // Also reached for an error nested in an array, which discards the rest of that reply.
            throw StoreUnavailable("redis: " + std::string(reply->str, reply->len));
        default:
            break;
    }
    return out;
}

void Append(redisContext* c, const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const std::string& a : args) {
        argv.push_back(a.data());
        lengths.push_back(a.size());
    }
    // The lengths let arguments hold zero bytes. hiredis copies the command into its own buffer,
    // so the pointers need not outlive this call.
    redisAppendCommandArgv(c, static_cast<int>(args.size()), argv.data(), lengths.data());
}

}  // namespace

// After the scheme, HOST:6380/0 gives HOST and 6380; the slash and what follows are dropped.
// Without a colon the port stays 6379, and a port that is not a number makes std::stoi throw.
RedisClient::RedisClient(const std::string& url) {
    std::string rest = url;
    if (rest.starts_with("redis://"))
        rest = rest.substr(8);
    if (const size_t slash = rest.find('/'); slash != std::string::npos)
        rest = rest.substr(0, slash);
    const size_t colon = rest.rfind(':');
    host_ = colon == std::string::npos ? rest : rest.substr(0, colon);
    if (colon != std::string::npos)
        port_ = std::stoi(rest.substr(colon + 1));
}

RedisClient::~RedisClient() {
    for (redisContext* c : idle_)
        redisFree(c);
}

redisContext* RedisClient::Take(int timeoutSeconds) {
    redisContext* c = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            c = idle_.back();
            idle_.pop_back();
        }
    }
    if (c == nullptr) {
        const timeval connectTimeout{1, 0};
        c = redisConnectWithTimeout(host_.c_str(), port_, connectTimeout);
        if (c == nullptr || c->err) {
            // hiredis can return a context that carries an error, so it must be freed here; its
            // message is copied first because it lives inside.
            const std::string why = c ? c->errstr : "out of memory";
            redisFree(c);
            throw StoreUnavailable("redis: " + why);
        }
    }
    // Set on each loan, as a pooled connection still has the timeout of its last caller.
    const timeval timeout{timeoutSeconds, 0};
    redisSetTimeout(c, timeout);
    return c;
}

void RedisClient::Give(redisContext* c) {
    std::lock_guard lock(mutex_);
    idle_.push_back(c);
}

RedisValue RedisClient::Command(const std::vector<std::string>& args, int timeoutSeconds) {
    redisContext* c = Take(timeoutSeconds);
    Append(c, args);
    void* raw = nullptr;
    if (redisGetReply(c, &raw) != REDIS_OK || raw == nullptr) {
        const std::string why = c->errstr;
        redisFree(c);
        throw StoreUnavailable("redis: " + why);
    }
    std::unique_ptr<redisReply, void (*)(void*)> reply(static_cast<redisReply*>(raw),
                                                       freeReplyObject);
    // An error reply leaves the connection usable, so it goes back before Convert can throw.
    Give(c);
    return Convert(reply.get());
}

std::vector<RedisValue> RedisClient::Pipeline(
    const std::vector<std::vector<std::string>>& commands) {
    redisContext* c = Take(2);
    for (const auto& args : commands)
        Append(c, args);
    std::vector<std::unique_ptr<redisReply, void (*)(void*)>> replies;
    // Reads all replies before converting one. If an error reply threw midway, the unread rest
    // would be taken by the next borrower as answers to its own commands.
    for (size_t i = 0; i < commands.size(); ++i) {
        void* raw = nullptr;
        if (redisGetReply(c, &raw) != REDIS_OK || raw == nullptr) {
            const std::string why = c->errstr;
            redisFree(c);
            throw StoreUnavailable("redis: " + why);
        }
        replies.emplace_back(static_cast<redisReply*>(raw), freeReplyObject);
    }
    Give(c);
    std::vector<RedisValue> out;
    for (const auto& reply : replies)
        out.push_back(Convert(reply.get()));
    return out;
}

}  // namespace board
