// Arbitrary stored values under the progress store's keys, then the game's start-up load. The
// input is a stored record in the store command's list form, one entry a line:
//   KEY<TAB>int|float|string<TAB>VALUE      (lines that do not parse are skipped)
// so any dumped store is a seed. The load must not fail, must hand the game only values its
// repairs promise, and a save of what it loaded must load back the same, with no repair.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/store/memory_store.h"
#include "engine/store/store_value.h"
#include "fuzz/error_count.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/game_context.h"
#include "game/progress/GameDataManager.h"
#include "game/skins/ConfigeManager.h"

namespace {

// Stores every line of `text` that is a KEY, a type name and a value of that type.
void StoreRecord(engine::SettingsStore& store, std::string_view text) {
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const size_t tab1 = line.find('\t');
        const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos)
            continue;
        const auto type = engine::ParseTypeName(line.substr(tab1 + 1, tab2 - tab1 - 1));
        if (!type)
            continue;
        if (auto value = engine::ParseValue(*type, line.substr(tab2 + 1)))
            store.SetValue(line.substr(0, tab1), std::move(*value));
    }
}

// The skins of the game's store, only NOTEBOOK free, as the packaged catalogue has them; built
// once, every input loads against the same catalogue.
const std::vector<std::shared_ptr<SkinInfo>>& Catalogue() {
    static const std::vector<std::shared_ptr<SkinInfo>> catalogue = [] {
        const std::pair<SkinType, int> entries[] = {
            {SkinType::NOTEBOOK, 0}, {SkinType::DAY, 100},        {SkinType::NIGHT, 200},
            {SkinType::NEON, 300},   {SkinType::CoolSummer, 400}, {SkinType::OuterSpace, 500},
            {SkinType::Wooden, 600},
        };
        std::vector<std::shared_ptr<SkinInfo>> skins;
        for (const auto& [type, price] : entries) {
            auto info = std::make_shared<SkinInfo>();
            info->m_Type = type;
            info->m_Price = price;
            skins.push_back(info);
        }
        return skins;
    }();
    return catalogue;
}

// A brick a stored column may hold: a power of two from 2 up, or -1 (over the value limit).
bool IsStoredBrick(int value) {
    return value == -1 || (value >= 2 && (value & (value - 1)) == 0);
}

GameDataManager& StartGame(GameContext& game) {
    engine::SceneObject& main = game.Restart().CreateObject("Main");
    ConfigeManager& config = main.AddComponent<ConfigeManager>();
    config.m_ConfigList = Catalogue();
    config.Init();
    GameDataManager& data = main.AddComponent<GameDataManager>();
    data.Init();
    return data;
}

void RequireRepairedValues(const GameDataManager& data, bool snapshotStored) {
    Require(data.BrickCount() >= 0, "negative brick count");
    int bricks = 0;
    for (const auto& [column, values] : data.m_BricksInfo) {
        Require(column >= 0 && column < 5, "a column outside the board");
        Require(!values.empty(), "an empty column kept in the snapshot");
        Require(values.size() <= size_t{GameDataManager::kMaxColumnBricks},
                "a column longer than the board allows");
        for (int value : values)
            Require(IsStoredBrick(value),
                    "a column value that is no brick: " + std::to_string(value));
        bricks += static_cast<int>(values.size());
    }
    Require(data.BrickCount() == bricks, "the brick count differs from the columns' bricks");
    if (snapshotStored) {
        const auto& counts = data.BrickNumDic();
        Require(counts.size() == size_t{GameDataManager::kCountedValues}, "not 13 value counts");
        for (int k = 0; k < GameDataManager::kCountedValues; ++k) {
            const auto it = counts.find(2 << k);
            Require(it != counts.end() && it->second >= 0, "a missing or negative value count");
        }
    }
    Require(std::isfinite(data.DownSpeed()) && std::isfinite(data.DownValue()) &&
                std::isfinite(data.HitValue()) && std::isfinite(data.CombineValue()),
            "a speed or offset that is not finite");
    Require(data.m_GALoginState != 0, "the login state is 0");
    Require(data.m_SkinListState.size() == Catalogue().size(), "not one entry per catalogue skin");
    Require(data.SkinState(SkinType::NOTEBOOK), "the free skin is not owned");
    Require(data.UseSkinType() == SkinType::NOTEBOOK || data.SkinState(data.UseSkinType()),
            "the skin in use is not owned");
}

// What a load hands the game, to compare two loads.
auto Loaded(const GameDataManager& d) {
    return std::make_tuple(
        d.m_Day, d.m_VideoTime, d.m_GameDay, d.m_process2048, d.m_process4096, d.m_process8192,
        d.m_isFirstTouch, d.m_process_cover, d.GameMode(), d.GameLevel(), d.MaxScore(), d.Score(),
        d.DownValue(), d.HitValue(), d.DownSpeed(), d.CombineValue(), d.Course(),
        d.NormalMaxGameTimes(), d.HardMaxGameTimes(), d.HardStartGameTimes(), d.PhoneShake(),
        d.Audio(), d.AD(), d.Money(), d.GetMoney(), d.Grade(), d.GradeTimer(), d.BrickCount(),
        d.UseSkinType(), d.m_ContinueVideo, d.m_BigEndVideo, d.m_ResumVideo, d.m_PauseVideo,
        d.m_OpenVideo, d.BoolContiueGame(), d.m_ProcessOpen, d.m_ProcessFirstShoot,
        d.IsOpenAchieve(), d.m_BricksInfo, d.m_SkinListState, d.m_GALoginState);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ErrorCount errors;
    engine::MemoryStore store;
    StoreRecord(store, std::string_view(reinterpret_cast<const char*>(data), size));
    const bool snapshotStored = store.GetInt(GameDataManager::C_BRICKCOUNT, 0) >= 1;

    GameContext game(store, nullptr);
    GameDataManager& first = StartGame(game);
    RequireRepairedValues(first, snapshotStored);

    // The app pauses: the loaded round is saved as the board rebuilt it, and the app restarts.
    const auto loaded = Loaded(first);
    const auto loadedCounts = first.BrickNumDic();
    first.TakeBoard({first.BricksInfo(), first.BrickNumDic(), first.DownValue(), first.DownSpeed(),
                     first.IsOpenAchieve(), first.GetMoney()});
    first.SaveDataForAppPause(first.Score(), first.BoolContiueGame());
    const int errorsBeforeRestart = errors.Errors();

    GameDataManager& second = StartGame(game);
    Require(errors.Errors() == errorsBeforeRestart, "a saved record needed repairs to load");
    Require(Loaded(second) == loaded, "the saved record loads back different");
    if (second.BrickCount() > 0)
        Require(second.BrickNumDic() == loadedCounts, "the value counts load back different");
    return 0;
}
