#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/localization/localType.h"

// The settings shared by the controls that put a Korean text on their object's text label
// when the device is set to Korean (the language sheets have no Korean column).
class KoreanTextControl : public engine::Behaviour {
  public:
    localType type = localType::text_2d;
    std::vector<std::string> text = std::vector<std::string>(2);
    std::vector<std::string> text_image = std::vector<std::string>(2);  // not used

  protected:
    KoreanTextControl() = default;
    KoreanTextControl(const KoreanTextControl&) = default;

    // With type text_2d: turns every "/" of `content` into a line break and, on a Korean
    // device, shows it on the object's text label.
    void ShowOnKoreanDevice(const std::string& content);
};
