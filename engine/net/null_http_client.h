#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "engine/net/http_client.h"

namespace engine {

// No network: each request is answered by `answer` (by default: no answer, "offline"), and its
// completion runs at the next Poll, as a real client's would.
class NullHttpClient : public HttpClient {
  public:
    using Answer = std::function<HttpResponse(const HttpRequest&)>;

    explicit NullHttpClient(Answer answer = nullptr) : answer_(std::move(answer)) {}

    void Send(HttpRequest request, Completion done) override {
        HttpResponse response;
        if (answer_)
            response = answer_(request);
        else
            response.error = "offline";
        finished_.emplace_back(std::move(response), std::move(done));
    }
    void Poll(int = 0) override {
        // Completions sent from a completion run at the next Poll.
        auto ready = std::move(finished_);
        finished_.clear();
        for (auto& [response, done] : ready) {
            if (done)
                done(response);
        }
    }
    size_t Pending() const override { return finished_.size(); }

  private:
    Answer answer_;
    std::deque<std::pair<HttpResponse, Completion>> finished_;
};

}  // namespace engine
