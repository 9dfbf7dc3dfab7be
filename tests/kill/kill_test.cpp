// Kill test: runs the game headless on a data directory with a script of play (shots, app
// pauses that save, dumps), kills it with SIGKILL at a random moment, and checks what the next
// start finds: the store opens, it holds a whole progress record or none (never part of one
// save), it is not older than the last save the killed run confirmed, and the round the game
// rebuilds from it is the snapshot it holds, and its record book reads and agrees with it. Every
// run goes on from the data directory the previous one left.
//   kill_test --game TUMBLORAX [--kills N] [--seed S] [--work DIR]
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/kill/child_process.h"
#include "tests/kill/kill_script.h"
#include "tests/kill/stored_book.h"
#include "tests/kill/stored_round.h"

namespace fs = std::filesystem;
using Seconds = std::chrono::duration<double>;

namespace {

struct Settings {
    std::string game;
    int kills = 200;
    uint64_t seed = 0;
    fs::path work;
};

bool ParseSettings(int argc, char** argv, Settings& s) {
    s.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--game")
            s.game = value;
        else if (name == "--kills")
            s.kills = std::stoi(value);
        else if (name == "--seed")
            s.seed = std::stoull(value);
        else if (name == "--work")
            s.work = value;
        else
            return false;
    }
    return !s.game.empty() && s.kills > 0 && argc % 2 == 1;
}

// The state the game rebuilt at start, from a run of no frames with --dump-state.
std::optional<nlohmann::json> ResumedState(const Settings& s, const fs::path& data,
                                           const fs::path& log) {
    const ChildRun run = RunUntilKilled(
        {s.game, "--headless", "--data-dir", data.string(), "--frames", "0", "--dump-state"},
        log.string(), Seconds(60));
    if (run.exitCode != 0 || run.lines.empty())
        return std::nullopt;
    return nlohmann::json::parse(run.lines.back(), nullptr, false);
}

// Problems of the resumed round against the stored snapshot it was built from.
void CompareResumed(const nlohmann::json& state, const StoredRound& stored,
                    std::vector<std::string>& problems) {
    if (state.is_discarded() || !state.contains("columns")) {
        problems.push_back("the restarted game printed no state");
        return;
    }
    for (int column = 0; column < 5; ++column) {
        const std::vector<int> expected =
            stored.brickCount > 0 ? stored.columns[column] : std::vector<int>{};
        const auto got = state["columns"][column].get<std::vector<int>>();
        if (got != expected)
            problems.push_back("resumed column " + std::to_string(column) + " is " +
                               state["columns"][column].dump() + ", stored " +
                               nlohmann::json(expected).dump());
    }
    const float downValue = stored.brickCount > 0 ? stored.downValue : 0.0f;
    const double resumedDown = std::stod(state["downValue"].dump());
    if (state["score"] != stored.score || std::fabs(resumedDown - downValue) > 0.0015 ||
        state["money"] != stored.money || state["maxScore"] != stored.maxScore) {
        problems.push_back("resumed score/best/descent/coins " + state["score"].dump() + "/" +
                           state["maxScore"].dump() + "/" + state["downValue"].dump() + "/" +
                           state["money"].dump() + ", stored " + std::to_string(stored.score) +
                           "/" + std::to_string(stored.maxScore) + "/" + std::to_string(downValue) +
                           "/" + std::to_string(stored.money));
    }
}

