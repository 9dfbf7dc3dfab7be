/*
 * Plays merge bursts and fireworks through EffectManager on a test scene and checks their tint,
 * place, size and lifetime. The fixture gives the manager a root object; PlayEffect puts a burst
 * under it, and the tests find that burst again among the root's active children. The skin in use
 * and the animation pace are shared settings, so a test sets them before the call they should
 * affect. Several bursts can be alive at once, and they go away only as a test lets time run.
 * Refused calls are recognised by the exact error text and by the lack of a new burst.
 */
#include <string>

#include <filesystem>
#include <fstream>

#include "engine/particles/particle_emitter.h"
#include "game/feedback/EffectManager.h"
#include "game/feedback/FeedbackTemplates.h"
#include "game/progress/ComfortSettings.h"
#include "game/skins/HexColor.h"
#include "tests/game/feedback/feedback_fixture.h"
#include "tests/support/png_header.h"
#include "tests/support/temp_path.h"

namespace {

// Places the manager on the main object and hands it a root of its own, leaving the effect
// templates unset so that a test can supply one.
class EffectManagerTest : public FeedbackTest {
  protected:
    EffectManagerTest() {
        root = &scene().CreateObject("EffectRoot");
        // Moved off the origin so that local and world positions differ and a mix-up of the two
        // would show.
        root->SetLocalPosition({0, 468, 0});
        effects = &main->AddComponent<EffectManager>();
        effects->m_EffectRoot = root;
    }

    // The bursts alive under the root (the built-in template lies there too, inactive).
    std::vector<engine::SceneObject*> Bursts() const {
        std::vector<engine::SceneObject*> bursts;
        for (const auto& child : root->Children()) {
            // Both conditions matter: a template is inactive, and a burst marked destroyed may
            // still be listed among the children.
            if (child->ActiveSelf() && !child->IsDestroyed())
                bursts.push_back(child.get());
        }
        return bursts;
    }
    // Expects an emitter on the first child, where a burst keeps its coloured sparks. Neither the
    // child nor the emitter is checked here, so call it only for a burst built that way.
    static const engine::ParticleEmitter& EmitterOf(const engine::SceneObject& burst) {
        return *burst.Children().front()->GetComponent<engine::ParticleEmitter>();
    }

