// The game by keyboard alone, from start-up to a bought skin and back: Tab moves the focus ring
// over the screen's controls, Enter presses, Escape steps back, and a setting chosen this way
// shows from the next frame.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "app/platform.h"
#include "app/running_game.h"
#include "engine/app/app.h"
#include "engine/assets/assets.h"
#include "engine/input/focus_ring.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/store/memory_store.h"
#include "game/flow/FlowScreen.h"
#include "game/panels/GameUIManager.h"
#include "game/panels/RankingPanel.h"
#include "game/panels/SettingsPanel.h"
#include "game/panels/StorePanel.h"
#include "game/progress/ComfortSettings.h"
#include "game/progress/GameDataManager.h"
#include "game/skins/SkinType.h"

namespace tumblorax {
namespace {

constexpr SkinType kSkins[] = {SkinType::DAY,      SkinType::NIGHT,      SkinType::NEON,
                               SkinType::NOTEBOOK, SkinType::CoolSummer, SkinType::OuterSpace,
                               SkinType::Wooden};

class KeyboardAlone : public ::testing::Test {
  protected:
    void SetUp() override {
        platform_.assets = std::make_unique<engine::Assets>(TUMBLORAX_BUILD_ASSETS);
        auto store = std::make_unique<engine::MemoryStore>();
        store->SetInt("COURSE", 1);
        store->SetInt("MONEY", 5000);
        platform_.store = std::move(store);
        MakeHeadlessPlatform("en", platform_);
        game_ = std::make_unique<RunningGame>(platform_, 1);
        ring_ = game_->App().GetScene().FindComponent<engine::FocusRing>();
        ASSERT_NE(ring_, nullptr);
        ui_ = GameUIManager::Instance();
        ASSERT_TRUE(RunUntil([] { return CurrentScreen() == FlowScreen::Home; }));
        Settle();
    }

    bool RunUntil(const std::function<bool()>& done, int frames = 30 * 20) {
        for (int i = 0; i < frames && !done(); ++i)
            game_->App().RunFrame();
        return done();
    }
    void Settle(float seconds = 1.2f) {
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i)
            game_->App().RunFrame();
    }
    void Key(const char* name) {
        game_->App().GetInput().QueueKeyDown(name);
        game_->App().RunFrame();
    }
    std::string FocusedName() const {
        const engine::SceneObject* focused = ring_->Focused();
        return focused == nullptr ? "" : focused->Name();
    }
    // Tabs until the control `name` has the focus; false when a whole round of the screen's
    // controls never reached it.
    bool FocusOn(const std::string& name) {
        for (int i = 0; i < 40; ++i) {
            Key("tab");
            if (FocusedName() == name)
                return true;
        }
        return false;
    }
    // The size the frame last drawn shows `text` at, or 0.
    int DrawnSize(const std::string& text) const {
        for (const auto& item : game_->App().LastDrawList().texts) {
            if (item.key.text == text)
                return item.key.fontSize;
        }
        return 0;
    }
    int OwnedSkins() const {
        int owned = 0;
        for (SkinType skin : kSkins)
            owned += GameDataManager::Instance()->SkinState(skin) ? 1 : 0;
        return owned;
    }

