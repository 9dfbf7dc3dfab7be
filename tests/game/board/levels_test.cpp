#include <algorithm>
#include <map>

#include "engine/scene/image.h"
#include "engine/scene/text_label.h"
#include "game/panels/GameUIManager.h"
#include "tests/game/board/board_fixture.h"

namespace {

// The notice's text as one line (the panel breaks it into lines that fit its card).
std::string Unwrapped(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

class SpeedLevelTest : public BoardTest {
  protected:
    // Mode 1 with its base speed 2.7 and the big-number notices.
    void StartHardWith(const Columns& columns) {
        store.SetInt("GAMEMODE", 1);
        StartWith(columns);
        data->m_DownSpeedDef = GameDataManager::DefHardDownSpeed;
    }
    // The flow controller resumes play when the big-number notice is closed.
    void CloseNotice() {
        ASSERT_EQ(board->State(), GameState::Pause);
        board->GameStartForWait();
    }
    bool NoticeShown() const { return screen.board->m_levelBg->Owner().ActiveSelf(); }
    // One merge pass of the board over a stable round whose only value is `largest` (no brick
    // shows it: a stable pass moves none).
    void StablePassWithLargest(int largest) {
        board->m_Round.columns = {};
        board->m_Round.columns[0].push_back({.value = largest});
        board->Check();
    }
};

TEST_F(SpeedLevelTest, First2048RaisesTheSpeedAndShowsTheNoticeAfterTheBigNumberNotice) {
    StartHardWith({{}, {}, {1024}, {}, {}});
    ShootValue(2, 1024);
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::Pause; }));
    EXPECT_FLOAT_EQ(board->m_Round.speed, 2.7f * 1.2f);
    EXPECT_TRUE(board->m_isOpenLevelUpTip);
    EXPECT_EQ(board->m_LevelUpText->text, Text("SPEEDLEVELUPTIP"));
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(board->m_Round.noticeShown, 1);

    CloseNotice();
    ShootValue(0, 2);
    EXPECT_FALSE(board->m_isOpenLevelUpTip);
    EXPECT_TRUE(NoticeShown());
    EXPECT_TRUE(screen.levelUpTweener->m_Play);
    // The pulse runs 2 s, then the background fades for 2 s and hides.
    RunSeconds(2.1f);
    EXPECT_FALSE(screen.levelUpTweener->m_Play);
    EXPECT_LT(board->m_levelBg->color.a, 1.0f);
    RunSeconds(2.0f);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(board->m_levelBg->color.a, 1.0f);
}

// The board owns the round's speed and notices; the store gets them with the resolved shot.
TEST_F(SpeedLevelTest, TheNextResolvedShotStoresTheRaisedSpeedAndTheNotice) {
    StartHardWith({{}, {}, {1024}, {}, {}});
    ShootValue(2, 1024);
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::Pause; }));
    CloseNotice();
    ShootValue(0, 2);
    ASSERT_TRUE(Settle());
    RunFrames(1);
    EXPECT_FLOAT_EQ(store.GetFloat("DOWNSPEED"), 2.7f * 1.2f);
    EXPECT_EQ(store.GetInt("C_ISOPENACHIEVE"), 1);
    EXPECT_FLOAT_EQ(data->DownSpeed(), 2.7f * 1.2f);
    EXPECT_EQ(data->IsOpenAchieve(), 1);
}

TEST_F(SpeedLevelTest, First4096SkipsALevelAndTheNoticeShowsAtOnceAfterThe4096Notice) {
    // Three 1024 in a row make 4096 at once: the board's largest goes from 1024 to 4096.
    StartHardWith({{}, {1024}, {}, {1024}, {}});
    ShootValue(2, 1024);
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::Pause; }));
    EXPECT_FLOAT_EQ(board->m_Round.speed, 2.7f * 1.5f);
    EXPECT_EQ(board->m_LevelUpText->text, Text("SPEEDLEVELUPTIP2"));
    EXPECT_EQ(board->m_Round.noticeShown, 2);
    // The speed was raised before the 4096 notice was recorded: the notice waits for a shot.
    EXPECT_TRUE(board->m_isOpenLevelUpTip);
    CloseNotice();
    ShootValue(0, 2);
    EXPECT_TRUE(NoticeShown());

    // Once the 4096 notice was shown, a later level's notice shows at once.
    ASSERT_TRUE(Settle());
    board->SetLevelUpContent(false);
    EXPECT_FALSE(board->m_isOpenLevelUpTip);
}

TEST_F(SpeedLevelTest, LevelsRiseOnlyAndSkippedLevelsGetTheirOwnNotice) {
    struct Step {
        int largest;
        float speed;
        const char* notice;  // the text key, empty when no notice is prepared
    };
    const Step steps[] = {
        {1024, 2.7f, ""},
        {2048, 2.7f * 1.2f, "SPEEDLEVELUPTIP"},
        {2048, 2.7f * 1.2f, ""},
        {8192, 2.7f * 1.8f, "SPEEDLEVELUPTIP2"},  // the 1.5 level never came
        {4096, 2.7f * 1.8f, ""},
    };
    StartHardWith({{}, {}, {}, {}, {}});
    // Both notices were shown, so the stable passes below open none of their own.
    board->m_Round.noticeShown = 2;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.largest);
        board->m_LevelUpText->text.clear();
        StablePassWithLargest(step.largest);
        EXPECT_FLOAT_EQ(board->m_Round.speed, step.speed);
        EXPECT_EQ(board->m_LevelUpText->text, *step.notice == '\0' ? "" : Text(step.notice));
    }
}

