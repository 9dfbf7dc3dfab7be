// Arbitrary text as the skins' colour table, through the packaged-table loader: the table must
// map as the JSON says. The theme's ColorData row is not in the game yet; this row has its
// fields (a skin key and one colour text per themed label) until it is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/memory_store.h"
#include "fuzz/error_count.h"
#include "fuzz/game_context.h"
#include "fuzz/mapped_table_check.h"
#include "fuzz/packaged_table.h"
#include "game/core/read_json.h"

namespace {

struct ColorRow {
    std::string Key;
    std::string HomeGetMoney;
    std::string HomeLevelBtn;
    std::string HomeMoney;
    std::string OverMoney;
    std::string OverCurScore;
    std::string OverScore;
    std::string OverShare;
    std::string OverLevelBtn;
    std::string OverWatchMoney;
    std::string OverGetMoney;
    std::string GamingCurScore;
    std::string GamingScore;
    std::string GamingHitScore;
    std::string GamingHit;
    std::string PauseHead;
    std::string PauseText;
    std::string PauseScore;
    std::string PauseTry;
    std::string PauseContinue;
    std::string GradeText;
    std::string Loading;
    std::string AchieveText;
    std::string Watch;
    std::string Tips;
    std::string PopContinue;
    std::string PopNew;
    std::string Continue;
    std::string WatchAdTip;
    std::string WatchAdFree;

    ColorRow Clone() const { return *this; }

    template <class V>
    void Visit(V& v) {
        v("Key", Key);
        v("HomeGetMoney", HomeGetMoney);
        v("HomeLevelBtn", HomeLevelBtn);
        v("HomeMoney", HomeMoney);
        v("OverMoney", OverMoney);
        v("OverCurScore", OverCurScore);
        v("OverScore", OverScore);
        v("OverShare", OverShare);
        v("OverLevelBtn", OverLevelBtn);
        v("OverWatchMoney", OverWatchMoney);
        v("OverGetMoney", OverGetMoney);
        v("GamingCurScore", GamingCurScore);
        v("GamingScore", GamingScore);
        v("GamingHitScore", GamingHitScore);
        v("GamingHit", GamingHit);
        v("PauseHead", PauseHead);
        v("PauseText", PauseText);
        v("PauseScore", PauseScore);
        v("PauseTry", PauseTry);
        v("PauseContinue", PauseContinue);
        v("GradeText", GradeText);
        v("Loading", Loading);
        v("AchieveText", AchieveText);
        v("Watch", Watch);
        v("Tips", Tips);
        v("PopContinue", PopContinue);
        v("PopNew", PopNew);
        v("Continue", Continue);
        v("WatchAdTip", WatchAdTip);
        v("WatchAdFree", WatchAdFree);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static PackagedTable files;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    files.Write("ColorData", text);

    ErrorCount quiet;
    engine::MemoryStore store;
    GameContext game(store, &files.GetAssets());
    const auto table = ReadJson::GetT<DataJsonBase<ColorRow>>("ColorData");
    RequireMappedTable(table.get(), text, "ColorData");
    return 0;
}
