// Arbitrary text as language sheet 0, through the game's text lookup: the sheet must map as the
// JSON says, and every key must look up the English text of its first row.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/store/memory_store.h"
#include "fuzz/error_count.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/game_context.h"
#include "fuzz/mapped_table_check.h"
#include "fuzz/packaged_table.h"
#include "game/core/read_json.h"
#include "game/localization/DeviceLanguage.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static PackagedTable files;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    files.Write("LocalizationData0", text);

    ErrorCount quiet;
    engine::MemoryStore store;
    GameContext game(store, &files.GetAssets());
    SetDeviceLanguageOverride("en");
    Localization::ResetInstance();
    Localization& texts = *Localization::instance();
    Require(texts.CurrentLanguage() == LanguageEnum::English, "the language is not English");

    const auto table = ReadJson::GetT<LocalizationDataJson>("LocalizationData0");
    RequireMappedTable(table.get(), text, "LocalizationData0");
    if (table && table->Data) {
        std::map<std::string, std::string> firstText;
        for (const LocalizationData& row : *table->Data)
            firstText.emplace(row.Key, row.En);
        for (const auto& [key, english] : firstText)
            Require(texts.GetLable(key, 0) == english, "the text of key \"" + key + "\"");
    }
    Localization::ResetInstance();
    return 0;
}
