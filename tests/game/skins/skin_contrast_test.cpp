// Every text and meaningful icon on the main screens reads against what is drawn behind it, in
// every skin: the WCAG 2 contrast ratio of its rendered colour against the rendered frame behind
// its box is at least 4.5:1 (3:1 for text of 36 units and up, and for icons).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/board/GamePlayManager.h"
#include "game/feedback/ScoreHitManager.h"
#include "game/flow/GameManager.h"
#include "game/panels/ContinuePanel.h"
#include "game/panels/GameOverPanel.h"
#include "game/panels/HomePanel.h"
#include "game/panels/PausePanel.h"
#include "game/panels/PopPanel.h"
#include "game/panels/StorePanel.h"
#include "tests/game/skins/colour_metrics.h"
#include "tests/game/skins/rendered_game.h"

namespace {

using colour_metrics::ContrastRatio;
using colour_metrics::Rgb8;
using Frame = RenderedGame::Frame;

constexpr double kBodyText = 4.5;
constexpr double kLargeTextAndIcons = 3.0;
constexpr float kLargeText = 36;  // canvas units
// Speckles of a textured backdrop (a star, a wood knot) may fall behind a few letters; the ratio
// must hold against all but this share of the pixels behind the box.
constexpr double kSpeckleShare = 0.05;

// Something the player reads: a text label, an icon glyph (an "Icon..." picture such as the
// gear or the house) that says what its button does, or the bottom line that ends the round.
struct Readable {
    engine::SceneObject* object;
    engine::TextLabel* label;  // or
    engine::Image* icon;
    float& Alpha() const { return label != nullptr ? label->color.a : icon->color.a; }
    double Needed() const {
        if (icon != nullptr)
            return kLargeTextAndIcons;
        const float units = label->fontSize * std::fabs(object->WorldScale().y);
        return units >= kLargeText ? kLargeTextAndIcons : kBodyText;
    }
    std::string Name() const {
        std::string path = object->Name();
        for (const engine::SceneObject* p = object->Parent();
             p != nullptr && p->Parent() != nullptr; p = p->Parent())
            path = p->Name() + "/" + path;
        return label != nullptr ? path + " \"" + label->text + "\"" : path + " (picture)";
    }
};

// "UI/<skin>/Icon<name>".
bool IsIconGlyph(const std::string& resourcePath) {
    const size_t slash = resourcePath.rfind('/');
    return slash != std::string::npos && resourcePath.compare(slash + 1, 4, "Icon") == 0;
}

// Whether the object sits inside the scroll window it is under, if any ("Viewport"): what is
// scrolled out of it is meant to be out of sight, under the header or below the screen.
bool InsideItsViewport(const engine::SceneObject& object) {
    for (const engine::SceneObject* p = object.Parent(); p != nullptr; p = p->Parent()) {
        const auto* window = p->Name() == "Viewport" ? p->GetComponent<engine::Image>() : nullptr;
        if (window == nullptr)
            continue;
        const engine::Vec3 at = object.WorldPosition(), centre = p->WorldPosition();
        return std::fabs(at.y - centre.y) <= window->size.y / 2 &&
               std::fabs(at.x - centre.x) <= window->size.x / 2;
    }
    return true;
}

// The readables in drawing order (depth first, each after its parent). What lies under a
// full-screen dimmer belongs to a screen behind the one shown and is left out.
void Collect(engine::SceneObject& object, std::vector<Readable>& out) {
    if (!object.ActiveInHierarchy())
        return;
    const bool inSight = InsideItsViewport(object);
    for (const auto& component : object.Components()) {
        if (auto* label = dynamic_cast<engine::TextLabel*>(component.get())) {
            if (inSight && !label->text.empty() && label->color.a > 0.05f && label->fontSize > 0)
                out.push_back({&object, label, nullptr});
        } else if (auto* image = dynamic_cast<engine::Image*>(component.get())) {
            if (object.Name() == "Dim" && image->color.a > 0.3f)
                out.clear();
            else if (inSight && image->color.a > 0.05f &&
                     (object.Name() == "BottomLine" ||
                      (image->sprite != nullptr && IsIconGlyph(image->sprite->resourcePath))))
                out.push_back({&object, nullptr, image});
        }
    }
    for (const auto& child : object.Children())
        Collect(*child, out);
}

struct Reading {
    std::string name;
    double ratio;
    double needed;
};

int Difference(Rgb8 a, Rgb8 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The readable's contrast from two frames, one without it and one with it: its box is where the
// frames differ, its colour the most changed pixel (the fully covered middle of a stroke).
std::optional<double> Measure(const Frame& without, const Frame& with) {
    int x0 = with.width, y0 = with.height, x1 = -1, y1 = -1, best = 0;
    Rgb8 ink;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            const int d = Difference(with.At(x, y), without.At(x, y));
            if (d < 24)
                continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            if (d > best)
                best = d, ink = with.At(x, y);
        }
    }
    if (x1 < 0)
        return std::nullopt;  // drawn nowhere on the canvas
    std::vector<double> ratios;
    for (int y = std::max(0, y0 - 2); y <= std::min(with.height - 1, y1 + 2); ++y)
        for (int x = std::max(0, x0 - 2); x <= std::min(with.width - 1, x1 + 2); ++x)
            ratios.push_back(ContrastRatio(ink, without.At(x, y)));
    const size_t k = static_cast<size_t>(ratios.size() * kSpeckleShare);
    std::nth_element(ratios.begin(), ratios.begin() + k, ratios.end());
    return ratios[k];
}