    engine::SceneObject* root = nullptr;
    EffectManager* effects = nullptr;
};

struct ColourCase {
    SkinType skin;
    int num;
    const char* colour;  // the colour text the burst is tinted with
};

// Mixes small and large values over all the skins, with colours written in six or eight hex
// digits. The last two rows have no colour of their own and fall back to white.
const ColourCase kColourCases[] = {
    {SkinType::NEON, 2048, "#81c63f"},      {SkinType::Wooden, 2048, "#FF3CA1FF"},
    {SkinType::DAY, 2, "#56a034"},          {SkinType::NIGHT, 8192, "#ffba00"},
    {SkinType::NOTEBOOK, 8192, "#4b4b4b"},  {SkinType::CoolSummer, 4096, "#309430"},
    {SkinType::OuterSpace, 128, "#58a8ff"}, {SkinType::Wooden, 4, "#A9FF47FF"},
    {SkinType::NEON, 6, "#ffffff"},    // in range, not a power of two
    {SkinType::unkown, 2, "#ffffff"},  // a skin outside the table
};

TEST_F(EffectManagerTest, BurstIsTintedForTheValueInTheSkinInUse) {
    for (const ColourCase& c : kColourCases) {
        data->m_UseSkinType = c.skin;
        effects->PlayEffect({-105, -162, 0}, c.num);
        const auto bursts = Bursts();
        ASSERT_FALSE(bursts.empty());
        // No time passes in this loop, so earlier bursts are still there and the newest one is the
        // last child.
        const engine::ParticleEmitter& emitter = EmitterOf(*bursts.back());
        ASSERT_TRUE(emitter.IsAlive()) << c.colour;
        const engine::Color expected = tool::HexcolorTofloat(c.colour);
        EXPECT_EQ(emitter.StartColor(), expected) << c.colour;
        // Looks at a spark already thrown as well as the emitter's setting, since a tint applied
        // too late would miss the first sparks.
        EXPECT_EQ(emitter.Particles().front().startColor, expected) << c.colour;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(EffectManagerTest, TableHoldsThirteenValuesOfSevenSkinsWithNightAsDay) {
    ASSERT_EQ(effects->skinEffectColor.size(), 7u);
    for (const auto& [skin, colours] : effects->skinEffectColor) {
        // Thirteen values from 2 to 8192 match the powers of two from 2^1 to 2^13.
        ASSERT_EQ(colours.size(), 13u) << SkinTypeName(skin);
        EXPECT_EQ(colours.begin()->first, 2);
        EXPECT_EQ(colours.rbegin()->first, 8192);
    }
    EXPECT_EQ(effects->skinEffectColor.at(SkinType::NIGHT),
              effects->skinEffectColor.at(SkinType::DAY));
    // The unknown skin has no entry, so its white burst comes from the fallback and not from the
    // table.
    EXPECT_EQ(effects->skinEffectColor.count(SkinType::unkown), 0u);
}

TEST_F(EffectManagerTest, ValuesOutOfRangeAreRefusedWithAnError) {
    // Takes both sides of the accepted range 2 to 8192: 1 and 8193 lie just outside it, and 16384
    // is the next power of two.
    for (int num : {1, 0, -2, 8193, 16384}) {
        // Cleared on each pass so that the comparison sees one message, the one for this value.
        errors.clear();
        effects->PlayEffect({}, num);
        EXPECT_EQ(errors, (std::vector<std::string>{"EffectManager.PlayEffect error param num " +
                                                    std::to_string(num)}));
    }
    EXPECT_TRUE(Bursts().empty());
}

TEST_F(EffectManagerTest, TemplateWithoutEmitterOnItsFirstChildIsAnError) {
    engine::SceneObject& bare = Asleep("Bare", root);
    bare.CreateChild("NoParticles");
    effects->m_Effect = &bare;
    effects->PlayEffect({}, 4);
    EXPECT_EQ(
        errors,
        (std::vector<std::string>{"EffectManager.PlayEffect get Particle error, particle is "}));
    // The refused burst must not stay behind active; the template itself is asleep and isn't
    // counted.
    EXPECT_TRUE(Bursts().empty());
}

// Each burst sits at its point of the root's space and is removed 2 seconds after its start.
TEST_F(EffectManagerTest, EachBurstLivesTwoSecondsFromItsOwnStart) {
    effects->PlayEffect({-210, -57, 0}, 2);
    RunSeconds(0.5f);
    effects->PlayEffect({0, -57, 0}, 4);
    RunSeconds(0.5f);
    effects->PlayEffect({210, -57, 0}, 8);
    auto bursts = Bursts();
    ASSERT_EQ(bursts.size(), 3u);
    EXPECT_EQ(bursts[0]->LocalPosition(), (engine::Vec3{-210, -57, 0}));
    // The root's offset is added to the local point: 468 - 57 = 411.
    EXPECT_EQ(bursts[2]->WorldPosition(), (engine::Vec3{210, 411, 0}));

    // The bursts began at 0, 0.5 and 1 second, so they fall due at 2, 2.5 and 3 seconds, one at
    // each of the steps below.
    RunSeconds(1.0f);  // 2 s after the first
    // One frame more, so that a removal due right at the 2 second mark has happened. The later
    // checks keep this small lead.
    RunFrames(1);
    // Counted anew each time, because the pointers gathered above may no longer be valid once a
    // burst is removed.
    EXPECT_EQ(Bursts().size(), 2u);
    RunSeconds(0.5f);
    EXPECT_EQ(Bursts().size(), 1u);
    RunSeconds(0.5f);
    EXPECT_TRUE(Bursts().empty());
}

// A burst grows with the value made (more sparks, thrown further), and white glints among the
// coloured sparks set it apart from a brick of the same colour.
TEST_F(EffectManagerTest, BurstsGrowWithTheValueAndGlintWhite) {
    effects->PlayEffect({0, 0, 0}, 4);
    effects->PlayEffect({0, 0, 0}, 2048);
    const auto bursts = Bursts();
    ASSERT_EQ(bursts.size(), 2u);
    const engine::ParticleEmitter& small = EmitterOf(*bursts[0]);
    const engine::ParticleEmitter& big = EmitterOf(*bursts[1]);
    // The margins ask for a plain difference between 4 and 2048: over 10 more sparks and over one
    // and a half times the top speed.
    EXPECT_GT(big.settings.burstOnEnable, small.settings.burstOnEnable + 10);
    EXPECT_GT(big.settings.maxSpeed, small.settings.maxSpeed * 1.5f);
    EXPECT_GT(big.Particles().size(), small.Particles().size());
    for (const engine::SceneObject* burst : bursts) {
        ASSERT_EQ(burst->Children().size(), 2u);
        // The glints have an emitter of their own on the second child, so they stay white whatever
        // tint the first child gets.
        const auto* glints = burst->Children()[1]->GetComponent<engine::ParticleEmitter>();
        ASSERT_NE(glints, nullptr);
        EXPECT_EQ(glints->StartColor(), (engine::Color{1, 1, 1, 1}));
        EXPECT_FALSE(glints->Particles().empty());
    }
}

TEST_F(EffectManagerTest, FireworksShowForTwoSeconds) {
    // Starts asleep, so it is the call below that has to wake it and set its emitter going.
    engine::SceneObject& fireworks = Asleep("Fireworks", root);
    fireworks.CreateChild("Shell").AddComponent<engine::ParticleEmitter>();
    effects->m_FireEffect = &fireworks;
    effects->PlayFireworksDisplay();
    EXPECT_TRUE(fireworks.ActiveSelf());
    EXPECT_TRUE(fireworks.Children().front()->GetComponent<engine::ParticleEmitter>()->IsAlive());
    // Checking at 1.9 and 2.1 seconds brackets the 2 second limit without depending on the exact
    // frame.
    RunSeconds(1.9f);
    EXPECT_TRUE(fireworks.ActiveSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(fireworks.ActiveSelf());
}

// The bursts throw the packaged sparkle; without it they fall back to plain squares, warned of.
TEST_F(EffectManagerTest, BurstsThrowThePackagedSparkElsePlainSquares) {
    const testing_support::TempPath folder("assets");
    std::filesystem::create_directories(folder.Path() / "UI");
    engine::Assets assets(folder.Path());
    UseAssets(&assets);
    // Builds both templates afresh on each call and gathers the sprite of the burst and of every
    // firework shell, so the second call shows what a new lookup finds.
    const auto sprites = [&] {
        std::vector<const engine::Sprite*> found;
        found.push_back(EmitterOf(BuildMergeBurstTemplate(*root)).sprite.get());
        for (const auto& shell : BuildFireworks(*root).Children())
            found.push_back(shell->GetComponent<engine::ParticleEmitter>()->sprite.get());
        return found;
    };

    for (const engine::Sprite* sprite : sprites())
        EXPECT_EQ(sprite, nullptr);
    ASSERT_EQ(warnings.size(), 2u);  // one per template
    EXPECT_NE(warnings.front().find("UI/Spark"), std::string::npos) << warnings.front();

    // A header giving 48 by 48 is enough for the width check. The stream is a temporary that
    // closes at the end of this statement, so the file is complete before the sprites are looked
    // up.
    std::ofstream(folder.Path() / "UI/Spark.png", std::ios::binary)
        << testing_support::PngHeader(48, 48);
    for (const engine::Sprite* sprite : sprites()) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->width, 48);
    }
    // Still the two warnings from the first round: once the picture is there, building adds none.
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_TRUE(errors.empty());
}

}  // namespace

namespace {

// Reduced motion: merges make no burst and the big-number notice no fireworks; other paces keep
// them.
TEST_F(EffectManagerTest, ReducedMotionMakesNoBursts) {
    for (const AnimationPace pace :
         {AnimationPace::Normal, AnimationPace::Fast, AnimationPace::Reduced}) {
        ComfortSettings::instance()->SetPace(pace);
        // Bursts from earlier passes are still alive, so each pass compares with its own starting
        // count: 0 to 1 for Normal, 1 to 2 for Fast, and 2 stays 2 for Reduced.
        const size_t before = Bursts().size();
        effects->PlayEffect({-105, -162, 0}, 64);
        EXPECT_EQ(Bursts().size(), before + (pace == AnimationPace::Reduced ? 0 : 1))
            << static_cast<int>(pace);
    }
    // The settings object is shared, so the pace goes back to Normal; left at Reduced, it would
    // keep later tests from getting bursts.
    ComfortSettings::instance()->SetPace(AnimationPace::Normal);
}

}  // namespace
