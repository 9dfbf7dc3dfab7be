#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct redisContext;

namespace board {

// A Redis reply reduced to what the board reads: nil, an integer, a string or an array.
struct RedisValue {
    enum class Type { Nil, Integer, String, Array, Status };
    Type type = Type::Nil;
    long long integer = 0;
    std::string text;
    std::vector<RedisValue> items;
};

// Connections to one Redis server, one lent to each caller at a time; a connection that failed
// is dropped and the next call connects again. Every failure (down, refused, an error reply)
// throws StoreUnavailable.
class RedisClient {
  public:
    // `url`: redis://HOST:PORT
    explicit RedisClient(const std::string& url);
    ~RedisClient();

    // One command, its arguments sent as they are (binary safe).
    RedisValue Command(const std::vector<std::string>& args, int timeoutSeconds = 2);
    // Several commands in one round trip; their replies in order.
    std::vector<RedisValue> Pipeline(const std::vector<std::vector<std::string>>& commands);

  private:
    redisContext* Take(int timeoutSeconds);
    void Give(redisContext* context);

    std::string host_;
    int port_ = 6379;
    std::mutex mutex_;
    std::vector<redisContext*> idle_;
};

}  // namespace board
