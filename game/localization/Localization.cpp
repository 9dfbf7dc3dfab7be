#include "game/localization/Localization.h"

std::string Localization::GetLable(std::string_view key, int /*sheetIndex*/) const {
    return std::string(key);
}
