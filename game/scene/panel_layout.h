#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace engine {
class SceneObject;
class TextLabel;
class Image;
}  // namespace engine
class KoreanLabels;

// The authored layout of the panels, read from the packaged table "Json/PanelLayout": per
// panel its objects (position, size, sprite of the starting skin, text key, colour slot, button
// action) and its move, fade and scale entries. Vectors are [x, y]; colours are "#RRGGBBAA"
// texts.
struct LayoutNode {
    std::string Name;
    std::string Parent;  // a node of the same panel, or the panel root when empty
    std::vector<float> Pos;
    std::vector<float> Size;
    float Scale = 1;
    bool Active = true;
    std::string Sprite;           // interface sprite of the starting skin
    std::string LocalizedSprite;  // language picture "UI/<name>_<language>"
    std::string Color;            // image tint (an image is made when this or a sprite is set)
    bool Raycast = false;         // the image takes pointer hits (buttons always do)
    bool Label = false;           // a text label even without a text (filled by code)
    std::string Text;             // text key of sheet 0
    std::string Literal;          // a fixed text (digits, symbols)
    std::string Format;           // the {0} argument of the text key
    int FontSize = 32;
    std::string TextColor;
    int ColorSlot = -1;      // the skin recolouring slot of the label
    std::string ThemeColor;  // or the colour table field a label outside the slots follows
    std::string ThemeTint;   // the colour table field the image's tint follows (white icons)
    std::string Align;       // Left, Center (default) or Right
    float TextWidth = 0;
    std::string Button;  // the action a click runs

    template <class V>
    void Visit(V& v) {
        v("Name", Name);
        v("Parent", Parent);
        v("Pos", Pos);
        v("Size", Size);
        v("Scale", Scale);
        v("Active", Active);
        v("Sprite", Sprite);
        v("LocalizedSprite", LocalizedSprite);
        v("Color", Color);
        v("Raycast", Raycast);
        v("Label", Label);
        v("Text", Text);
        v("Literal", Literal);
        v("Format", Format);
        v("FontSize", FontSize);
        v("TextColor", TextColor);
        v("ColorSlot", ColorSlot);
        v("ThemeColor", ThemeColor);
        v("ThemeTint", ThemeTint);
        v("Align", Align);
        v("TextWidth", TextWidth);
        v("Button", Button);
    }
};

// One transition entry: the object, its shown (Start) and hidden (End) values, time and delay.
// Move and scale entries use Start/End vectors, fade entries StartColor/EndColor.
struct LayoutEntry {
    std::string Object;
    std::vector<float> Start;
    std::vector<float> End;
    std::string StartColor = "#FFFFFF";
    std::string EndColor = "#FFFFFF00";
    float Time = 0.3f;
    float Delay = 0;

    template <class V>
    void Visit(V& v) {
        v("Object", Object);
        v("Start", Start);
        v("End", End);
        v("StartColor", StartColor);
        v("EndColor", EndColor);
        v("Time", Time);
        v("Delay", Delay);
    }
};

// A tuning value of a panel's own fields and widgets.
struct LayoutSetting {
    std::string Name;
    float Value = 0;

    template <class V>
    void Visit(V& v) {
        v("Name", Name);
        v("Value", Value);
    }
};

struct PanelLayoutRow {
    std::string Name;
    std::vector<LayoutNode> Nodes;
    std::vector<LayoutEntry> Move;
    std::vector<LayoutEntry> Fade;
    std::vector<LayoutEntry> Scale;
    std::vector<LayoutSetting> Settings;

    template <class V>
    void Visit(V& v) {
        v("Name", Name);
        v("Nodes", Nodes);
        v("Move", Move);
        v("Fade", Fade);
        v("Scale", Scale);
        v("Settings", Settings);
    }

    // The setting `name`, or `fallback` when the row has none.
    float Setting(std::string_view name, float fallback) const;
};

struct PanelLayout {
    std::string Skin = "NOTEBOOK";     // the skin the scene is authored in
    std::string FallbackSkin = "DAY";  // where its missing sprites come from
    std::vector<PanelLayoutRow> Panels;

    template <class V>
    void Visit(V& v) {
        v("Skin", Skin);
        v("FallbackSkin", FallbackSkin);
        v("Panels", Panels);
    }

    // The panel row named `name`, or null (logged).
    const PanelLayoutRow* Find(std::string_view name) const;
};

// The table "PanelLayout", or an empty layout with a logged error when it is missing or broken.
PanelLayout LoadPanelLayout();

// [x, y] or [x, y, z] as a vector; `fallback` for fewer than two numbers.
engine::Vec3 ToVec3(const std::vector<float>& v, engine::Vec3 fallback = {});
