// Telling equal bricks apart at a glance is the game's core read: in every skin the bricks of
// the thirteen values 2..8192 differ in face colour from the value next in line and from the one
// two steps away (CIEDE2000 difference of at least 12).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "game/skins/ConfigeManager.h"
#include "tests/game/skins/brick_faces.h"
#include "tests/game/skins/colour_metrics.h"
#include "tests/game/skins/rendered_game.h"

namespace {

using colour_metrics::Lab;

constexpr double kApart = 12;

class BrickValuesApart : public ::testing::TestWithParam<SkinType> {};

TEST_P(BrickValuesApart, EachValueDiffersFromTheNextTwo) {
    RenderedGame game(GetParam());
    ASSERT_TRUE(game.Ready());
    std::vector<Lab> faces;
    for (int value = 2; value <= 8192; value *= 2) {
        const auto sprite = ConfigeManager::Instance()->GetValueIcon(value);
        ASSERT_NE(sprite, nullptr) << value;
        const auto face = brick_faces::FaceColour(*sprite);
        ASSERT_TRUE(face.has_value()) << sprite->filePath << ": " << IMG_GetError();
        faces.push_back(*face);
    }
    double closest = 1e9;
    for (size_t i = 0; i < faces.size(); ++i) {
        for (size_t step : {1u, 2u}) {
            if (i + step >= faces.size())
                continue;
            const double dE = colour_metrics::Ciede2000(faces[i], faces[i + step]);
            closest = std::min(closest, dE);
            EXPECT_GE(dE, kApart) << SkinTypeName(GetParam()) << ": " << (2 << i) << " and "
                                  << (2 << (i + step)) << " are " << dE << " apart";
        }
    }
    std::printf("%s closest values: dE %.1f\n", std::string(SkinTypeName(GetParam())).c_str(),
                closest);
}

INSTANTIATE_TEST_SUITE_P(EverySkin, BrickValuesApart,
                         ::testing::Values(SkinType::DAY, SkinType::NIGHT, SkinType::NEON,
                                           SkinType::NOTEBOOK, SkinType::CoolSummer,
                                           SkinType::OuterSpace, SkinType::Wooden),
                         [](const auto& p) { return std::string(SkinTypeName(p.param)); });

}  // namespace
