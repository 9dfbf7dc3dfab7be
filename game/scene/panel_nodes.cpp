/*
 * Turns one panel's layout row into scene objects in a single pass: each node becomes a child of
 * an earlier node or of the root, gets an image, label or button according to which fields are
 * set, and is then recorded by name. Labels with a colour slot are also written into the slot
 * array reached through the context, so panels built with the same context compete for the same
 * slots. Layout errors are logged and building goes on, so lookups afterwards can return null.
 */
#include "game/scene/panel_nodes.h"

#include "engine/base/log.h"
#include "engine/input/button.h"
#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/localization/KoreanLabels.h"
#include "game/localization/LocalizationImage.h"
#include "game/localization/LocalizationLable.h"
#include "game/skins/HexColor.h"
#include "game/skins/SkinInfo.h"
#include "game/skins/SkinTextColor.h"

namespace {

// Ink of labels that name no colour of their own.
constexpr const char* kDefaultTextColor = "#1F2A44";

// The match is case-sensitive and an unknown name is not logged: "left" gives Center.
engine::TextAlign AlignFrom(std::string_view name) {
    if (name == "Left")
        return engine::TextAlign::Left;
    if (name == "Right")
        return engine::TextAlign::Right;
    return engine::TextAlign::Center;
}

void AddImage(engine::SceneObject& object, const LayoutNode& node, const NodeBuildContext& context,
              const std::string& panel) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = node.Color.empty() ? engine::Color{} : tool::HexcolorTofloat(node.Color);
    image.raycastTarget = node.Raycast || !node.Button.empty();
    if (!node.Sprite.empty()) {
        image.sprite = LayoutSprite(context, node.Sprite);
        if (image.sprite == nullptr) {
            engine::log::Error("PanelLayout " + panel + "/" + node.Name + ": no sprite " +
                               node.Sprite + "; a plain rectangle is drawn");
        }
    }
    if (!node.LocalizedSprite.empty())
        object.AddComponent<LocalizationImage>().spriteName = node.LocalizedSprite;
    if (!node.ThemeTint.empty())
        object.AddComponent<SkinTextColor>().m_Field = node.ThemeTint;
    // An authored size wins over the sprite's own. With no Size, a sprite 64 wide and 32 high
    // gives {64, 32}; with neither, the size is left as the component made it.
    if (node.Size.size() >= 2) {
        image.size = {node.Size[0], node.Size[1]};
    } else if (image.sprite != nullptr) {
        image.size = {static_cast<float>(image.sprite->width),
                      static_cast<float>(image.sprite->height)};
    }
}

void AddLabel(engine::SceneObject& object, const LayoutNode& node, const NodeBuildContext& context,
              const std::string& panel) {
    auto& label = object.AddComponent<engine::TextLabel>();
    label.text = node.Literal;
    label.fontSize = node.FontSize;
    label.color =
        tool::HexcolorTofloat(node.TextColor.empty() ? kDefaultTextColor : node.TextColor);
    label.alignment = AlignFrom(node.Align);
    // A zero or negative width means "not authored" and leaves the component's own width.
    if (node.TextWidth > 0)
        label.width = node.TextWidth;
    // Without Korean labels in the context no localized text is attached, and the label keeps
    // Literal.
    if (!node.Text.empty() && context.korean != nullptr)
        AddLocalizedText(object, node.Text, *context.korean).value = node.Format;
    if (!node.ThemeColor.empty())
        object.AddComponent<SkinTextColor>().m_Field = node.ThemeColor;
    // Negative means the label belongs to no slot. This must come before the indexing below, where
    // the cast to size_t would turn -1 into a huge index.
    if (node.ColorSlot < 0)
        return;
    // Slots 0 to 32 are valid; 33 is refused here.
    if (node.ColorSlot >= kColorSlotCount || context.slots == nullptr) {
        engine::log::Error("PanelLayout " + panel + "/" + node.Name + ": no colour slot " +
                           std::to_string(node.ColorSlot));
        return;
    }
    // A reference into the shared array, so the assignment at the end is seen by later panels and
    // by the owner of the slots.
    auto& slot = (*context.slots)[static_cast<size_t>(node.ColorSlot)];
    // The first label keeps the slot, whether it came from an earlier node, another panel or the
    // caller's prefilled slots. The later label still exists with its own text colour but is not
    // entered in the array.
    if (slot != nullptr) {
        engine::log::Error("PanelLayout " + panel + "/" + node.Name + ": colour slot " +
                           std::to_string(node.ColorSlot) + " is taken");
        return;
    }
    slot = &label;
}