TEST_F(SpeedLevelTest, ModeZeroNeverSpeedsUpOrShowsANotice) {
    StartWith({{}, {}, {2048}, {}, {}});
    ShootValue(2, 2048);
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::Pause; }));
    EXPECT_FLOAT_EQ(board->m_Round.speed, 2.4f);
    EXPECT_FALSE(board->m_isOpenLevelUpTip);
    board->GameStartForWait();
    ShootValue(0, 2);
    EXPECT_FALSE(NoticeShown());
    // Even a pending notice stays hidden outside mode 1.
    board->m_isOpenLevelUpTip = true;
    board->LevelUpTween();
    EXPECT_FALSE(NoticeShown());
}

TEST_F(SpeedLevelTest, NextValueIsTwoDuringTheTutorial) {
    store.SetInt("COURSE", 0);
    Start();
    board->m_Setup.config.nextValues = {{8, 1}};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(board->NextValue(), 2);
}

TEST_F(SpeedLevelTest, NextValueFollowsTheWeightsWithinTheLimit) {
    Start();
    board->m_MaxValue = 2048;
    board->m_Setup.config.nextValues = {{2, 50}, {4, 30}, {8, 20}, {4096, 100}};
    std::map<int, int> drawn;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i)
        ++drawn[board->NextValue()];
    EXPECT_EQ(drawn.count(4096), 0u);
    EXPECT_EQ(drawn[2] + drawn[4] + drawn[8], draws);
    EXPECT_NEAR(drawn[2] / double(draws), 0.5, 0.03);
    EXPECT_NEAR(drawn[4] / double(draws), 0.3, 0.03);
}

TEST_F(SpeedLevelTest, NextValueOfAnEmptyTableIsZero) {
    Start();
    board->m_Setup.config.nextValues = {{2, 0}, {4, 0}};
    EXPECT_EQ(board->NextValue(), 0);
    board->m_Setup.config.nextValues.clear();
    EXPECT_EQ(board->NextValue(), 0);
}

// Which big-number notice a largest value opens, by the round's notice state.
TEST_F(SpeedLevelTest, BigNumberNoticesComeOncePerRound) {
    struct Case {
        int flag;
        int num;
        bool opens;
        int flagAfter;
        const char* english;
    };
    const Case cases[] = {
        {0, 2048, true, 1, "Congratulations, you got a 2048, wanna get some more?"},
        {1, 2048, false, 1, nullptr},
        {2, 2048, false, 2, nullptr},
        {0, 4096, true, 2, "Congratulations, you got a 4096, wanna get some more?"},
        {1, 4096, true, 2, "Congratulations, you got a 4096, wanna get some more?"},
        {2, 4096, false, 2, nullptr},
        {0, 8192, true, 2, "Congratulations, you got an 8192, you are the best!"},
        {1, 8192, false, 1, nullptr},
        {0, 16384, true, 2, "Congratulations, you got an 8192, you are the best!"},
        {0, 1024, false, 0, nullptr},
        {0, 3000, false, 0, nullptr},
    };
    StartWith({{}, {}, {}, {}, {}});
    device.SetSystemLanguage("zh-Hans");
    AchievementPanel& notice = *ui->m_Achievement;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flag) + " " + std::to_string(c.num));
        board->m_Round.noticeShown = c.flag;
        board->ChangeState(GameState::Handle);
        notice.Close(nullptr, 0);
        notice.m_textTip->text.clear();
        board->openAchievement(c.num);
        EXPECT_EQ(board->m_Round.noticeShown, c.flagAfter);
        if (c.opens) {
            EXPECT_EQ(Unwrapped(notice.m_textTip->text), c.english);
            EXPECT_TRUE(notice.UIState());
            EXPECT_EQ(board->State(), GameState::Pause);
        } else {
            EXPECT_TRUE(notice.m_textTip->text.empty());
            EXPECT_FALSE(notice.UIState());
            EXPECT_EQ(board->State(), GameState::Handle);
        }
    }
}

TEST_F(SpeedLevelTest, KoreanDevicesGetTheKoreanNotice) {
    device.SetSystemLanguage("ko-KR");
    StartWith({{}, {}, {1024}, {}, {}});
    ShootValue(2, 1024);
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::Pause; }));
    EXPECT_EQ(Unwrapped(ui->m_Achievement->m_textTip->text),
              "축하합니다! 2048을 만들었습니다. 더큰숫자에 도전해보세요.");
    // A second 2048 in the round opens nothing.
    board->GameStartForWait();
    ShootValue(4, 1024);
    ASSERT_TRUE(Settle());
    ShootValue(4, 1024);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(BoardColumns()[4], (std::vector<int>{2048}));
    EXPECT_EQ(board->State(), GameState::Handle);
}

}  // namespace
