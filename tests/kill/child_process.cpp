/*
 * Runs a program as a child process, gathers its output lines through a pipe and kills it when it
 * outlives the deadline. After the fork the child goes into ExecChild and never comes back, while
 * the parent alternates between poll and read and has TakeLines cut the bytes into lines. The loop
 * ends at the deadline or when the output closes, and the child is then reaped for its exit
 * status.
 */
#include "tests/kill/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void ExecChild(const std::vector<std::string>& argv, int out, const std::string& log) {
    dup2(out, STDOUT_FILENO);
    const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0)
        dup2(err, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    std::perror("kill_test: exec");
    // Leaves without running the exit handlers or flushing the stdio buffers copied from the
    // parent.
    _exit(127);
}

// Moves the complete lines at the front of `pending` into `lines`.
void TakeLines(std::string& pending, std::vector<std::string>& lines) {
    // From "ab\ncd" this takes "ab" and leaves "cd" pending, so a line cut off by the kill is
    // never reported.
    size_t start = 0;
    for (size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(pending.substr(start, end - start));
    pending.erase(0, start);
}

}  // namespace

ChildRun RunUntilKilled(const std::vector<std::string>& argv, const std::string& errorLog,
                        std::chrono::duration<double> deadline) {
    ChildRun run;
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("kill_test: pipe");
        std::exit(2);
    }
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("kill_test: fork");
        std::exit(2);
    }
    if (pid == 0) {
        close(fds[0]);
        ExecChild(argv, fds[1], errorLog);
    }
    // While the parent held this write end open, read would not report the end of the output.
    close(fds[1]);
    std::string pending;
    bool open = true;
    while (open) {
        const auto left = deadline - (Clock::now() - start);
        if (left <= std::chrono::duration<double>::zero()) {
            kill(pid, SIGKILL);
            run.killed = true;
            break;
        }
        pollfd poller{fds[0], POLLIN, 0};
        // The cast drops the fraction, so the extra millisecond keeps a remainder of 0.4 ms from
        // becoming a zero timeout and a busy loop.
        const int timeoutMs =
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()) +
            1;
        if (poll(&poller, 1, timeoutMs) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
            pending.append(buffer, static_cast<size_t>(n));
            TakeLines(pending, run.lines);
        } else if (n == 0 || errno != EINTR) {
            open = false;  // the program closed its output: it is ending
        }
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    close(fds[0]);
    run.elapsed = Clock::now() - start;
    // A kill that came after the program had already exited is no kill.
    if (run.killed && WIFEXITED(status))
        run.killed = false;
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    return run;
}
