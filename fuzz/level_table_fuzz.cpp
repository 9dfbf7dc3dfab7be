// Arbitrary text as the packaged level table, through the game's level loader: the table must
// map as the JSON says, and preparing any loaded level and testing its mission must not fail.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/memory_store.h"
#include "fuzz/error_count.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/game_context.h"
#include "fuzz/mapped_table_check.h"
#include "fuzz/packaged_table.h"
#include "game/core/read_json.h"
#include "game/levels/GameLevelManger.h"
#include "game/progress/GameDataManager.h"
#include "game/skins/ConfigeManager.h"

namespace {

// A prepared level's board fills the five columns row by row from the picture's cells.
void RequirePreparedLevel(const GameLevelManger& levels, int level) {
    const std::string where = "level " + std::to_string(level);
    Require(levels.m_CurLevel == level, where + " is not current after preparing it");
    Require(levels.m_CurValuePercent.size() == 13, where + ": not 13 next-value weights");
    for (size_t k = 0; k < levels.m_CurValuePercent.size(); ++k)
        Require(levels.m_CurValuePercent[k].Value == 2 << k, where + ": weight of a wrong value");
    size_t previous = SIZE_MAX;
    for (const auto& [column, cells] : levels.CurBricksDic()) {
        Require(column >= 0 && column < GameLevelManger::kColumns, where + ": column out of board");
        Require(cells.size() <= previous && (previous == SIZE_MAX || previous - cells.size() <= 1),
                where + ": picture cells not filled row by row");
        previous = cells.size();
    }
}

// Boards a mission is tested on: empty, and one full of every value.
BoardSnapshot FullBoard() {
    BoardSnapshot board;
    for (int column = 0; column < GameLevelManger::kColumns; ++column) {
        for (int row = 0; row < 7; ++row)
            board.columns[column].push_back(2 << ((column * 7 + row) % 13));
    }
    for (int k = 0; k < 13; ++k)
        board.brickNumDic[2 << k] = k;
    return board;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static PackagedTable files;
    static const BoardSnapshot full = FullBoard();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    files.Write("Level", text);

    ErrorCount quiet;
    engine::MemoryStore store;
    store.SetInt(GameDataManager::C_GAMEMODE, 2);
    GameContext game(store, &files.GetAssets());
    engine::SceneObject& main = game.GetScene().CreateObject("Main");
    main.AddComponent<ConfigeManager>().Init();
    main.AddComponent<GameDataManager>().Init();
    GameLevelManger& levels = main.AddComponent<GameLevelManger>();
    levels.Init();

    const auto table = ReadJson::GetT<ShootLevelJson>("Level");
    RequireMappedTable(table.get(), text, "Level");
    Require(levels.LevelCount() <= (table && table->Data ? int(table->Data->size()) : 0),
            "more levels than rows");

    for (const auto& [level, row] : levels.m_levelData) {
        levels.RefreshLevelData(level);
        if (level >= 1 && level <= levels.LevelCount())
            RequirePreparedLevel(levels, level);
        levels.CheckGameWin(BoardSnapshot{});
        levels.CheckGameWin(full);
    }
    return 0;
}
