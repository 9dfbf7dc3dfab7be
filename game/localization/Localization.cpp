/*
 * Holds each loaded sheet as a map from text key to text, in one language at a time. Lookups go
 * through Find, which loads a sheet on first use. A language change refills the sheets already
 * loaded before it raises OnChangeLanguage, so a subscriber that looks up its text in the callback
 * gets the new language.
 */
#include "game/localization/Localization.h"

#include "engine/app/context.h"
#include "engine/base/log.h"
#include "engine/store/settings_store.h"
#include "game/core/composite_format.h"
#include "game/core/debug_tool.h"
#include "game/core/read_json.h"
#include "game/localization/DeviceLanguage.h"
#include "game/localization/LocalizationData.h"

namespace {

LanguageEnum TableLanguageFor(SystemLanguage device) {
    switch (device) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return LanguageEnum::ChineseSimplified;
        case SystemLanguage::ChineseTraditional:
            return LanguageEnum::ChineseTraditional;
        default:
            return LanguageEnum::English;
    }
}

// Both Chinese languages read the Zh column, so a switch between them reloads the same texts.
bool UsesChineseColumn(LanguageEnum language) {
    return language == LanguageEnum::ChineseSimplified ||
           language == LanguageEnum::ChineseTraditional;
}

}  // namespace

// No sheet is loaded and nobody has subscribed yet, so this only sets and stores the language.
Localization::Localization() {
    FollowDevice();
}

void Localization::FollowDevice() {
    ResetLanguage(TableLanguageFor(DeviceSystemLanguage()));
}

void Localization::ResetLanguage(LanguageEnum systemLanguage) {
    // The language in memory is what counts: a failed store write (or a store wiped by the
    // debug key) must not switch the texts of a running game.
    m_CurrentLanguage = systemLanguage;
    engine::SettingsStore* store = engine::HasCurrent() ? engine::Current().store : nullptr;
    if (store == nullptr)
        engine::log::Error("Localization: no settings store; the language choice is not stored");
    else
        store->SetInt(Key, static_cast<int>(systemLanguage));

    // SetLanguage refills the entry in place and adds no key here, so the iteration stays valid.
    for (auto& [sheet, texts] : languageDic)
        SetLanguage(systemLanguage, sheet);
    OnChangeLanguage.Raise();
}

void Localization::SetLanguage(LanguageEnum systemLanguage, int sheetIndex) {
    // The entry is created before the table is read, so a sheet whose table fails to load counts
    // as loaded and empty: its lookups fall back to the key, with no new read until the sheet is
    // released or reloaded.
    auto& texts = languageDic[sheetIndex];
    texts.clear();
    const auto table =
        ReadJson::GetT<LocalizationDataJson>("LocalizationData" + std::to_string(sheetIndex));
    if (!table || !table->Data)
        return;
    const bool chinese = UsesChineseColumn(systemLanguage);
    for (const LocalizationData& row : *table->Data) {
        // The first row with a key wins; later ones are logged and dropped.
        if (texts.contains(row.Key)) {
            DebugTool::Error("Localization Same Key : " + row.Key);
            continue;
        }
        texts.emplace(row.Key, chinese ? row.Zh : row.En);
    }
}

void Localization::CheckLanguageSheet(int sheetIndex) {
    if (!languageDic.contains(sheetIndex))
        SetLanguage(CurrentLanguage(), sheetIndex);
}

void Localization::ReleaseLanguageSheet(int sheetIndex) {
    languageDic.erase(sheetIndex);
}

// The result points into the sheet's map and holds only until that sheet is reloaded or released,
// so both GetLable overloads copy from it at once.
const std::string* Localization::Find(std::string_view key, int sheetIndex) {
    CheckLanguageSheet(sheetIndex);
    const auto& texts = languageDic.at(sheetIndex);
    const auto it = texts.find(std::string(key));
    return it == texts.end() ? nullptr : &it->second;
}

std::string Localization::GetLable(std::string_view key, int sheetIndex) {
    const std::string* text = Find(key, sheetIndex);
    return text ? *text : std::string(key);
}

std::string Localization::GetLable(std::string_view key, std::string_view obj, int sheetIndex) {
    const std::string* text = Find(key, sheetIndex);
    return text ? CompositeFormat(*text, obj) : std::string(key);
}