    Platform platform_;
    std::unique_ptr<RunningGame> game_;
    engine::FocusRing* ring_ = nullptr;
    GameUIManager* ui_ = nullptr;
};

TEST_F(KeyboardAlone, ReachesEveryPanelBuysASkinAndComesBack) {
    // Home: the ring starts at the top-left control and follows reading order.
    EXPECT_EQ(FocusedName(), "");
    Key("tab");
    EXPECT_EQ(FocusedName(), "Setting");
    Key("backtab");
    Key("tab");
    EXPECT_EQ(FocusedName(), "Setting") << "Shift+Tab and Tab are each other's way back";

    // The store: buy the first skin on offer.
    ASSERT_TRUE(FocusOn("StoreBtn"));
    Key("return");
    Settle();
    ASSERT_TRUE(ui_->m_Store->UIState());
    const int owned = OwnedSkins();
    ASSERT_TRUE(FocusOn("Unlock")) << "no skin on offer takes the focus";
    Key("space");
    EXPECT_EQ(OwnedSkins(), owned + 1);
    // Buying puts the skin in use and, after its unlock moment, closes the store; open it again
    // and close it by its button.
    Settle(2);
    EXPECT_FALSE(ui_->m_Store->UIState());
    ASSERT_TRUE(FocusOn("StoreBtn"));
    Key("return");
    Settle();
    ASSERT_TRUE(ui_->m_Store->UIState());
    // Tab reaches every card, the ones below the view too: the list scrolls them into view.
    std::set<const engine::SceneObject*> cards;
    for (int i = 0; i < 20; ++i) {
        Key("tab");
        if (FocusedName() == "Use" || FocusedName() == "Unlock")
            cards.insert(ring_->Focused());
    }
    // Every card but the one in use (it shows its badge, no control).
    EXPECT_EQ(cards.size(), std::size(kSkins) - 1);
    ASSERT_TRUE(FocusOn("CloseBtn"));
    Key("return");
    Settle();
    EXPECT_FALSE(ui_->m_Store->UIState());
    EXPECT_EQ(CurrentScreen(), FlowScreen::Home);

    // The settings panel from the fold-out; large text shows from the next frame.
    ASSERT_TRUE(FocusOn("Setting"));
    Key("return");
    Settle(0.6f);
    ASSERT_TRUE(FocusOn("More"));
    Key("return");
    Settle();
    ASSERT_TRUE(ui_->m_Settings->UIState());
    const int before = DrawnSize("Large text");
    ASSERT_GT(before, 0);
    ASSERT_TRUE(FocusOn("Value4"));
    Key("return");
    game_->App().RunFrame();
    EXPECT_TRUE(ComfortSettings::instance()->LargeText());
    EXPECT_GT(DrawnSize("Large text"), before);
    // The language: English, then Simplified Chinese shows from the next frame; round the
    // four and back to the device's.
    ASSERT_TRUE(FocusOn("Value0"));
    Key("return");
    Key("return");
    game_->App().RunFrame();
    EXPECT_GT(DrawnSize("语言"), 0) << "the panel is not in Chinese";
    EXPECT_EQ(DrawnSize("Language"), 0);
    for (int step = 0; step < 3; ++step)
        Key("return");
    game_->App().RunFrame();
    EXPECT_EQ(ComfortSettings::instance()->Language(), "");
    EXPECT_GT(DrawnSize("Language"), 0) << "back to the device's English";
    Key("escape");
    Settle();
    EXPECT_FALSE(ui_->m_Settings->UIState());

    // The ranking, and back by Escape.
    ASSERT_TRUE(FocusOn("RankBtn"));
    Key("return");
    Settle();
    ASSERT_TRUE(ui_->m_Ranking->UIState());
    Key("escape");
    Settle();
    EXPECT_FALSE(ui_->m_Ranking->UIState());

    // A round: the ring leaves the arrows to the aim; Escape pauses, the ring shows on pause.
    ASSERT_TRUE(FocusOn("PlayBtn"));
    Key("return");
    ASSERT_TRUE(RunUntil([] { return CurrentScreen() == FlowScreen::Playing; }));
    Key("tab");
    EXPECT_EQ(FocusedName(), "");
    Key("escape");
    ASSERT_TRUE(RunUntil([] { return CurrentScreen() == FlowScreen::Paused; }));
    Settle();
    ASSERT_TRUE(FocusOn("ResumeBtn"));
    Key("return");
    EXPECT_TRUE(RunUntil([] { return CurrentScreen() == FlowScreen::Playing; }));
}

}  // namespace
}  // namespace tumblorax
