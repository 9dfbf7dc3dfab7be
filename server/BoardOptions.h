#pragma once

#include <optional>
#include <string>
#include <vector>

namespace board {

struct BoardOptions {
    enum class Role { Serve, Worker, Admin };
    Role role = Role::Serve;
    std::string dataDir;
    std::string postgres;
    std::string redis;
    std::string host = "127.0.0.1";
    int port = 8787;
    // Each open connection takes a thread while it is kept alive.
    int threads = 64;
    // A worker's consumers of the queue.
    int workerThreads = 8;
    std::string assets;
    long long stepsSlack = 5;
    // Admin: the command and its argument.
    std::string command;
    std::string argument;
};

inline constexpr const char* kBoardUsage =
    "usage: tumblorax-board (--data-dir DIR | --postgres URL --redis URL)\n"
    "                       [--listen HOST:PORT] [--threads N] [--assets DIR] [--steps-slack S]\n"
    "       tumblorax-board --postgres URL --redis URL --worker [--threads N] [--assets DIR]\n"
    "       tumblorax-board admin (--data-dir DIR | --postgres URL --redis URL)\n"
    "                       hide-name PLAYER | hide-round ID\n";

// The options the arguments give, or nullopt with the reason in `error`.
std::optional<BoardOptions> ParseBoardOptions(const std::vector<std::string>& args,
                                              std::string& error);

}  // namespace board
