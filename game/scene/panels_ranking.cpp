// The ranking panel with its list of rounds.
#include <string>

#include "engine/scene/clip_rect.h"
#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "game/panels/GameUIManager.h"
#include "game/panels/RankingPanel.h"
#include "game/panels/StoreScroll.h"
#include "game/scene/panel_builders.h"

void BuildRankingPanel(PanelBuild& build) {
    auto made = MakePanel<RankingPanel>(build, "RankingPanel", [](RankingPanel& panel) {
        ButtonActions actions{
            {"Close", [] { GameUIManager::Instance()->CloseRankingPanel(nullptr, 0); }},
            {"Challenge", [&panel] { panel.OnClickChallenge(); }},
            // Bound to each row's own place when the panel makes its rows.
            {"Watch", [] {}},
        };
        for (int mode = 0; mode < RankingPanel::kModes; ++mode)
            actions["Tab" + std::to_string(mode)] = [&panel, mode] { panel.ShowMode(mode); };
        return actions;
    });
    RankingPanel& panel = *made.panel;
    const PanelNodes& nodes = made.built.nodes;
    for (int mode = 0; mode < RankingPanel::kModes; ++mode)
        panel.m_Tabs[mode] = nodes.Image("Tab" + std::to_string(mode));
    for (int stat = 0; stat < RankingPanel::kStats; ++stat)
        panel.m_StatValues[stat] = nodes.Label("Stat" + std::to_string(stat) + "Value");
    panel.m_RowTemplate = nodes.Get("RowTemplate");
    panel.m_RowRoot = nodes.Get("RowRoot");
    panel.m_Empty = nodes.Get("Empty");
    panel.m_Challenge = nodes.Get("ChallengeBtn");
    panel.m_TipPlace = nodes.Get("TipPlace");
    if (engine::SceneObject* viewport = nodes.Get("Viewport")) {
        panel.m_Scroll = &viewport->AddComponent<StoreScroll>();
        panel.m_Scroll->m_Content = panel.m_RowRoot;
        // Rows scrolled past the view's edges are not drawn over the blocks around it.
        if (const auto* image = viewport->GetComponent<engine::Image>())
            viewport->AddComponent<engine::ClipRect>().size = image->size;
    }
    if (const PanelLayoutRow* row = made.built.row) {
        panel.m_RowHeight = row->Setting("RowHeight", panel.m_RowHeight);
        panel.m_FirstRowY = row->Setting("FirstRowY", panel.m_FirstRowY);
        panel.m_BottomPadding = row->Setting("BottomPadding", panel.m_BottomPadding);
    }
    build.manager.m_Ranking = &panel;
}
