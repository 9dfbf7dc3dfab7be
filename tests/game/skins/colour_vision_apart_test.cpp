// Bricks must stay apart for players with a colour-vision deficiency too: under simulated
// deuteranopia, protanopia and tritanopia each value's face differs from its double and its
// quadruple by CIEDE2000 8 or more, or, where the skin's art does not reach that, the value
// shapes (a second cue the settings offer) tell the two values apart on the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "game/board/Brick.h"
#include "game/board/ValueCue.h"
#include "game/flow/GameManager.h"
#include "game/panels/PopPanel.h"
#include "game/progress/ComfortSettings.h"
#include "game/skins/ConfigeManager.h"
#include "tests/game/skins/brick_faces.h"
#include "tests/game/skins/rendered_game.h"

namespace {

using colour_vision::Vision;

constexpr double kApartForEveryEye = 8;

struct CloseValues {
    int value = 0, other = 0;
    double dE = 0;
};

class ColourVisionApart : public ::testing::TestWithParam<SkinType> {};

// The pips each value shows on the board now, from the bricks' own cues.
std::map<int, int> PipsOnBoard(engine::Scene& scene) {
    std::map<int, int> pips;
    for (Brick* brick : scene.FindComponents<Brick>()) {
        if (const auto* cue = brick->Owner().GetComponent<ValueCue>())
            pips[brick->m_Number] = cue->ShownPips();
    }
    return pips;
}

TEST_P(ColourVisionApart, EveryValueDiffersFromItsDoubleAndQuadrupleOrCarriesAShape) {
    RenderedGame game(GetParam());
    ASSERT_TRUE(game.Ready());
    const std::string skin(SkinTypeName(GetParam()));
    std::vector<CloseValues> tooClose;
    for (Vision vision : colour_vision::kVisions) {
        std::vector<colour_metrics::Lab> faces;
        for (int value = 2; value <= 8192; value *= 2) {
            const auto sprite = ConfigeManager::Instance()->GetValueIcon(value);
            ASSERT_NE(sprite, nullptr) << value;
            const auto face = brick_faces::FaceColour(*sprite, vision);
            ASSERT_TRUE(face.has_value()) << sprite->filePath;
            faces.push_back(*face);
        }
        CloseValues lowest{0, 0, 1e9};
        for (size_t i = 0; i < faces.size(); ++i) {
            for (size_t step : {1u, 2u}) {
                if (i + step >= faces.size())
                    continue;
                const CloseValues pair{2 << i, 2 << (i + step),
                                       colour_metrics::Ciede2000(faces[i], faces[i + step])};
                if (pair.dE < lowest.dE)
                    lowest = pair;
                if (vision != Vision::Normal && pair.dE < kApartForEveryEye)
                    tooClose.push_back(pair);
            }
        }
        std::printf("%s %s: lowest dE %.1f (%d and %d)\n", skin.c_str(),
                    colour_vision::Name(vision), lowest.dE, lowest.value, lowest.other);
    }
    if (tooClose.empty())
        return;
    // The art does not keep them apart: with value shapes on, the board's bricks of each close
    // pair show different shapes.
    GameUIManager& ui = game.Ui();
    ASSERT_TRUE(game.RunUntil([&] { return ui.m_Pop->UIState(); }));
    GameManager::Instance()->PopContinueGame();
    ASSERT_TRUE(game.RunUntil([&] { return !ui.m_Pop->UIState(); }));
    game.RunSeconds(1);
    ComfortSettings::instance()->SetValueShapes(true);
    game.RunSeconds(0.1f);
    const std::map<int, int> pips = PipsOnBoard(game.Scene());
    for (const CloseValues& pair : tooClose) {
        ASSERT_TRUE(pips.count(pair.value) && pips.count(pair.other))
            << "the board shows no " << pair.value << " or " << pair.other;
        EXPECT_GT(pips.at(pair.value), 0) << skin << ": " << pair.value << " shows no shape";
        EXPECT_NE(pips.at(pair.value), pips.at(pair.other))
            << skin << ": " << pair.value << " and " << pair.other << " are " << pair.dE
            << " apart and show the same shape";
    }
    ComfortSettings::instance()->SetValueShapes(false);
    game.RunSeconds(0.1f);
    for (const auto& [value, shown] : PipsOnBoard(game.Scene()))
        EXPECT_EQ(shown, 0) << value << " keeps its shape with value shapes off";
}

INSTANTIATE_TEST_SUITE_P(EverySkin, ColourVisionApart,
                         ::testing::Values(SkinType::DAY, SkinType::NIGHT, SkinType::NEON,
                                           SkinType::NOTEBOOK, SkinType::CoolSummer,
                                           SkinType::OuterSpace, SkinType::Wooden),
                         [](const auto& p) { return std::string(SkinTypeName(p.param)); });

}  // namespace
