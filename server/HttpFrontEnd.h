#pragma once

#include <functional>
#include <memory>
#include <string>

#include "server/BoardService.h"

namespace httplib {
class Server;
}

namespace board {

// The service's endpoints over HTTP (cpp-httplib, a thread pool, Nagle off: without it small
// posts stall for tens of milliseconds), with CORS open so the game's page on any origin may
// call it.
class HttpFrontEnd {
  public:
    // Rounds go to `submit` (the verifying workers' queue) when it is given, else to the
    // service itself.
    HttpFrontEnd(BoardService& service, int threads,
                 std::function<Reply(const std::string&)> submit = nullptr);
    ~HttpFrontEnd();

    // Binds `host`:`port` (0: a port the system picks); the bound port, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop; false when serving failed.
    bool Serve();
    void Stop();

  private:
    std::unique_ptr<httplib::Server> server_;
    int listening_ = -1;
};

}  // namespace board
