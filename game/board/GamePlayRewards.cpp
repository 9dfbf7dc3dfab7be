// Board coins and big-number notices.
#include <algorithm>
#include <string>

#include "engine/app/context.h"
#include "engine/base/random.h"
#include "engine/device/device.h"
#include "game/board/BoardGeometry.h"
#include "game/board/GamePlayManager.h"
#include "game/board/MoneyManager.h"
#include "game/feedback/AudioManager.h"
#include "game/panels/GameUIManager.h"
#include "game/progress/GameDataManager.h"

namespace {

// A coin goes only under a column of at most this many bricks.
constexpr int kMostBricksUnderCoin = 6;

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
    return tag == "ko" || tag.starts_with("ko-") || tag.starts_with("ko_");
}

}  // namespace

void GamePlayManager::GiveMoney() {
    MoneyManager* coin = MoneyManager::Instance();
    if (m_CombineTimes < m_GiveMoneyForCombineTimes || coin->State())
        return;
    const int array = RandomMoneyArray();
    if (array < 0)
        return;
    coin->Show(array, ColumnCount(array));
}

int GamePlayManager::RandomMoneyArray() {
    auto fits = [this](int array) { return ColumnCount(array) <= kMostBricksUnderCoin; };
    bool anyFits = false;
    for (int array = 0; array < BoardGeometry::kColumns; ++array)
        anyFits = anyFits || fits(array);
    if (!anyFits)
        return -1;
    engine::Random& random = *engine::Current().random;
    while (true) {
        const int array = random.Range(0, BoardGeometry::kColumns);
        if (fits(array))
            return array;
    }
}

// A shot into the coin's column collects it, whatever row the coin is on.
void GamePlayManager::CollectCoinOnShot() {
    MoneyManager* coin = MoneyManager::Instance();
    if (coin->Array() != m_LasetSelect || !coin->State())
        return;
    coin->ShowTweener();
    AudioManager::Instance()->PlayMoneyAudio();
    GameDataManager::Instance()->CollectMoney();
    m_CombineTimes = 0;
    m_GetMoney += 1;
}

// After bricks were removed the coin slides up to stay right under its column's lowest brick.
void GamePlayManager::MoveCoinAfterRemoval() {
    MoneyManager* coin = MoneyManager::Instance();
    if (!coin->State() || coin->Tween())
        return;
    coin->MoveTarget(coin->Array(), ColumnCount(coin->Array()));
}

void GamePlayManager::openAchievement(int num) {
    GameDataManager* data = GameDataManager::Instance();
    const int shown = data->IsOpenAchieve();
    const Notice* notice = nullptr;
    int nextShown = shown;
    if (num == 2048 && shown == 0) {
        notice = &kNotice2048;
        nextShown = 1;
    } else if (num == 4096 && shown <= 1) {
        notice = &kNotice4096;
        nextShown = 2;
    } else if (num >= 8192 && shown == 0) {
        notice = &kNotice8192;
        nextShown = 2;
    } else {
        return;
    }
    data->SetIsOpenAchieve(nextShown);
    GameUIManager* ui = GameUIManager::Instance();
    ui->SetAchievementText(SystemLanguageIsKorean() ? notice->korean : notice->english);
    m_State = GameState::Pause;
    if (!m_AchievementCallBack)
        m_AchievementCallBack = [] {};
    ui->OpenAchievementPanel(m_AchievementCallBack, 0);
}
