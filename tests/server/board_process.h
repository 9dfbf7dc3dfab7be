#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace board_testing {

// tumblorax-board run as a child process on a loopback port the system picks.
class BoardProcess {
  public:
    // Starts the service with `args` (the listen address is added) and waits until it says
    // where it listens; Port() is 0 when it did not start.
    explicit BoardProcess(std::vector<std::string> args);
    ~BoardProcess();
    BoardProcess(const BoardProcess&) = delete;
    BoardProcess& operator=(const BoardProcess&) = delete;

    int Port() const { return port_; }
    // Ends it as a crash would (SIGKILL) and waits for it.
    void Kill();

  private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// The service's executable in the build.
std::string BoardExecutable();

}  // namespace board_testing
