#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/scene/panel_layout.h"
#include "game/skins/SkinType.h"

namespace engine {
class SceneObject;
class TextLabel;
class Image;
struct Sprite;
}  // namespace engine
class KoreanLabels;

// The labels that the skin recolouring paints, in slot order.
inline constexpr int kColorSlotCount = 33;
using ColorSlots = std::array<engine::TextLabel*, kColorSlotCount>;

// What building a panel's nodes needs besides the layout row.
struct NodeBuildContext {
    SkinType skin = SkinType::NOTEBOOK;
    SkinType fallbackSkin = SkinType::DAY;
    const KoreanLabels* korean = nullptr;
    ColorSlots* slots = nullptr;
};

// The starting skin's sprite `name`, else its fallback skin's, else null.
std::shared_ptr<const engine::Sprite> LayoutSprite(const NodeBuildContext& context,
                                                   std::string_view name);

// Click handlers by action name, for the buttons of one panel.
using ButtonActions = std::map<std::string, std::function<void()>, std::less<>>;

// The objects built for one panel's layout row, found by node name.
class PanelNodes {
  public:
    engine::SceneObject* root = nullptr;

    // The node's object, or null with a logged error naming the panel and the node.
    engine::SceneObject* Get(std::string_view name) const;
    engine::TextLabel* Label(std::string_view name) const;
    engine::Image* Image(std::string_view name) const;
    // Every built node, active or not, by name.
    const std::map<std::string, engine::SceneObject*, std::less<>>& All() const { return nodes_; }

  private:
    friend PanelNodes BuildPanelNodes(engine::SceneObject&, const PanelLayoutRow&,
                                      const NodeBuildContext&, const ButtonActions&);
    std::string panel_;
    std::map<std::string, engine::SceneObject*, std::less<>> nodes_;
};

// Builds the row's nodes under `root`, in row order (a node's parent must come before it):
// images with the starting skin's sprites, localized labels, colour-slot labels and buttons
// wired to `actions`. A node with an unknown parent goes under the root, a button with an
// unknown action does nothing, a missing sprite leaves a plain tinted rectangle: each logged.
PanelNodes BuildPanelNodes(engine::SceneObject& root, const PanelLayoutRow& row,
                           const NodeBuildContext& context, const ButtonActions& actions);
