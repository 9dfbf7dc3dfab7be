#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    // Sent as application/json with a POST.
    std::string body;
    int timeoutMilliseconds = 10000;
};

struct HttpResponse {
    // The HTTP status; 0 when no answer came (no network, refused, timed out, aborted).
    int status = 0;
    std::string body;
    // Why no answer came, for the log; empty with a status.
    std::string error;
};

// Asynchronous HTTP for the game: a request is sent at once and its completion runs later,
// from Poll on the frame loop's thread, never inside Send. The desktop's client is libcurl's,
// the page's is the browser's fetch, tests use NullHttpClient.
class HttpClient {
  public:
    using Completion = std::function<void(const HttpResponse&)>;

    virtual ~HttpClient() = default;
    virtual void Send(HttpRequest request, Completion done) = 0;
    // Runs the completions of the requests that finished; waits up to `waitMilliseconds` for
    // one when none has (0: never waits, which is what a frame does).
    virtual void Poll(int waitMilliseconds = 0) = 0;
    // Requests sent whose completion has not run yet.
    virtual size_t Pending() const = 0;
};

}  // namespace engine
