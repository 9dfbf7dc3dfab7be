/*
 * Turns a layout row into nodes, then copies the row's transitions into the panel's show lists.
 * BuildPanelContent comes first, because ApplyEntries finds each entry's object by name among the
 * nodes it built.
 */
#include "game/scene/panel_content.h"

#include "game/panels/GameShow.h"
#include "game/skins/HexColor.h"

BuiltPanel BuildPanelContent(engine::SceneObject& root, const PanelLayout& layout, const char* name,
                             const NodeBuildContext& context, const ButtonActions& actions) {
    BuiltPanel built;
    built.row = layout.Find(name);
    // A missing row still yields the bare root, so callers can go on, and ApplyEntries then adds
    // nothing.
    if (built.row == nullptr) {
        built.nodes.root = &root;
        return built;
    }
    built.nodes = BuildPanelNodes(root, *built.row, context, actions);
    return built;
}

void ApplyEntries(GameShow& panel, const BuiltPanel& built) {
    if (built.row == nullptr)
        return;
    auto object = [&](const LayoutEntry& entry) { return built.nodes.Get(entry.Object); };
    for (const LayoutEntry& entry : built.row->Move) {
        panel.m_ShowList.push_back(
            {object(entry), ToVec3(entry.Start), ToVec3(entry.End), entry.Time, entry.Delay});
    }
    for (const LayoutEntry& entry : built.row->Fade) {
        panel.m_ShowAphlaList.push_back({object(entry), tool::HexcolorTofloat(entry.StartColor),
                                         tool::HexcolorTofloat(entry.EndColor), entry.Time,
                                         entry.Delay});
    }
    for (const LayoutEntry& entry : built.row->Scale) {
        // An entry without vectors goes from {1, 1, 1} to the default vector; z is held at 1
        // whatever the table gives.
        const engine::Vec3 start = ToVec3(entry.Start, {1, 1, 1});
        const engine::Vec3 end = ToVec3(entry.End);
        panel.m_ShowScaleList.push_back(
            {object(entry), {start.x, start.y, 1}, {end.x, end.y, 1}, entry.Time, entry.Delay});
    }
}
