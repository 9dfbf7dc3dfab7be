#pragma once

#include <string>

#include "game/core/data_json_base.h"

// A row of a language sheet: a text key with its English and Chinese texts.
struct LocalizationData {
    std::string Key;
    std::string En;
    std::string Zh;

    LocalizationData Clone() const { return *this; }

    template <class V>
    void Visit(V& v) {
        v("Key", Key);
        v("En", En);
        v("Zh", Zh);
    }
};

using LocalizationDataJson = DataJsonBase<LocalizationData>;
