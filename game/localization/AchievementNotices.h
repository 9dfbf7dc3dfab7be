#pragma once

#include <array>
#include <string_view>

// The congratulation of a big-number notice in the two languages it comes in.
struct AchievementNotice {
    int value;
    std::string_view korean;
    std::string_view english;
};

inline constexpr std::array<AchievementNotice, 3> kAchievementNotices{{
    {2048, "축하합니다! 2048을 만들었습니다. 더큰숫자에 도전해보세요.",
     "Congratulations, you got a 2048, wanna get some more?"},
    {4096, "축하합니다! 4096을 만들었습니다. 더큰숫자에 도전해보세요.",
     "Congratulations, you got a 4096, wanna get some more?"},
    {8192, "축하합니다! 8192를 만들었습니다. 최고입니다.",
     "Congratulations, you got an 8192, you're the best!"},
}};
