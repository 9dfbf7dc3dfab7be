#pragma once

#include <string_view>

#include "game/localization/KoreanTextControl.h"

// The achievement notice's Korean device text: localStart(num) shows notice text `num`, in the
// order 2048 Korean, 2048 English, 4096 Korean, 4096 English, 8192 Korean, 8192 English; any
// other number shows the empty text.
class achieveControl : public engine::Copyable<achieveControl, KoreanTextControl> {
  public:
    void localStart(int num);

    static std::string_view NoticeText(int num);
};
