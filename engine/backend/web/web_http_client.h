#pragma once

#include <map>

#include "engine/net/http_client.h"

namespace engine {

// The browser's fetch: the page runs the requests, Poll takes the finished ones back (a page
// cannot wait, so Poll never does).
class WebHttpClient : public HttpClient {
  public:
    void Send(HttpRequest request, Completion done) override;
    void Poll(int waitMilliseconds = 0) override;
    size_t Pending() const override { return pending_.size(); }

  private:
    int nextId_ = 1;
    std::map<int, Completion> pending_;
};

}  // namespace engine
