/*
 * Checks with a table of canvas sizes that CaptureSizesFor limits the longest side to 720 for the
 * thumbnail and 1600 for the shared picture.
 */
#include "engine/backend/web/capture_sizes.h"

#include <gtest/gtest.h>

namespace engine::web {
namespace {

struct SizesCase {
    const char* what;
    int width, height;
    CaptureSize thumbnail, shared;
};

TEST(CaptureSizes, ScaleDownToTheirLongestSideKeepingTheShapeAndNeverUp) {
    // The first row scales 1170 by 720/2076 to 405.8, rounded to 406. For the strip, 1 x 720/5000
    // would round to zero, so the short side is held at 1.
    const SizesCase cases[] = {
        {"3x phone", 1170, 2076, {406, 720}, {902, 1600}},
        {"1x phone: both are the canvas itself", 390, 692, {390, 692}, {390, 692}},
        {"tiny canvas: both as drawn", 100, 180, {100, 180}, {100, 180}},
        {"landscape window", 2400, 1350, {720, 405}, {1600, 900}},
        {"one pixel high strip keeps a pixel", 5000, 1, {720, 1}, {1600, 1}},
    };
    for (const auto& c : cases) {
        const CaptureSizes sizes = CaptureSizesFor(c.width, c.height);
        EXPECT_EQ(sizes.thumbnail.width, c.thumbnail.width) << c.what;
        EXPECT_EQ(sizes.thumbnail.height, c.thumbnail.height) << c.what;
        EXPECT_EQ(sizes.shared.width, c.shared.width) << c.what;
        EXPECT_EQ(sizes.shared.height, c.shared.height) << c.what;
    }
}

}  // namespace
}  // namespace engine::web
