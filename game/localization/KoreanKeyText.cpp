#include "game/localization/KoreanKeyText.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/localization/DeviceLanguage.h"
#include "game/localization/KoreanLabels.h"
#include "game/localization/LocalizationLable.h"

void KoreanKeyText::OnChangeLanguage() {
    if (!DeviceIsKorean())
        return;
    const auto* lable = Owner().GetComponent<LocalizationLable>();
    auto* label = Owner().GetComponent<engine::TextLabel>();
    if (lable == nullptr || label == nullptr)
        return;
    if (const std::string* korean = KoreanLabels::Shared().Find(lable->key)) {
        label->text = *korean;
        std::replace(label->text.begin(), label->text.end(), '/', '\n');
    }
}
