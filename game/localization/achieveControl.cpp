/*
 * Picks an achievement notice text by number and passes it to the Korean device display.
 */
#include "game/localization/achieveControl.h"

#include <string>

#include "game/localization/AchievementNotices.h"

std::string_view achieveControl::NoticeText(int num) {
    constexpr int kTexts = static_cast<int>(kAchievementNotices.size()) * 2;
    if (num < 0 || num >= kTexts)
        return {};
    // Number 3 gives notice 1 and, being odd, its English text.
    const AchievementNotice& notice = kAchievementNotices[static_cast<size_t>(num / 2)];
    return num % 2 == 0 ? notice.korean : notice.english;
}

void achieveControl::localStart(int num) {
    ShowOnKoreanDevice(std::string(NoticeText(num)));
}
