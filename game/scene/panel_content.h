#pragma once

#include "game/scene/panel_nodes.h"

class GameShow;

// The nodes of the layout row `name`, built under `root`.
struct BuiltPanel {
    const PanelLayoutRow* row = nullptr;
    PanelNodes nodes;
};
BuiltPanel BuildPanelContent(engine::SceneObject& root, const PanelLayout& layout, const char* name,
                             const NodeBuildContext& context, const ButtonActions& actions);
// Gives the panel its move, fade and scale entries from the row.
void ApplyEntries(GameShow& panel, const BuiltPanel& built);
