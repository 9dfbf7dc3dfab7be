#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/core/single_instance.h"
#include "game/core/singleton.h"
#include "game/localization/LanguageChangeEvent.h"
#include "game/localization/LanguageEnum.h"

// The game's texts in the current language, looked up by key. Each numbered sheet is the
// packaged table "LocalizationData<n>", loaded on its first lookup. The language follows the
// device at every start (see the constructor); the choice is also written to the settings store.
//
// The game reaches the one instance through instance(); the SingleInstance base is kept for
// the class's place among the single-instance classes, but nothing uses its accessor.
class Localization : public SingleInstance<Localization>, public Singleton<Localization> {
  public:
    // The settings-store key (int) holding the current LanguageEnum value.
    static constexpr const char* Key = "Localization_Key";

    // Takes the language from the device (Chinese or Simplified Chinese: ChineseSimplified;
    // Traditional Chinese: ChineseTraditional; anything else, Korean included: English) and
    // makes it current, overwriting whatever an earlier start stored.
    Localization();

    LanguageEnum CurrentLanguage() const { return m_CurrentLanguage; }

    // Makes `systemLanguage` current: stores it, reloads every loaded sheet in it and raises
    // OnChangeLanguage.
    void ResetLanguage(LanguageEnum systemLanguage);
    // Makes the device's language current again (after a player's choice moved it).
    void FollowDevice();
    // (Re)loads one sheet in the given language.
    void SetLanguage(LanguageEnum systemLanguage, int sheetIndex);
    // Loads the sheet in the current language unless it is loaded.
    void CheckLanguageSheet(int sheetIndex);
    // Forgets a loaded sheet; the next lookup in it loads it again.
    void ReleaseLanguageSheet(int sheetIndex);

    // The text of `key` in the sheet, or `key` itself when the sheet has no such key.
    std::string GetLable(std::string_view key, int sheetIndex);
    // As above, with the found text used as a composite format of the one argument `obj`
    // ("{0}" becomes obj); a missing key is returned as it is.
    std::string GetLable(std::string_view key, std::string_view obj, int sheetIndex);

    // Raised after the language was reset.
    LanguageChangeEvent OnChangeLanguage;

    // Sheet number -> text key -> text; a sheet is present once loaded.
    std::map<int, std::unordered_map<std::string, std::string>> languageDic;

    // Drops the shared instance; the next instance() starts afresh from the device. For a new
    // run in the same process (another app context, a test).
    static void ResetInstance() { _instance.reset(); }

  private:
    const std::string* Find(std::string_view key, int sheetIndex);

    LanguageEnum m_CurrentLanguage = LanguageEnum::ChineseSimplified;
};
