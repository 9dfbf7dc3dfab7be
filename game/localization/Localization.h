#pragma once

#include <string>
#include <string_view>

#include "game/core/singleton.h"

// The language tables. So far no table is loaded, so every key stands for itself, as a key
// missing from the tables does.
class Localization : public Singleton<Localization> {
  public:
    std::string GetLable(std::string_view key, int sheetIndex) const;
};
