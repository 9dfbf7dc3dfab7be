/*
 * Runs the curl client against a real HTTP server on a second thread of the same process. Each
 * test queues a request with Send, then calls Await, which drives Poll until the completion fills
 * an optional captured by reference. That optional and the client are locals of the test, so they
 * must stay in scope while a request is pending.
 */
#include "engine/net/curl_http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

namespace engine {
namespace {

// A loopback server on a port the system picks: it echoes a POST's body and content type,
// and answers /slow after a second.
class EchoServer {
  public:
    // The port is bound before the thread starts, so Url is usable as soon as the constructor
    // returns.
    EchoServer() {
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.status = 201;
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            res.set_content("late", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~EchoServer() {
        // listen_after_bind blocks its thread until stop, so joining first would wait forever.
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Gives up after 100 polls. The fallback status is -1 because 0 already means a request that
// completed without an answer.
HttpResponse Await(CurlHttpClient& http, std::optional<HttpResponse>& answer) {
    for (int i = 0; i < 100 && !answer; ++i)
        http.Poll(100);
    return answer.value_or(HttpResponse{-1, "", "no completion"});
}

TEST(CurlHttpClient, APostIsAnsweredThroughPollNeverInsideSend) {
    EchoServer server;
    CurlHttpClient http;
    std::optional<HttpResponse> answer;
    http.Send({HttpRequest::Method::Post, server.Url("/echo"), R"({"a":1})", 5000},
              [&answer](const HttpResponse& r) { answer = r; });
    EXPECT_FALSE(answer.has_value()) << "the completion ran inside Send";
    EXPECT_EQ(http.Pending(), 1u);
    const HttpResponse r = Await(http, answer);
    EXPECT_EQ(r.status, 201);
    // The request names no content type, so the part before the bar is what the client sent by
    // itself.
    EXPECT_EQ(r.body, R"(application/json|{"a":1})");
    EXPECT_EQ(http.Pending(), 0u);
}

TEST(CurlHttpClient, NoAnswerIsStatusZeroWithTheReason) {
    EchoServer server;
    CurlHttpClient http;
    struct Case {
        const char* what;
        HttpRequest request;
    };
    // The second case allows 200 ms against a handler that sleeps for 1000.
    const Case cases[] = {
        {"refused", {HttpRequest::Method::Get, "http://127.0.0.1:1/", "", 5000}},
        {"timed out", {HttpRequest::Method::Get, server.Url("/slow"), "", 200}},
        {"not http", {HttpRequest::Method::Get, "file:///etc/passwd", "", 5000}},
    };
    for (const Case& c : cases) {
        // Fresh for each case, since a leftover answer would end Await before its first poll.
        std::optional<HttpResponse> answer;
        http.Send(c.request, [&answer](const HttpResponse& r) { answer = r; });
        const HttpResponse r = Await(http, answer);
        EXPECT_EQ(r.status, 0) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        EXPECT_TRUE(r.body.empty()) << c.what;
    }
}

TEST(CurlHttpClient, ACompletionMaySendTheNextRequest) {
    EchoServer server;
    CurlHttpClient http;
    std::optional<HttpResponse> second;
    http.Send({HttpRequest::Method::Post, server.Url("/echo"), "1", 5000},
              [&](const HttpResponse& first) {
                  http.Send({HttpRequest::Method::Post, server.Url("/echo"), first.body, 5000},
                            [&second](const HttpResponse& r) { second = r; });
              });
    // Waiting on the second answer alone covers both trips: "1" comes back as
    // "application/json|1", and echoing that adds the prefix again.
    const HttpResponse r = Await(http, second);
    EXPECT_EQ(r.body, "application/json|application/json|1");
}

}  // namespace
}  // namespace engine
