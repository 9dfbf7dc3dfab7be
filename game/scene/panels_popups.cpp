// The pop-up panels: continue offer, pause, resume prompt, achievement notice, rating prompt,
// video-not-ready notice and loading cover.
#include <string>

#include "engine/scene/image.h"
#include "game/flow/GameManager.h"
#include "game/localization/KoreanKeyText.h"
#include "game/localization/LocalizationLable.h"
#include "game/panels/AchievementPanel.h"
#include "game/panels/ContinuePanel.h"
#include "game/panels/GameOverWatch.h"
#include "game/panels/GameUIManager.h"
#include "game/panels/GradePanel.h"
#include "game/panels/LoadingPanel.h"
#include "game/panels/PausePanel.h"
#include "game/panels/PopPanel.h"
#include "game/scene/panel_builders.h"

void BuildContinuePanel(PanelBuild& build) {
    auto made = MakePanel<ContinuePanel>(build, "ContinuePanel", [](ContinuePanel&) {
        // Nothing of the panel is captured here: both handlers ask for the GameManager instance at
        // click time, not while the panel is being built.
        return ButtonActions{
            {"Watch", [] { GameManager::Instance()->WatchAD(); }},
            {"NoThanks", [] { GameManager::Instance()->ContinueToGameOver(); }},
        };
    });
    ContinuePanel& panel = *made.panel;
    panel.m_TimerImage = made.built.nodes.Image("TimerImage");
    panel.m_ReturnTimeImage = made.built.nodes.Get("Warning");
    panel.m_Seconds = made.built.nodes.Label("Seconds");
    panel.m_WarningSeconds = made.built.nodes.Label("WarningSeconds");
    panel.m_WatchIcon = made.built.nodes.Image("WatchBtnIcon");
    // Get has already logged a missing subtitle. The check is needed because FollowKeyInKorean
    // takes a reference, so it is skipped together with the lookup of the component.
    if (engine::SceneObject* subtitle = made.built.nodes.Get("Subtitle")) {
        panel.m_Subtitle = subtitle->GetComponent<LocalizationLable>();
        FollowKeyInKorean(*subtitle);
    }
    // The row is null when the layout has no such panel, and the fields then keep their values.
    // Inside, each field is its own fallback: a row with WaitTime but no ReturnTime changes
    // m_WaitTime alone.
    if (made.built.row != nullptr) {
        panel.m_WaitTime = made.built.row->Setting("WaitTime", panel.m_WaitTime);
        panel.m_ReturnTime = made.built.row->Setting("ReturnTime", panel.m_ReturnTime);
    }
    build.manager.m_Continue = &panel;
}

void BuildPausePanel(PanelBuild& build) {
    auto made = MakePanel<PausePanel>(build, "PausePanel", [](PausePanel& panel) {
        // These handlers hold the panel by reference, so the panel must live as long as its
        // buttons can be clicked.
        return ButtonActions{
            {"Resume", [&panel] { panel.Continue(); }},
            {"Retry", [&panel] { panel.Restart(); }},
            {"Home", [&panel] { panel.Home(); }},
            // The flow notes the request (m_OpenRank); the ranking opens over the pause panel.
            {"Rank",
             [&panel] {
                 panel.Rank();
                 GameUIManager::Instance()->OpenRankingPanel(nullptr, 0);
             }},
        };
    });
    made.panel->m_ScoreText = made.built.nodes.Label("ScoreText");
    build.manager.m_Pause = made.panel;
}

void BuildPopPanel(PanelBuild& build) {
    auto made = MakePanel<PopPanel>(build, "PopPanel", [](PopPanel& panel) {
        return ButtonActions{
            {"Continue", [&panel] { panel.Continue(); }},
            {"NewGame", [&panel] { panel.NewGame(); }},
            {"Home", [&panel] { panel.Home(); }},
        };
    });
    // The root is taken directly and needs no node name, whereas Card is looked up in the layout
    // row's nodes and is null, with a logged error, when the row has none.
    made.panel->m_Root = made.built.nodes.root;
    made.panel->m_Bg = made.built.nodes.Get("Card");
    build.manager.m_Pop = made.panel;
}

void BuildAchievementPanel(PanelBuild& build) {
    auto made = MakePanel<AchievementPanel>(build, "AchievementPanel", [](AchievementPanel& panel) {
        return ButtonActions{{"Continue", [&panel] { panel.Continue(); }}};
    });
    // Found by node name, so renaming Tip in the layout, or dropping its label, leaves this field
    // null.
    made.panel->m_textTip = made.built.nodes.Label("Tip");
    build.manager.m_Achievement = made.panel;
}

void BuildGradePanel(PanelBuild& build) {
    auto made = MakePanel<GradePanel>(build, "GradePanel", [](GradePanel& panel) {
        ButtonActions actions{
            {"GradeIt", [&panel] { panel.GradeIt(); }},
            {"GradeLater", [&panel] { panel.GradeLater(); }},
        };
        // Adds Star1 to Star5. The number is captured by value so that each handler keeps its own:
        // Star3 calls ChooseStar(3). A reference to the loop variable would dangle once the loop
        // ends.
        for (int stars = 1; stars <= 5; ++stars)
            actions["Star" + std::to_string(stars)] = [&panel, stars] { panel.ChooseStar(stars); };
        return actions;
    });
    GradePanel& panel = *made.panel;
    // The order of pushing is the star order: index 0 holds Star1 and index 4 holds Star5. A
    // missing image is pushed as null, so the stars after it keep their places.
    for (int stars = 1; stars <= 5; ++stars)
        panel.m_Stars.push_back(made.built.nodes.Image("Star" + std::to_string(stars)));
    // These two sprites are loaded by name here because they are not taken from a layout node.
    // They follow the same order as node sprites: the starting skin, then the fallback skin.
    panel.m_Enable = LayoutSprite(build.context, "StarOn");
    panel.m_Disable = LayoutSprite(build.context, "StarOff");
    build.manager.m_Grade = &panel;
}

void BuildGameOverWatch(PanelBuild& build) {
    auto made = MakePanel<GameOverWatch>(build, "GameOverWatch", [](GameOverWatch& panel) {
        return ButtonActions{{"Close", [&panel] { panel.OnClickCloseWatch(); }}};
    });
    GameOverWatch& panel = *made.panel;
    // This "Close" is a node name, while the one in the map above is an action name. They are
    // looked up separately, so changing one in the layout does not change the other.
    panel.m_close = made.built.nodes.Get("Close");
    panel.m_fetchTip = made.built.nodes.Label("Tip");
    panel.m_loading = made.built.nodes.Get("Loading");
    panel.m_chrysanthemum = made.built.nodes.Get("Spinner");
    build.manager.m_gameOverWatch = &panel;
}

void BuildLoadingPanel(PanelBuild& build) {
    // An empty map: this panel offers no actions, so a Button authored in its row would find no
    // handler.
    auto made = MakePanel<LoadingPanel>(build, "LoadingPanel",
                                        [](LoadingPanel&) { return ButtonActions{}; });
    // The current m_ShowTime is the fallback, so a row without the setting changes nothing.
    if (made.built.row != nullptr)
        made.panel->m_ShowTime = made.built.row->Setting("ShowTime", made.panel->m_ShowTime);
    build.manager.m_Loading = made.panel;
}
