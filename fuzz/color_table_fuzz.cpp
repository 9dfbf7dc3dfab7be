// Arbitrary text as the skins' colour table, through the game's colour loader: the table must
// map as the JSON says, the loader must keep the first row of every skin key, and every colour
// text must translate to a colour with channels in [0, 1].
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/memory_store.h"
#include "fuzz/error_count.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/game_context.h"
#include "fuzz/mapped_table_check.h"
#include "fuzz/packaged_table.h"
#include "game/core/read_json.h"
#include "game/skins/ColorData.h"
#include "game/skins/HexColor.h"

namespace {

// Every member text of a row, in member order: the key first, then the colours.
std::vector<std::string> Texts(ColorData row) {
    struct Collect {
        std::vector<std::string> texts;
        void operator()(std::string_view, const std::string& member) { texts.push_back(member); }
    } collect;
    row.Visit(collect);
    return collect.texts;
}

bool IsChannel(float value) {
    return std::isfinite(value) && value >= 0.0f && value <= 1.0f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static PackagedTable files;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    files.Write("ColorData", text);

    ErrorCount quiet;
    engine::MemoryStore store;
    GameContext game(store, &files.GetAssets());
    const auto table = ReadJson::GetT<ColorDataJson>("ColorData");
    RequireMappedTable(table.get(), text, "ColorData");

    std::map<std::string, std::vector<std::string>> firstRows;
    if (table && table->Data) {
        for (const ColorData& row : *table->Data)
            firstRows.emplace(row.Key, Texts(row));
    }
    const std::map<std::string, ColorData> colors = LoadColorMap();
    Require(colors.size() == firstRows.size(), "not one colour row per skin key");
    for (const auto& [key, row] : colors) {
        const auto first = firstRows.find(key);
        Require(first != firstRows.end() && first->second == Texts(row),
                "skin \"" + key + "\" does not keep its first row");
        for (size_t i = 1; i < first->second.size(); ++i) {  // [0] is the key
            const std::string& colorText = first->second[i];
            const engine::Color c = tool::HexcolorTofloat(colorText);
            Require(IsChannel(c.r) && IsChannel(c.g) && IsChannel(c.b) && IsChannel(c.a),
                    "colour \"" + colorText + "\" has a channel outside [0, 1]");
        }
    }
    return 0;
}
