// The panel manager's loose objects (tutorial finger, tip, flying coins) and the
// play screen's pause and hint buttons.
#include "engine/scene/scene_object.h"
#include "game/feedback/Course.h"
#include "game/flow/GameManager.h"
#include "game/localization/KoreanKeyText.h"
#include "game/localization/LocalizationLable.h"
#include "game/panels/GameUIManager.h"
#include "game/panels/HardModeTag.h"
#include "game/panels/HintButton.h"
#include "game/scene/panel_builders.h"

namespace {

// The row's nodes under a new object `name` of `parent`.
BuiltPanel BuildLoose(PanelBuild& build, engine::SceneObject& parent, const char* name,
                      const ButtonActions& actions = {}) {
    engine::SceneObject& root = parent.CreateChild(name);
    return BuildPanelContent(root, build.layout, name, build.context, actions);
}

}  // namespace

void BuildPlayHud(PanelBuild& build, engine::SceneObject& playContent) {
    engine::SceneObject& root = playContent.CreateChild("PlayHud");
    HintButton& hint = root.AddComponent<HintButton>();
    BuiltPanel built = BuildPanelContent(root, build.layout, "PlayHud", build.context,
                                         {{"Pause", [] { GameManager::Instance()->GamePause(); }},
                                          {"Hint", [&hint] { hint.Press(); }}});
    root.AddComponent<HardModeTag>().m_Tag = built.nodes.Get("HardTag");
    hint.m_Button = built.nodes.Get("HintBtn");
    hint.m_Icon = built.nodes.Image("HintBtnIcon");
    hint.m_Notice = built.nodes.Get("HintNotice");
}

void BuildCourse(PanelBuild& build) {
    BuiltPanel built = BuildLoose(build, build.canvas, "Course");
    engine::SceneObject& root = *built.nodes.root;
    Course& course = root.AddComponent<Course>();
    course.m_Finger = built.nodes.Get("Finger");
    course.m_Margin = built.nodes.Get("Margin");
    if (built.row != nullptr) {
        root.SetLocalPosition({built.row->Setting("X", 0), built.row->Setting("Y", 0), 0});
        course.m_MinValue = built.row->Setting("Min", course.m_MinValue);
        course.m_MaxValue = built.row->Setting("Max", course.m_MaxValue);
        course.m_ChangeValue = built.row->Setting("Step", course.m_ChangeValue);
    }
    root.SetActive(false);
    build.manager.m_Course = &course;
}

void BuildTips(PanelBuild& build) {
    BuiltPanel built = BuildLoose(build, build.canvas, "Tips");
    engine::SceneObject& root = *built.nodes.root;
    // It pops by scale about its own centre, so the row places the root, not its box.
    if (built.row != nullptr)
        build.manager.m_TipHome = {built.row->Setting("X", 0), built.row->Setting("Y", 0), 0};
    root.SetLocalPosition(build.manager.m_TipHome);
    root.SetActive(false);
    build.manager.m_Tips = &root;
    // The tip shows whatever key it is given, in Korean too on a Korean device.
    if (engine::SceneObject* text = built.nodes.Get("Text")) {
        build.manager.m_TipText = text->GetComponent<LocalizationLable>();
        FollowKeyInKorean(*text);
    }
}

void BuildCoinImage(PanelBuild& build) {
    BuiltPanel built = BuildLoose(build, build.canvas, "CoinImage");
    build.manager.m_CoinImage = built.nodes.root;
}