// Reads every readable of the screen as it stands.
std::vector<Reading> ReadScreen(RenderedGame& game) {
    std::vector<Readable> readables;
    Collect(game.Scene().Root(), readables);
    std::vector<float> alphas;
    for (const Readable& r : readables) {
        alphas.push_back(r.Alpha());
        r.Alpha() = 0;
    }
    const Frame without = game.Draw();
    std::vector<Reading> readings;
    for (size_t i = 0; i < readables.size(); ++i) {
        readables[i].Alpha() = alphas[i];
        const Frame with = game.Draw();
        readables[i].Alpha() = 0;
        // The bottom line must show wherever it is; a label that leaves no mark is covered by
        // a screen in front of it.
        const auto ratio = Measure(without, with);
        if (ratio || readables[i].object->Name() == "BottomLine")
            readings.push_back({readables[i].Name(), ratio.value_or(1.0), readables[i].Needed()});
    }
    for (size_t i = 0; i < readables.size(); ++i)
        readables[i].Alpha() = alphas[i];
    return readings;
}

template <class Panel>
bool OpenAndStill(const Panel* panel) {
    return panel != nullptr && panel->UIState() && !panel->Tweener();
}

class SkinContrast : public ::testing::TestWithParam<SkinType> {
  protected:
    // Checks the screen and remembers its worst reading.
    void Check(RenderedGame& game, const std::string& screen) {
        for (const Reading& r : ReadScreen(game)) {
            EXPECT_GE(r.ratio, r.needed) << SkinTypeName(GetParam()) << " " << screen << ": "
                                         << r.name << " reads " << r.ratio << ":1";
            if (worst.empty() || r.ratio / r.needed < worstRatio / worstNeeded) {
                worst = screen + ": " + r.name;
                worstRatio = r.ratio, worstNeeded = r.needed;
            }
        }
    }
    ~SkinContrast() override {
        std::printf("%s worst: %.2f:1 (needs %.1f) at %s\n",
                    std::string(SkinTypeName(GetParam())).c_str(), worstRatio, worstNeeded,
                    worst.c_str());
    }
    std::string worst;
    double worstRatio = 0, worstNeeded = 1;
};

TEST_P(SkinContrast, EveryTextAndIconReadsOnTheMainScreens) {
    RenderedGame game(GetParam());
    ASSERT_TRUE(game.Ready());
    GameUIManager& ui = game.Ui();
    GameManager& flow = *GameManager::Instance();

    ASSERT_TRUE(game.RunUntil([&] { return OpenAndStill(ui.m_Pop); }));
    Check(game, "resume prompt");

    flow.PopContinueGame();
    ASSERT_TRUE(game.RunUntil([&] { return !ui.m_Pop->UIState(); }));
    game.RunSeconds(1);
    // A score pop-up over the board, a little into its rise.
    ScoreHitManager::Instance()->ShowScore(128, {0, -380, 0});
    game.RunSeconds(0.2f);
    Check(game, "play");

    flow.GamePause();
    ASSERT_TRUE(game.RunUntil([&] { return OpenAndStill(ui.m_Pause); }));
    Check(game, "pause");

    flow.PuaseHome();
    ASSERT_TRUE(game.RunUntil([&] { return OpenAndStill(ui.m_Home); }));
    Check(game, "home");

    flow.GameStore();
    ASSERT_TRUE(game.RunUntil([&] { return OpenAndStill(ui.m_Store); }));
    Check(game, "store");
    // Scrolled to the end: the last cards.
    ui.m_Store->m_SkinRoot->SetLocalPosition({0, 784, 0});
    game.RunSeconds(0.1f);
    Check(game, "store, scrolled");

    flow.CloseGameStore();
    ASSERT_TRUE(game.RunUntil([&] { return OpenAndStill(ui.m_Home); }));
    flow.GameStart(0);
    game.RunSeconds(1.5f);
    // The round ends: the continue offer, while its countdown runs, then game over.
    flow.OpenContinuePanel();
    ASSERT_TRUE(game.RunUntil([&] { return OpenAndStill(ui.m_Continue); }));
    game.RunSeconds(0.5f);
    Check(game, "continue offer");
    flow.ContinueToGameOver();
    ASSERT_TRUE(game.RunUntil([&] { return OpenAndStill(ui.m_GameOver); }));
    game.RunSeconds(2);  // the coin count
    Check(game, "game over");
}

INSTANTIATE_TEST_SUITE_P(EverySkin, SkinContrast,
                         ::testing::Values(SkinType::DAY, SkinType::NIGHT, SkinType::NEON,
                                           SkinType::NOTEBOOK, SkinType::CoolSummer,
                                           SkinType::OuterSpace, SkinType::Wooden),
                         [](const auto& p) { return std::string(SkinTypeName(p.param)); });

}  // namespace
