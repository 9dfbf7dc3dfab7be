/*
 * Start leads straight to localStart, which needs type text_2d and two texts.
 */
#include "game/localization/localizationControl.h"

void localizationControl::Start() {
    localStart();
}

void localizationControl::localStart() {
    if (type == localType::text_2d && text.size() >= 2)
        ShowOnKoreanDevice(text[1]);
}
