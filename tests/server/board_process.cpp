/*
 * Runs the board service as a child whose standard output comes back through a pipe. The
 * constructor blocks on that pipe until a line names the listening address, takes the port from
 * it, and hands the remaining output to a second forked process that discards it. Destruction and
 * Kill both signal the service and wait for it.
 */
#include "tests/server/board_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace board_testing {

std::string BoardExecutable() {
    return TUMBLORAX_BOARD_EXE;
}

BoardProcess::BoardProcess(std::vector<std::string> args) {
    args.insert(args.begin(), BoardExecutable());
    args.push_back("--listen");
    args.push_back("127.0.0.1:0");
    args.push_back("--assets");
    args.push_back(TUMBLORAX_BUILD_ASSETS);
    int out[2];
    if (pipe(out) != 0)
        return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held this end open, a service that died early would never give end of file,
    // and the read loop below would hang.
    close(out[1]);
    // The first line that names the address; the rest of its output goes to the test's.
    FILE* lines = fdopen(out[0], "r");
    char line[512];
    while (lines != nullptr && std::fgets(line, sizeof line, lines) != nullptr) {
        const char* at = std::strstr(line, "listening on http://127.0.0.1:");
        if (at != nullptr) {
            port_ = std::atoi(at + std::strlen("listening on http://127.0.0.1:"));
            break;
        }
    }
    // Keep the pipe drained so the service never blocks on a full one.
    if (lines != nullptr && fork() == 0) {
        while (std::fgets(line, sizeof line, lines) != nullptr) {
        }
        _exit(0);
    }
    if (lines != nullptr)
        std::fclose(lines);
}

BoardProcess::~BoardProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

void BoardProcess::Kill() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        // Keeps the destructor from signalling a pid that was already reaped and may belong to
        // another process by then.
        pid_ = -1;
    }
}

}  // namespace board_testing
