/*
 * Turns a language value into its name, or into its decimal number when it is outside the enum,
 * such as "7".
 */
#include "game/localization/LanguageEnum.h"

std::string LanguageName(LanguageEnum language) {
    switch (language) {
        case LanguageEnum::ChineseSimplified:
            return "ChineseSimplified";
        case LanguageEnum::ChineseTraditional:
            return "ChineseTraditional";
        case LanguageEnum::English:
            return "English";
    }
    return std::to_string(static_cast<int>(language));
}
