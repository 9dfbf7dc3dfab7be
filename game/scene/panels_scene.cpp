/*
 * Assembles the backdrop and the whole canvas of panels from the layout table. The play screen's
 * own labels are placed in the colour slots first, the panel builders get the same slot array
 * through the build context, and the finished array goes to the panel manager. The canvas stays
 * inactive while the builders run and is switched on once the references between panels are bound.
 */
#include "game/scene/panels_scene.h"

#include <string>

#include "engine/base/log.h"
#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/text_label.h"
#include "game/board/GamePlayManager.h"
#include "game/feedback/TextTweener.h"
#include "game/localization/KoreanLabels.h"
#include "game/panels/GameUIManager.h"
#include "game/scene/panel_builders.h"
#include "game/scene/panel_layout.h"
#include "game/scene/play_screen.h"
#include "game/skins/HexColor.h"
#include "game/skins/SkinInfo.h"

namespace {

// An unknown name is logged and replaced, so a wrong table entry does not stop the scene from
// being built.
SkinType SkinOrDefault(const std::string& name, SkinType fallback) {
    if (auto skin = SkinTypeFromName(name))
        return *skin;
    engine::log::Error("PanelLayout: no skin " + name);
    return fallback;
}

}  // namespace

ColorSlots PlayScreenColorSlots(const PlayScreen& play) {
    ColorSlots slots{};
    // Without a board all slots stay null. With one, only slots 2 to 5 are filled here and the
    // rest are left to the panels' labels.
    if (play.board == nullptr)
        return slots;
    slots[2] = play.board->m_ScoreText;     // GamingCurScore
    slots[5] = play.board->m_MaxScoreText;  // GamingScore
    if (play.startHint != nullptr)          // GamingHit
        slots[3] = play.startHint->Owner().GetComponent<engine::TextLabel>();
    slots[4] = play.board->m_LevelUpText;  // GamingHitScore
    return slots;
}

engine::SceneObject& BuildBackdrop(engine::Scene& scene, const PanelLayout& layout) {
    engine::SceneObject& backdrop = scene.CreateObject("Backdrop");
    auto& image = backdrop.AddComponent<engine::Image>();
    image.size = {640, 1136};
    image.raycastTarget = false;
    image.sprite = LoadSkinSprite(SkinOrDefault(layout.Skin, SkinType::NOTEBOOK), "Background");
    // Only the starting skin is tried for the background; without its sprite the image becomes a
    // plain coloured rectangle.
    if (image.sprite == nullptr)
        image.color = tool::HexcolorTofloat("#F4F1E8");
    return backdrop;
}

PanelsScene BuildPanels(engine::Scene& scene, const PanelLayout& layout, GameUIManager& manager,
                        engine::SceneObject& playContent, ColorSlots slots) {
    PanelsScene result;
    result.manager = &manager;
    result.slots = slots;
    const KoreanLabels& korean = KoreanLabels::Shared();
    NodeBuildContext context;
    context.skin = SkinOrDefault(layout.Skin, SkinType::NOTEBOOK);
    context.fallbackSkin = SkinOrDefault(layout.FallbackSkin, SkinType::DAY);
    context.korean = &korean;
    // Points into the result itself, so labels registered by the builders land in the array that
    // is returned.
    context.slots = &result.slots;

    // Built asleep, so every behaviour wakes with its references already set.
    engine::SceneObject& canvas = scene.CreateObject("PanelCanvas");
    canvas.SetActive(false);
    result.canvas = &canvas;
    PanelBuild build{layout, context, canvas, manager};
    // Comes before the replay bar, which looks for the pause button under the play content.
    BuildPlayHud(build, playContent);
    // Drawing order: the tutorial finger over the board, the screens, the pop-ups over them, the
    // replay bar over those (a replay shows the panels its round showed, and can be left from
    // any of them), the coins flying over everything but the covers.
    BuildCourse(build);
    BuildHomePanel(build);
    BuildGameOverPanel(build);
    BuildContinuePanel(build);
    BuildPausePanel(build);
    BuildPopPanel(build);
    BuildAchievementPanel(build);
    BuildStorePanel(build);
    BuildRankingPanel(build);
    BuildSettingsPanel(build);
    BuildHowToPlayPanel(build);
    BuildGradePanel(build);
    BuildGameOverWatch(build);
    BuildReplayBar(build, playContent);
    BuildReviewCoach(build);
    BuildTips(build);
    BuildCoinImage(build);
    BuildLoadingPanel(build);
    BuildLoadPanel(build);

    // Has to follow BuildGameOverPanel, since it binds nothing while the manager has no game-over
    // panel.
    BindRoundMarks(manager);
    // Panels made with MakePanel stay asleep, because their own roots are inactive.
    canvas.SetActive(true);

    // Copied only after every builder has run. Empty slots are kept as null, so an index in the
    // list is still the slot number, and each is logged below.
    manager.m_textList.assign(result.slots.begin(), result.slots.end());
    for (size_t slot = 0; slot < result.slots.size(); ++slot) {
        if (result.slots[slot] == nullptr)
            engine::log::Error("PanelLayout: colour slot " + std::to_string(slot) +
                               " has no label");
    }
    return result;
}