// The store must hold the last save the killed run printed, or a later one: the score only
// grows within a round, and a round that ended raised the best score to at least its score.
void CheckNotOlder(const std::vector<std::string>& lines, const KillScript& script,
                   const StoredRound& stored, std::vector<std::string>& problems) {
    for (size_t i = std::min(lines.size(), script.dumpIsSaved.size()); i-- > 0;) {
        if (!script.dumpIsSaved[i])
            continue;
        const auto saved = nlohmann::json::parse(lines[i], nullptr, false);
        if (saved.is_discarded())
            return;
        const int score = saved["score"];
        const int best = saved["maxScore"];
        if ((stored.score < score && stored.maxScore < score) || stored.maxScore < best) {
            problems.push_back("the store is older than the last confirmed save (score " +
                               std::to_string(score) + ", best " + std::to_string(best) +
                               "; stored " + std::to_string(stored.score) + ", best " +
                               std::to_string(stored.maxScore) + ")");
        }
        return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!ParseSettings(argc, argv, s)) {
        std::fprintf(stderr,
                     "usage: kill_test --game TUMBLORAX [--kills N] [--seed S] "
                     "[--work DIR]\n");
        return 2;
    }
    if (s.work.empty())
        s.work = fs::temp_directory_path() / ("tumblorax-kill-" + std::to_string(s.seed));
    fs::remove_all(s.work);
    const fs::path data = s.work / "data";
    fs::create_directories(data);
    std::printf("kill_test: seed %llu, %d kills, data in %s\n",
                static_cast<unsigned long long>(s.seed), s.kills, data.c_str());
    std::fflush(stdout);

    std::mt19937_64 random(s.seed);
    Seconds fullRun{0};  // how long an unkilled run takes, learnt from the runs that finished
    int kills = 0, runs = 0, failed = 0, resumed = 0;
    StoredRound stored;
    BookCount book;
    std::vector<std::string> problems = ReadStoredRound(data, stored);
    while (kills < s.kills && failed == 0) {
        const uint64_t runSeed = random();
        resumed += stored.brickCount > 0 ? 1 : 0;
        const KillScript script = MakeKillScript(runSeed, stored.brickCount > 0);
        const fs::path scriptFile = s.work / "script";
        std::ofstream(scriptFile) << script.text;
        // The first run is not killed: it tells how long a whole run takes.
        const Seconds delay = fullRun.count() == 0
                                  ? Seconds(600)
                                  : fullRun * std::uniform_real_distribution(0.0, 1.1)(random);
        const ChildRun run =
            RunUntilKilled({s.game, "--headless", "--data-dir", data.string(), "--seed",
                            std::to_string(runSeed), "--script", scriptFile.string()},
                           (s.work / "game.log").string(), delay);
        ++runs;
        if (run.killed) {
            ++kills;
        } else if (run.exitCode == 0) {
            fullRun = fullRun.count() == 0 ? run.elapsed : (fullRun + run.elapsed) / 2.0;
        } else {
            problems.push_back("the game ended with " + std::to_string(run.exitCode) + " (see " +
                               (s.work / "game.log").string() + ")");
        }
        const std::vector<std::string> found = ReadStoredRound(data, stored);
        problems.insert(problems.end(), found.begin(), found.end());
        CheckNotOlder(run.lines, script, stored, problems);
        // Two runs per kill: the killed one and the start that dumps the resumed state.
        const std::vector<std::string> bookProblems = CheckStoredBook(data, book, 2);
        problems.insert(problems.end(), bookProblems.begin(), bookProblems.end());
        if (const auto state = ResumedState(s, data, s.work / "resume.log"))
            CompareResumed(*state, stored, problems);
        else
            problems.push_back("the game did not restart on the data directory");
        if (!problems.empty()) {
            ++failed;
            std::printf("kill_test: run %d (seed %llu, %s after %.3f s) failed:\n", runs,
                        static_cast<unsigned long long>(runSeed),
                        run.killed ? "killed" : "not killed", run.elapsed.count());
            for (const std::string& p : problems)
                std::printf("  %s\n", p.c_str());
        }
    }
    std::printf("kill_test: %d runs, %d killed, %d started on a stored round, base seed %llu\n",
                runs, kills, resumed, static_cast<unsigned long long>(s.seed));
    std::printf("kill_test: %d passed, %d failed\n", runs - failed, failed);
    if (failed == 0)
        fs::remove_all(s.work);
    return failed == 0 ? 0 : 1;
}
