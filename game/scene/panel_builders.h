#pragma once

#include "engine/scene/scene_object.h"
#include "game/scene/panel_content.h"

class GameUIManager;

// What every panel builder reads and fills.
struct PanelBuild {
    const PanelLayout& layout;
    const NodeBuildContext& context;
    engine::SceneObject& canvas;
    GameUIManager& manager;
};

// A panel built from its layout row: an inactive object `name` under the canvas carrying a
// `Panel`, its nodes with buttons wired to `makeActions(panel)`, and its entries.
template <class Panel>
struct MadePanel {
    Panel* panel = nullptr;
    BuiltPanel built;
};
template <class Panel, class MakeActions>
MadePanel<Panel> MakePanel(PanelBuild& build, const char* name, MakeActions makeActions) {
    engine::SceneObject& root = build.canvas.CreateChild(name);
    root.SetActive(false);
    Panel& panel = root.template AddComponent<Panel>();
    MadePanel<Panel> made{
        &panel, BuildPanelContent(root, build.layout, name, build.context, makeActions(panel))};
    ApplyEntries(panel, made.built);
    return made;
}

// Each builds one row of the layout under the canvas and sets the manager's reference to it.
void BuildPlayHud(PanelBuild& build, engine::SceneObject& playContent);
void BuildCourse(PanelBuild& build);
void BuildTips(PanelBuild& build);
void BuildCoinImage(PanelBuild& build);

void BuildHomePanel(PanelBuild& build);
void BuildGameOverPanel(PanelBuild& build);
void BuildStorePanel(PanelBuild& build);
void BuildRankingPanel(PanelBuild& build);
void BuildSettingsPanel(PanelBuild& build);
// Over the settings panel, which replays it.
void BuildHowToPlayPanel(PanelBuild& build);
// The bar over the play screen while a replay plays; it hides the play screen's pause control.
void BuildReplayBar(PanelBuild& build, engine::SceneObject& playContent);
// The coach's review of a watched round: its strip over the top of the screen.
void BuildReviewCoach(PanelBuild& build);
// The game-over marks read where the round that ended stands in the records.
void BindRoundMarks(GameUIManager& manager);
void BuildLoadPanel(PanelBuild& build);

void BuildContinuePanel(PanelBuild& build);
void BuildPausePanel(PanelBuild& build);
void BuildPopPanel(PanelBuild& build);
void BuildAchievementPanel(PanelBuild& build);
void BuildGradePanel(PanelBuild& build);
void BuildGameOverWatch(PanelBuild& build);
void BuildLoadingPanel(PanelBuild& build);
