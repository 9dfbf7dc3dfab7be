#pragma once

#include <chrono>
#include <string>
#include <vector>

// A program run with its standard output read line by line, ended with SIGKILL at a deadline.
struct ChildRun {
    std::vector<std::string> lines;  // the complete lines it printed
    bool killed = false;             // still running at the deadline
    int exitCode = -1;               // when it ended on its own
    std::chrono::duration<double> elapsed{};
};

// Runs `argv` (argv[0] is the program's path) with standard error sent to `errorLog`; kills it
// with SIGKILL once `deadline` has passed, unless it ended before.
ChildRun RunUntilKilled(const std::vector<std::string>& argv, const std::string& errorLog,
                        std::chrono::duration<double> deadline);
