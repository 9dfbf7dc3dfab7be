/*
 * Checks the floating "+N" labels that announce earned coins, from hidden through a delay, a rise
 * with fade-in, and a fade-out that hides them again. The fixture builds two counters, each with a
 * floating child, and wires them to a sleeping manager before waking it. Each test starts one
 * announcement, steps time to a known phase and reads position, alpha and active state. The phases
 * follow on from each other, so the waits in a test add up.
 */
#include "engine/scene/text_label.h"
#include "game/unreached/MoneyAnimManager.h"
#include "tests/game/feedback/feedback_fixture.h"

namespace {

class MoneyAnimTest : public FeedbackTest {
  protected:
    MoneyAnimTest() {
        engine::SceneObject& object = Asleep("MoneyAnim");
        anim = &object.AddComponent<MoneyAnimManager>();
        anim->m_GetMoney = &Label(object, "GetMoneyTotal", kGold);
        anim->m_Money = &Label(object, "MoneyTotal", kWhite);
        anim->startPos = {0, -40, 0};
        anim->endPos = {0, 10, 0};
        anim->allStartPos = {60, 0, 0};
        anim->allEndPos = {60, 30, 0};
        object.SetActive(true);
    }
    // A floating label under a counter label of `colour`.
    engine::TextLabel& Label(engine::SceneObject& parent, const char* name, engine::Color colour) {
        // Only the counter gets `colour`. The floating child keeps its default, so a test that
        // finds gold on the child shows that the manager copied the parent's colour.
        engine::SceneObject& counter = parent.CreateChild(name);
        counter.AddComponent<engine::TextLabel>().color = colour;
        return counter.CreateChild("Float").AddComponent<engine::TextLabel>();
    }

    static constexpr engine::Color kGold{1, 0.8f, 0.2f, 1};
    static constexpr engine::Color kWhite{1, 1, 1, 1};
    MoneyAnimManager* anim = nullptr;
};

TEST_F(MoneyAnimTest, LabelsStartHiddenThenWaitMoveAndFadeInThenFadeOut) {
    EXPECT_FALSE(anim->m_GetMoney->Owner().ActiveSelf());
    EXPECT_FALSE(anim->m_Money->Owner().ActiveSelf());

    anim->ShowDoubleMoney(40);
    engine::TextLabel& label = *anim->m_GetMoney;
    EXPECT_EQ(label.text, "+40");
    EXPECT_EQ(anim->m_Money->text, "+40");
    EXPECT_TRUE(label.Owner().ActiveSelf());
    EXPECT_EQ(label.Owner().LocalPosition(), anim->startPos);
    // Gold with alpha 0: the label is active from the start but invisible until the fade-in.
    EXPECT_EQ(label.color, (engine::Color{1, 0.8f, 0.2f, 0}));

    RunSeconds(1.0f);  // the delay
    EXPECT_EQ(label.Owner().LocalPosition(), anim->startPos);
    EXPECT_FLOAT_EQ(label.color.a, 0);
    RunSeconds(1.0f);  // move and fade in
    EXPECT_EQ(label.Owner().LocalPosition(), anim->endPos);
    EXPECT_EQ(anim->m_Money->Owner().LocalPosition(), anim->allEndPos);
    EXPECT_NEAR(label.color.a, 1, 0.05);
    // Halfway through an InQuart fade the progress is 0.5^4 = 0.0625, so about 0.94 of the alpha
    // is left, between the two bounds below.
    RunSeconds(0.5f);
    EXPECT_GT(label.color.a, 0.5f);  // InQuart leaves most of the alpha until late
    EXPECT_LT(label.color.a, 1.0f);
    RunSeconds(0.6f);
    EXPECT_FALSE(label.Owner().ActiveSelf());
    EXPECT_FALSE(anim->m_Money->Owner().ActiveSelf());
}

TEST_F(MoneyAnimTest, AddedCoinsFloatOnTheTotalAwayFromHome) {
    anim->ShowAddMoney(25);
    EXPECT_EQ(anim->m_Money->text, "+25");
    EXPECT_TRUE(anim->m_Money->Owner().ActiveSelf());
    EXPECT_FALSE(anim->m_GetMoney->Owner().ActiveSelf());
    RunSeconds(2.0f);
    EXPECT_EQ(anim->m_Money->Owner().LocalPosition(), anim->allEndPos);
}

// Disabling ends the fades at once: the labels are hidden and stay hidden.
TEST_F(MoneyAnimTest, DisablingEndsTheFadesAndHidesTheLabels) {
    anim->ShowDoubleMoney(10);
    // 1.5 s is past the 1 s delay and halfway through the move, so reaching endPos below means the
    // tween was completed rather than frozen.
    RunSeconds(1.5f);
    anim->Owner().SetActive(false);
    anim->Owner().SetActive(true);
    EXPECT_FALSE(anim->m_GetMoney->Owner().ActiveSelf());
    EXPECT_FALSE(anim->m_Money->Owner().ActiveSelf());
    EXPECT_EQ(anim->m_GetMoney->Owner().LocalPosition(), anim->endPos);
    // The label is shown by hand and watched for another 1.5 s: a fade that had survived the
    // disabling would change its colour or hide it again.
    anim->m_GetMoney->Owner().SetActive(true);
    const engine::Color colour = anim->m_GetMoney->color;
    RunSeconds(1.5f);
    EXPECT_EQ(anim->m_GetMoney->color, colour);
    EXPECT_TRUE(anim->m_GetMoney->Owner().ActiveSelf());
}

}  // namespace
