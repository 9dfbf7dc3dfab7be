// The cost of one settled-shot save on the calling (frame) thread: the progress store's
// SaveDataForGameOver for a round that goes on, on a settings database in a fresh directory,
// with the board changing between saves as a shot changes it (one more brick, new counts, a
// new descent offset, a higher score). Prints the median and p10-p90 of the thread's CPU time
// and of the wall time per save.
//   save_bench [--saves N] [--dir DIR]
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/context.h"
#include "engine/scene/scene.h"
#include "engine/store/sqlite_store.h"
#include "game/progress/GameDataManager.h"
#include "game/skins/ConfigeManager.h"

namespace {

namespace fs = std::filesystem;

class ChangingBoard final {
  public:
    BoardSnapshot snapshot;

    // What a shot does to the saved picture of the board: a brick lands in a column (a full
    // column is emptied first, as merges would), the counts and the descent move on.
    void Shoot(int shot) {
        std::vector<int>& column = snapshot.columns[shot % 5];
        if (column.size() >= 8)
            column.clear();
        const int value = 2 << (shot % 6);
        column.push_back(value);
        ++snapshot.brickNumDic[value];
        snapshot.downValue += 0.37f;
    }
};

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// "median (p10-p90)" of `values`.
std::string Spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    auto at = [&](double fraction) {
        const double rank = fraction * static_cast<double>(values.size() - 1);
        const size_t low = static_cast<size_t>(rank);
        const size_t high = std::min(low + 1, values.size() - 1);
        return values[low] + (rank - static_cast<double>(low)) * (values[high] - values[low]);
    };
    char text[96];
    std::snprintf(text, sizeof text, "%.3f ms (p10-p90 %.3f-%.3f)", at(0.5), at(0.1), at(0.9));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    int saves = 400;
    fs::path dir;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--saves")
            saves = std::max(1, std::atoi(argv[i + 1]));
        else if (name == "--dir")
            dir = argv[i + 1];
    }
    const bool ownDir = dir.empty();
    if (ownDir) {
        std::string pattern = (fs::temp_directory_path() / "tumblorax-save-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("save_bench: mkdtemp");
            return 1;
        }
        dir = pattern;
    }
    std::unique_ptr<engine::SettingsStore> store = engine::SqliteStore::Open(dir);
    if (!store->Persistent()) {
        std::fprintf(stderr, "save_bench: cannot open a settings database in %s\n", dir.c_str());
        return 1;
    }
    engine::Context context;
    engine::Scene scene;
    context.store = store.get();
    context.scene = &scene;
    engine::SetCurrent(&context);
    {
        engine::SceneObject& main = scene.CreateObject("Main");
        // One free skin: the catalogue only decides which skins the saved list names.
        ConfigeManager& config = main.AddComponent<ConfigeManager>();
        auto notebook = std::make_shared<SkinInfo>();
        notebook->m_Type = SkinType::NOTEBOOK;
        config.m_ConfigList = {notebook};
        config.Init();
        ChangingBoard board;
        GameDataManager& data = main.AddComponent<GameDataManager>();
        data.Init();

        std::vector<double> cpu, wall;
        int score = 0;
        for (int shot = 0; shot < saves + 20; ++shot) {
            board.Shoot(shot);
            score += 8;
            const double cpuStart = ThreadCpuMs();
            const auto wallStart = std::chrono::steady_clock::now();
            // The board hands the store its snapshot, then the store saves.
            data.TakeBoard(board.snapshot);
            data.SaveDataForGameOver(score, 0, false);
            const double wallMs = std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - wallStart)
                                      .count();
            if (shot >= 20) {  // the first saves warm the file and the caches
                cpu.push_back(ThreadCpuMs() - cpuStart);
                wall.push_back(wallMs);
            }
        }
        std::printf("settled-shot save, %d saves: cpu %s, wall %s\n", saves, Spread(cpu).c_str(),
                    Spread(wall).c_str());
    }
    engine::SetCurrent(nullptr);
    store.reset();
    if (ownDir)
        fs::remove_all(dir);
    return 0;
}