void AddButton(engine::SceneObject& object, const LayoutNode& node, const ButtonActions& actions,
               const std::string& panel) {
    auto& button = object.AddComponent<engine::Button>();
    const auto it = actions.find(node.Button);
    if (it == actions.end()) {
        engine::log::Error("PanelLayout " + panel + "/" + node.Name + ": no action " + node.Button);
        return;
    }
    // The handler is copied, so the actions map may be gone by the time of the click. Whatever the
    // handler captured by reference must still be alive then.
    button.onClick = it->second;
}

}  // namespace

std::shared_ptr<const engine::Sprite> LayoutSprite(const NodeBuildContext& context,
                                                   std::string_view name) {
    // Null comes back only after both skins were tried; reporting it is left to the caller, as
    // AddImage does with the node's name.
    if (auto sprite = LoadSkinSprite(context.skin, name))
        return sprite;
    return LoadSkinSprite(context.fallbackSkin, name);
}

engine::SceneObject* PanelNodes::Get(std::string_view name) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    const auto it = nodes_.find(name);
    if (it != nodes_.end())
        return it->second;
    engine::log::Error("PanelLayout " + panel_ + ": no node " + std::string(name));
    return nullptr;
}

engine::TextLabel* PanelNodes::Label(std::string_view name) const {
    engine::SceneObject* object = Get(name);
    // Null has two causes: the node is missing, which Get logs, or it exists without a label,
    // which is not logged.
    return object == nullptr ? nullptr : object->GetComponent<engine::TextLabel>();
}

engine::Image* PanelNodes::Image(std::string_view name) const {
    engine::SceneObject* object = Get(name);
    return object == nullptr ? nullptr : object->GetComponent<engine::Image>();
}

PanelNodes BuildPanelNodes(engine::SceneObject& root, const PanelLayoutRow& row,
                           const NodeBuildContext& context, const ButtonActions& actions) {
    PanelNodes nodes;
    nodes.root = &root;
    nodes.panel_ = row.Name;
    for (const LayoutNode& node : row.Nodes) {
        engine::SceneObject* parent = &root;
        if (!node.Parent.empty()) {
            // The map holds just the nodes built so far, so order matters: if B names A as parent
            // but A comes later in the row, B lands under the root.
            const auto it = nodes.nodes_.find(node.Parent);
            if (it != nodes.nodes_.end()) {
                parent = it->second;
            } else {
                engine::log::Error("PanelLayout " + row.Name + "/" + node.Name + ": no parent " +
                                   node.Parent + " before it");
            }
        }
        engine::SceneObject& object = parent->CreateChild(node.Name);
        object.SetLocalPosition(ToVec3(node.Pos));
        // Only x and y follow the authored scale; z stays 1.
        object.SetLocalScale({node.Scale, node.Scale, 1});
        if (!node.Sprite.empty() || !node.LocalizedSprite.empty() || !node.Color.empty())
            AddImage(object, node, context, row.Name);
        if (node.Label || !node.Text.empty() || !node.Literal.empty() || node.ColorSlot >= 0 ||
            !node.ThemeColor.empty())
            AddLabel(object, node, context, row.Name);
        if (!node.Button.empty())
            AddButton(object, node, actions, row.Name);
        object.SetActive(node.Active);
        // emplace keeps the first entry. A repeated name still makes a second object, but lookups
        // and later Parent references find the first one.
        if (!nodes.nodes_.emplace(node.Name, &object).second)
            engine::log::Error("PanelLayout " + row.Name + ": node " + node.Name + " repeats");
    }
    return nodes;
}
