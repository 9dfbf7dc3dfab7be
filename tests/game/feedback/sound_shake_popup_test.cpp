/*
 * Covers the feedback for a hit or merge: sound clips, board shake with vibration, and score
 * pop-ups. The audio tests compare the recorder's clip list with the expected names. The shake
 * tests sample the board after each frame against its stored rest position, and the pop-up tests
 * search the scene for live pop-ups, since the manager creates and removes them. The sound and
 * phone-shake switches are flipped through the game data and must take effect at the next call.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/text_label.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/ScoreHitManager.h"
#include "game/feedback/ScoreTweener.h"
#include "game/feedback/ShakeManager.h"
#include "tests/game/feedback/feedback_fixture.h"

namespace {

using Clips = std::vector<std::string>;

class AudioManagerTest : public FeedbackTest {
  protected:
    // Adds a further AudioManager to Main on each call, so a test that loops uses the one just
    // returned.
    AudioManager& Sounds(Clips combine) {
        auto& sounds = main->AddComponent<AudioManager>();
        sounds.m_Combine = std::move(combine);
        sounds.m_Hit = "hit";
        sounds.m_Money = "coin";
        return sounds;
    }
};

// The expected index is the smaller of count and clips - 1: with 5 clips, count 3 plays merge3 and
// count 9 plays merge4.
struct CombineCase {
    int clips;
    int count;  // earlier merges since the shot
    const char* played;
};

// With more merges than clips the last clip repeats.
const CombineCase kCombineCases[] = {
    {5, 0, "merge0"}, {5, 3, "merge3"}, {5, 4, "merge4"}, {5, 9, "merge4"},
    {1, 0, "merge0"}, {1, 6, "merge0"}, {8, 7, "merge7"}, {8, 30, "merge7"},
};

TEST_F(AudioManagerTest, CombineClipFollowsTheMergeCountUpToTheLastClip) {
    for (const CombineCase& c : kCombineCases) {
        Clips clips;
        for (int i = 0; i < c.clips; ++i)
            clips.push_back("merge" + std::to_string(i));
        AudioManager& sounds = Sounds(clips);
        // The recorder is shared by the cases, so clips from the previous case have to be dropped
        // before comparing.
        audio.played.clear();
        sounds.PlayCombineAudio(c.count);
        EXPECT_EQ(audio.played, Clips{c.played}) << c.clips << " clips, count " << c.count;
    }
}

TEST_F(AudioManagerTest, EmptyMergeListIsSilentWhileHitAndCoinStillPlay) {
    AudioManager& sounds = Sounds({});
    sounds.PlayCombineAudio(0);
    sounds.PlayCombineAudio(3);
    sounds.PlayCombineAudio();
    sounds.PlayHitAudio();
    sounds.PlayMoneyAudio();
    EXPECT_EQ(audio.played, (Clips{"hit", "coin"}));
}

// The switch is read at every play: turning it back on is heard at the next play.
TEST_F(AudioManagerTest, SoundSwitchSilencesEveryPlayUntilTurnedOn) {
    AudioManager& sounds = Sounds({"merge0", "merge1"});
    data->AudioState(false);
    sounds.PlayCombineAudio(1);
    sounds.PlayCombineAudio();
    sounds.PlayHitAudio();
    sounds.PlayMoneyAudio();
    EXPECT_TRUE(audio.played.empty());
    data->AudioState(true);
    // Without an argument the first clip plays, hence merge0 in the expected list.
    sounds.PlayCombineAudio();
    sounds.PlayHitAudio();
    EXPECT_EQ(audio.played, (Clips{"merge0", "hit"}));
}

class ShakeManagerTest : public FeedbackTest {};

// The object leaves its rest position while the shake runs and is back exactly at the end.
TEST_F(ShakeManagerTest, ShakeMovesWithinItsStrengthAndEndsAtRest) {
    engine::SceneObject& board = Asleep("Board");
    // The position is set while the board sleeps because the shake takes m_DefPos from it on
    // waking; moved later, the board would come to rest somewhere else.
    board.SetLocalPosition({0, 468, 0});
    ShakeManager& shake = board.AddComponent<ShakeManager>();
    shake.m_ShakeTime = 0.5f;
    shake.m_ShakeValue = {12, 6, 0};
    board.SetActive(true);
    EXPECT_EQ(shake.m_DefPos, (engine::Vec3{0, 468, 0}));

    shake.DoShake();
    bool moved = false;
    // The 0.5 s shake spans 15 frames, so these 14 fall inside it and the two after the loop pass
    // its end.
    for (int frame = 0; frame < 14; ++frame) {
        RunFrames(1);
        const engine::Vec3 offset = board.LocalPosition() - shake.m_DefPos;
        // Collected over the frames, since a single sample may happen to sit at the rest position.
        moved = moved || offset != engine::Vec3{};
        EXPECT_LE(std::fabs(offset.x), 12.01f);
        EXPECT_LE(std::fabs(offset.y), 6.01f);
        EXPECT_EQ(offset.z, 0);
    }
    EXPECT_TRUE(moved);
    RunFrames(2);
    EXPECT_EQ(board.LocalPosition(), shake.m_DefPos);
}

TEST_F(ShakeManagerTest, OverlappingShakesStillEndAtRest) {
    engine::SceneObject& board = scene().CreateObject("Board");
    ShakeManager& shake = board.AddComponent<ShakeManager>();
    shake.m_ShakeTime = 0.3f;
    shake.m_ShakeValue = {10, 10, 0};
    shake.DoShake();
    RunFrames(4);
    // The first shake lasts 9 frames, so this one starts while the board may be displaced. Taking
    // the current position as the new rest would leave the board off the origin for good.
    shake.DoShake();
    RunSeconds(0.5f);
    EXPECT_EQ(board.LocalPosition(), (engine::Vec3{}));
}

// The shake switch (the store's phone-shake setting) is read at every shake: off, the board
// stays put and the device does not vibrate; on again, both come back.
TEST_F(ShakeManagerTest, ShakeSwitchSilencesTheShakeAndTheVibration) {
    engine::SceneObject& board = Asleep("Board");
    board.SetLocalPosition({0, 468, 0});
    ShakeManager& shake = board.AddComponent<ShakeManager>();
    shake.m_ShakeTime = 0.3f;
    shake.m_ShakeValue = {12, 6, 0};
    board.SetActive(true);
    // Starts a shake and tells whether the board left its rest position in any frame. Twelve
    // frames outlast the 9 of a 0.3 s shake, so the board is settled again on return.
    const auto movedDuringShake = [&] {
        shake.DoShake();
        bool moved = false;
        for (int frame = 0; frame < 12; ++frame) {
            RunFrames(1);
            moved = moved || board.LocalPosition() != shake.m_DefPos;
        }
        return moved;
    };

    data->PhoneShakeState(false);
    EXPECT_FALSE(movedDuringShake());
    EXPECT_TRUE(device.Vibrations().empty());

    data->PhoneShakeState(true);
    EXPECT_TRUE(movedDuringShake());
    // Exactly one entry: the shake made with the switch off must not have queued a vibration that
    // arrives later.
    EXPECT_EQ(device.Vibrations(), std::vector<int>{shake.m_VibrateMs});
    EXPECT_EQ(board.LocalPosition(), shake.m_DefPos);
}

class ScorePopupTest : public FeedbackTest {
  protected:
    ScorePopupTest() {
        engine::SceneObject& hits = scene().CreateObject("ScoreHits");
        hits.SetLocalPosition({0, 468, 0});
        manager = &hits.AddComponent<ScoreHitManager>();
    }
    std::vector<ScoreTweener*> Popups() { return scene().FindComponents<ScoreTweener>(); }

    ScoreHitManager* manager = nullptr;
};

TEST_F(ScorePopupTest, PopupStartsWellAboveItsPointShowingThePoints) {
    // m_ScoreHit is left unset here, so this also covers the pop-up the manager makes without a
    // template.
    manager->ShowScore(24, {0, 100, 0});
    const auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(&popups[0]->Owner().Parent()->GetComponent<ScoreHitManager>()->Owner(),
              &manager->Owner());
    // The pop-up starts 280 above the given point: 100 + 280 = 380, measured in the manager's own
    // space, so the manager's 468 does not enter into it.
    EXPECT_EQ(popups[0]->Owner().LocalPosition(), (engine::Vec3{0, 380, 0}));
    EXPECT_EQ(popups[0]->Owner().LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(popups[0]->m_Score->text, "+24");
}

// A configured template: rises 50 units in half a second, then the pop-up is gone.
TEST_F(ScorePopupTest, PopupRisesByItsOffsetAndIsRemovedAfterItsTime) {
    engine::SceneObject& popupTemplate = Asleep("Popup", &manager->Owner());
    auto& label = popupTemplate.AddComponent<engine::TextLabel>();
    auto& tweener = popupTemplate.AddComponent<ScoreTweener>();
    tweener.m_Score = &label;
    tweener.m_time = 0.5f;
    tweener.m_Offset = {0, 50, 0};
    manager->m_ScoreHit = &popupTemplate;

    manager->ShowScore(8, {-105, -57, 0});
    manager->ShowScore(16, {105, -57, 0});
    auto popups = Popups();
    // Two and not three: the template has a ScoreTweener as well, but it is inactive and the
    // search passes over it.
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[1]->m_Score->text, "+16");
    EXPECT_FALSE(popupTemplate.ActiveSelf());

    // Frame 14 of 15, just before the end. The start is -57 + 280 = 223 and the top 223 + 50 =
    // 273, so the pop-up must lie strictly between them.
    RunFrames(14);
    // Fetched again after stepping, because pop-ups are removed by the frame loop and older
    // pointers may no longer be valid.
    popups = Popups();
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_GT(popups[0]->Owner().LocalPosition().y, 223.0f);
    EXPECT_LT(popups[0]->Owner().LocalPosition().y, 273.0f);
    RunFrames(2);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(errors.empty());
}

}  // namespace
