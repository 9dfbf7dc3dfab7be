#pragma once

#include <string>

// The languages of the text tables. The values are what "Localization_Key" stores.
enum class LanguageEnum : int {
    ChineseSimplified = 0,
    ChineseTraditional = 1,
    English = 2,
};

// "ChineseSimplified", "ChineseTraditional" or "English"; the value's number for any other.
std::string LanguageName(LanguageEnum language);
