/*
 * Keeps a label's Korean text in step with a key that changes while the game runs. ShowKey stores
 * the new key and value, then refreshes the object's followers in component order, so
 * KoreanKeyText overwrites what earlier ones wrote.
 */
#include "game/localization/KoreanKeyText.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/core/composite_format.h"
#include "game/localization/DeviceLanguage.h"
#include "game/localization/KoreanLabels.h"
#include "game/localization/LocalizationLable.h"
#include "game/localization/localizationControl.h"

void KoreanKeyText::OnChangeLanguage() {
    if (!DeviceIsKorean())
        return;
    const auto* lable = Owner().GetComponent<LocalizationLable>();
    auto* label = Owner().GetComponent<engine::TextLabel>();
    if (lable == nullptr || label == nullptr)
        return;
    // A key without a Korean text leaves the label as it is.
    if (const std::string* korean = KoreanLabels::Shared().Find(lable->key)) {
        label->text = CompositeFormat(*korean, lable->value);
        std::replace(label->text.begin(), label->text.end(), '/', '\n');
    }
}

void FollowKeyInKorean(engine::SceneObject& object) {
    // ShowOnKoreanDevice acts only on type text_2d, so this type stops it.
    if (auto* korean = object.GetComponent<localizationControl>())
        korean->type = localType::text;
    // The test keeps repeated calls from adding a second follower.
    if (object.GetComponent<KoreanKeyText>() == nullptr)
        object.AddComponent<KoreanKeyText>();
}

void ShowKey(LocalizationLable& lable, std::string_view key, std::string_view value) {
    lable.key = key;
    lable.value = value;
    for (const auto& component : lable.Owner().Components()) {
        if (auto* follower = dynamic_cast<LanguageFollower*>(component.get()))
            follower->OnChangeLanguage();
    }
}
