#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "game/core/data_json_base.h"

namespace engine {
class SceneObject;
}
class LocalizationLable;

// A row of the Korean label table: a sheet text key and its Korean text ("/" breaks a line).
struct KoreanLabelData {
    std::string Key;
    std::string Ko;

    KoreanLabelData Clone() const { return *this; }

    template <class V>
    void Visit(V& v) {
        v("Key", Key);
        v("Ko", Ko);
    }
};

using KoreanLabelsJson = DataJsonBase<KoreanLabelData>;

// The Korean texts of the interface labels, from the packaged table "KoreanLabels", for the
// scene to put in the labels' localizationControl components.
class KoreanLabels {
  public:
    // Reads the table; a missing table gives no texts, a repeated key keeps its first text
    // (both logged).
    static KoreanLabels Load();
    // The table loaded once, for labels whose key changes while the game runs.
    static const KoreanLabels& Shared();

    // The Korean text of `key`, or null when the table has none.
    const std::string* Find(std::string_view key) const;
    int Count() const { return static_cast<int>(m_Texts.size()); }

  private:
    std::unordered_map<std::string, std::string> m_Texts;
};

// Makes `object` (which has a text label) show the text of `key` from sheet `sheetIndex`, and
// its Korean text from `korean` on a Korean device. Returns the label's LocalizationLable for
// the caller to set a format value or the font switch.
LocalizationLable& AddLocalizedText(engine::SceneObject& object, std::string_view key,
                                    const KoreanLabels& korean, int sheetIndex = 0);
