// Every text and meaningful icon on the main screens reads against what is drawn behind it, in
// every skin, with a board of every value and a score pop-up over it (see contrast_reading.h);
// the screen walk's readability check covers every other state.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/board/GamePlayManager.h"
#include "game/feedback/ScoreHitManager.h"
#include "game/flow/GameManager.h"
#include "game/panels/ContinuePanel.h"
#include "game/panels/GameOverPanel.h"
#include "game/panels/HomePanel.h"
#include "game/panels/PausePanel.h"
#include "game/panels/PopPanel.h"
#include "game/panels/StorePanel.h"
#include "tests/game/skins/contrast_reading.h"
#include "tests/game/skins/rendered_game.h"

namespace {

using contrast_reading::Reading;

std::vector<Reading> ReadScreen(RenderedGame& game) {
    return contrast_reading::ReadScreen(game.Scene(), [&game] { return game.Draw(); });
}

template <class Panel>
bool OpenAndStill(const Panel* panel) {
    return panel != nullptr && panel->UIState() && !panel->Tweener();
}

class SkinContrast : public ::testing::TestWithParam<SkinType> {
  protected:
    // Checks the screen and remembers its worst reading.
    void Check(RenderedGame& game, const std::string& screen) {
        for (const Reading& r : ReadScreen(game)) {
            EXPECT_GE(r.ratio, r.needed) << SkinTypeName(GetParam()) << " " << screen << ": "
                                         << r.name << " reads " << r.ratio << ":1";
            if (worst.empty() || r.ratio / r.needed < worstRatio / worstNeeded) {
                worst = screen + ": " + r.name;
                worstRatio = r.ratio, worstNeeded = r.needed;
            }
        }
    }
    ~SkinContrast() override {
        std::printf("%s worst: %.2f:1 (needs %.1f) at %s\n",
                    std::string(SkinTypeName(GetParam())).c_str(), worstRatio, worstNeeded,
                    worst.c_str());
    }
    std::string worst;
    double worstRatio = 0, worstNeeded = 1;
};

TEST_P(SkinContrast, EveryTextAndIconReadsOnTheMainScreens) {
    RenderedGame game(GetParam());
    ASSERT_TRUE(game.Ready());
    GameUIManager& ui = game.Ui();
    GameManager& flow = *GameManager::Instance();

    ASSERT_TRUE(game.RunUntil([&] { return OpenAndStill(ui.m_Pop); }));
    Check(game, "resume prompt");

    flow.PopContinueGame();
    ASSERT_TRUE(game.RunUntil([&] { return !ui.m_Pop->UIState(); }));
    game.RunSeconds(1);
    // A score pop-up over the board, a little into its rise.
    ScoreHitManager::Instance()->ShowScore(128, {0, -380, 0});
    game.RunSeconds(0.2f);
    Check(game, "play");

    flow.GamePause();
    ASSERT_TRUE(game.RunUntil([&] { return OpenAndStill(ui.m_Pause); }));
    Check(game, "pause");

    flow.PuaseHome();
    ASSERT_TRUE(game.RunUntil([&] { return OpenAndStill(ui.m_Home); }));
    Check(game, "home");

    flow.GameStore();
    ASSERT_TRUE(game.RunUntil([&] { return OpenAndStill(ui.m_Store); }));
    Check(game, "store");
    // Scrolled to the end: the last cards.
    ui.m_Store->m_SkinRoot->SetLocalPosition({0, 784, 0});
    game.RunSeconds(0.1f);
    Check(game, "store, scrolled");

    flow.CloseGameStore();
    ASSERT_TRUE(game.RunUntil([&] { return OpenAndStill(ui.m_Home); }));
    flow.GameStart(0);
    game.RunSeconds(1.5f);
    // The round ends: the continue offer, while its countdown runs, then game over.
    flow.OpenContinuePanel();
    ASSERT_TRUE(game.RunUntil([&] { return OpenAndStill(ui.m_Continue); }));
    game.RunSeconds(0.5f);
    Check(game, "continue offer");
    flow.ContinueToGameOver();
    ASSERT_TRUE(game.RunUntil([&] { return OpenAndStill(ui.m_GameOver); }));
    game.RunSeconds(2);  // the coin count
    Check(game, "game over");
}

INSTANTIATE_TEST_SUITE_P(EverySkin, SkinContrast,
                         ::testing::Values(SkinType::DAY, SkinType::NIGHT, SkinType::NEON,
                                           SkinType::NOTEBOOK, SkinType::CoolSummer,
                                           SkinType::OuterSpace, SkinType::Wooden),
                         [](const auto& p) { return std::string(SkinTypeName(p.param)); });

}  // namespace
