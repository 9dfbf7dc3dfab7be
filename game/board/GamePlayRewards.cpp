// Board coins and big-number notices: the rules decide them, the board shows them.
#include <algorithm>
#include <string>

#include "engine/app/context.h"
#include "engine/device/device.h"
#include "game/board/BoardGeometry.h"
#include "game/board/GamePlayManager.h"
#include "game/core/debug_manager.h"

namespace {

// One notice in both languages. ShowNotice picks the notice by value first and the language last.
struct Notice {
    const char* korean;
    const char* english;
};
constexpr Notice kNotice2048{"축하합니다! 2048을 만들었습니다. 더큰숫자에 도전해보세요.",
                             "Congratulations, you got a 2048, wanna get some more?"};
constexpr Notice kNotice4096{"축하합니다! 4096을 만들었습니다. 더큰숫자에 도전해보세요.",
                             "Congratulations, you got a 4096, wanna get some more?"};
constexpr Notice kNotice8192{"축하합니다! 8192를 만들었습니다. 최고입니다.",
                             "Congratulations, you got an 8192, you are the best!"};

// True when the device's system language is Korean ("ko", "ko-KR", ...).
bool SystemLanguageIsKorean() {
    const engine::Device* device = engine::Current().device;
    if (device == nullptr)
        return false;
    const std::string tag = device->SystemLanguage();
    // The separator is part of the test, so "ko-KR" and "ko_KR" match but a longer language code
    // such as "kok-IN" does not.
    return tag == "ko" || tag.starts_with("ko-") || tag.starts_with("ko_");
}

}  // namespace

// Lets the rules place a coin outside a merge pass. The coin appears only through the events they
// return, so m_Round and the scene change together.
void GamePlayManager::GiveMoney() {
    TakeOutsideFacts();
    rules::Events events;
    rules::GiveCoin(m_Round, RulesConfig(), m_Streams.CoinColumns(), events);
    Play(events);
}

int GamePlayManager::RandomMoneyArray() {
    return rules::RandomCoinColumn(m_Round, m_Streams.CoinColumns());
}

// The rules decide whether a notice is due for num. If so, the NoticeDue event reaches ShowNotice
// by way of Play.
void GamePlayManager::openAchievement(int num) {
    TakeOutsideFacts();
    rules::Events events;
    rules::NoticeFor(m_Round, num, events);
    Play(events);
}

void GamePlayManager::ShowNotice(int num) {
    // Any value other than 2048 and 4096 gets the 8192 text, so callers must pass one of these
    // three.
    const Notice& notice = num == 2048 ? kNotice2048 : num == 4096 ? kNotice4096 : kNotice8192;
    m_State = GameState::Pause;
    // An empty std::function throws when called, so a do-nothing one is put in its place and the
    // receiver can call it without a test.
    if (!m_AchievementCallBack)
        m_AchievementCallBack = [] {};
    if (!m_Calls.showNotice) {
        DebugManager::Instance()->LogError("GamePlayManager: the call showNotice is not bound");
        return;
    }
    m_Calls.showNotice(SystemLanguageIsKorean() ? notice.korean : notice.english,
                       m_AchievementCallBack);
}
