// The notice that progress is not being saved: on home for as long as saves fail, in play for a
// few seconds when a round starts, in the player's language, and gone once saves work again.

#include <optional>

#include "engine/store/settings_store.h"
#include "game/board/GamePlayManager.h"
#include "game/flow/GameManager.h"
#include "game/localization/KoreanLabels.h"
#include "game/localization/LocalText.h"
#include "game/panels/SaveNotice.h"
#include "tests/game/panels/panels_fixture.h"

namespace {

using Kind = engine::StoreTrouble::Kind;

// A store that fails every commit while it has a trouble, as a full disk does.
class TroubledStore final : public engine::SettingsStore {
  public:
    std::optional<engine::StoreTrouble> trouble;
    bool Persistent() const override { return true; }
    std::optional<engine::StoreTrouble> Trouble() const override { return trouble; }

  protected:
    bool Commit(std::span<const engine::StoreChange>) override { return !trouble; }
};

class SaveNoticeTest : public PanelsTest {
  protected:
    SaveNoticeTest() {
        store_.SetInt("COURSE", 1);
        app_.Services().store = &store_;
    }
    void SetUp() override {
        game = BuildGameScene(app_.GetScene());
        StartManagers(game);
        ui = GameUIManager::Instance();
        data = GameDataManager::Instance();
    }
    // The notice's body under `root` when it shows, else null.
    static engine::SceneObject* Shown(engine::SceneObject* root) {
        engine::SceneObject* body = root->FindDescendant("SaveNoticeBody");
        return body != nullptr && body->ActiveInHierarchy() ? body : nullptr;
    }
    static std::string TextOfNotice(engine::SceneObject* body) {
        return body->FindDescendant("SaveNoticeText")->GetComponent<engine::TextLabel>()->text;
    }
    engine::SceneObject* Home() { return &ui->m_Home->Owner(); }

    TroubledStore store_;
};

TEST_F(SaveNoticeTest, ShowsOnHomeWhileSavesFailAndGoesWhenTheyWork) {
    store_.trouble = engine::StoreTrouble{Kind::DiskFull, "no space"};
    ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_Home); }));
    engine::SceneObject* shown = Shown(Home());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(TextOfNotice(shown), LocalText("NOSAVE_DISKFULL"));
    EXPECT_NE(TextOfNotice(shown), "NOSAVE_DISKFULL") << "no text in the language table";
    store_.trouble.reset();
    RunFrames(1);
    EXPECT_EQ(Shown(Home()), nullptr);
}

TEST_F(SaveNoticeTest, ShowsOnceInPlayWhenARoundStartsAndWhenTroubleBegins) {
    ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_Home); }));
    EXPECT_EQ(Shown(Home()), nullptr);
    engine::SceneObject* play = game.play.root;
    store_.trouble = engine::StoreTrouble{Kind::ReadOnly, "read-only"};
    GameManager::Instance()->GameStart(0);
    ASSERT_TRUE(RunUntil([&] { return Shown(play) != nullptr; }, 120));
    EXPECT_EQ(TextOfNotice(Shown(play)), LocalText("NOSAVE_READONLY"));
    // It leaves the board to the player after a few seconds, while the trouble lasts.
    RunSeconds(SaveNotice::kShowSeconds + 0.2f);
    EXPECT_EQ(Shown(play), nullptr);
    // Another trouble during the round is told once more.
    store_.trouble = engine::StoreTrouble{Kind::OtherGame, "taken over"};
    RunFrames(1);
    ASSERT_NE(Shown(play), nullptr);
    EXPECT_EQ(TextOfNotice(Shown(play)), LocalText("NOSAVE_OTHERGAME"));
    store_.trouble.reset();
    RunFrames(1);
    EXPECT_EQ(Shown(play), nullptr);
}

// Every kind has its words in every language table.
TEST_F(SaveNoticeTest, EveryKindHasItsWords) {
    for (const Kind kind : {Kind::NoAccess, Kind::ReadOnly, Kind::DiskFull, Kind::OtherGame,
                            Kind::StorageRefused, Kind::Unavailable, Kind::RecentLost}) {
        const char* key = SaveNotice::TextKey(kind);
        EXPECT_NE(Text(key), key);
        EXPECT_NE(KoreanLabels::Shared().Find(key), nullptr) << key;
    }
}

}  // namespace
