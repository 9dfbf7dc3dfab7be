/*
 * Writes a Korean text to the owner's label if the type is text_2d and the device is Korean;
 * otherwise the label keeps its text.
 */
#include "game/localization/KoreanTextControl.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/localization/DeviceLanguage.h"

void KoreanTextControl::ShowOnKoreanDevice(const std::string& content) {
    if (type != localType::text_2d || !DeviceIsKorean())
        return;
    auto* label = Owner().GetComponent<engine::TextLabel>();
    if (label == nullptr)
        return;
    label->text = content;
    std::replace(label->text.begin(), label->text.end(), '/', '\n');
}
