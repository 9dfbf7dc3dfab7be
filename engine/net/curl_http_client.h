#pragma once

#include <map>
#include <memory>

#include "engine/net/http_client.h"

namespace engine {

// libcurl's multi interface, driven from Poll: no thread of its own, transfers advance each
// time the frame loop polls.
class CurlHttpClient : public HttpClient {
  public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Send(HttpRequest request, Completion done) override;
    void Poll(int waitMilliseconds = 0) override;
    size_t Pending() const override { return transfers_.size(); }

  private:
    struct Transfer;
    void* multi_ = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
