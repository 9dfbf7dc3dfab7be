// The whole game, started on the headless backend and on SDL's offscreen window with the same
// seed, hands both backends the same draw lists frame by frame.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/platform.h"
#include "app/running_game.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/store/memory_store.h"
#include "game/localization/DeviceLanguage.h"
#include "game/localization/Localization.h"

namespace tumblorax {
namespace {

using engine::render::DrawItem;
using engine::render::DrawList;

// The list as text: sprites by their resource path, numbers rounded to a thousandth.
std::string Describe(const DrawList& list) {
    std::ostringstream out;
    out.precision(3);
    out << std::fixed;
    const auto transform = [&out](const engine::render::Transform& t) {
        out << " at " << t.origin.x << "," << t.origin.y << " x " << t.axisX.x << "," << t.axisX.y
            << " y " << t.axisY.x << "," << t.axisY.y;
    };
    const auto color = [&out](engine::Color c) {
        out << " rgba " << c.r << "," << c.g << "," << c.b << "," << c.a;
    };
    for (const DrawItem& item : list.order) {
        switch (item.kind) {
            case DrawItem::Kind::Quad: {
                const auto& q = list.quads[item.index];
                out << "quad " << q.sprite->resourcePath << " opaque "
                    << (q.blend == engine::render::Blend::Opaque);
                transform(q.transform);
                color(q.tint);
                break;
            }
            case DrawItem::Kind::Solid: {
                const auto& s = list.solids[item.index];
                out << "solid";
                transform(s.transform);
                color(s.color);
                break;
            }
            case DrawItem::Kind::Text: {
                const auto& t = list.texts[item.index];
                out << "text '" << t.key.text << "' size " << t.key.fontSize;
                transform(t.transform);
                color(t.color);
                break;
            }
            case DrawItem::Kind::Clip:
                out << "clip";
                break;
        }
        out << "\n";
    }
    return out.str();
}

// The lists of the given frames of a game.
std::vector<std::string> Sample(RunningGame& game, const std::vector<int>& frames) {
    std::vector<std::string> lists;
    int frame = 0;
    for (int wanted : frames) {
        for (; frame <= wanted; ++frame)
            game.App().RunFrame();
        lists.push_back(Describe(game.App().LastDrawList()));
    }
    return lists;
}

TEST(DrawListOnBothBackends, IsTheSameForTheSameGame) {
    // The load screen, the way to home, home with its idle animations.
    const std::vector<int> frames{0, 5, 30, 60, 90, 120, 200};
    std::vector<std::string> headless, sdl;
    {
        Platform platform;
        platform.assets =
            std::make_unique<engine::Assets>(*engine::FindAssetsRoot(TUMBLORAX_BUILD_ASSETS));
        platform.store = std::make_unique<engine::MemoryStore>();
        MakeHeadlessPlatform("", platform);
        auto* backend = dynamic_cast<engine::HeadlessBackend*>(platform.backend.get());
        ASSERT_NE(backend, nullptr);
        RunningGame game(platform, 3);
        headless = Sample(game, frames);
        // What the headless backend kept is what the frame loop built.
        EXPECT_EQ(Describe(backend->LastDrawList()), headless.back());
    }
    {
        Platform platform;
        platform.assets =
            std::make_unique<engine::Assets>(*engine::FindAssetsRoot(TUMBLORAX_BUILD_ASSETS));
        platform.store = std::make_unique<engine::MemoryStore>();
        Options options;
        options.mode = Options::Mode::Offscreen;
        ASSERT_TRUE(MakeSdlPlatform(options, platform));
        RunningGame game(platform, 3);
        sdl = Sample(game, frames);
    }
    ASSERT_EQ(headless.size(), sdl.size());
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(headless[i], sdl[i]) << "frame " << frames[i];
    EXPECT_NE(headless.back().find("text '"), std::string::npos) << headless.back();  // home
}

// Text is drawn in the face of the game's language: Traditional Chinese must not fall back to
// the Simplified face (the two draw some characters differently).
TEST(DrawListText, UsesTheFaceOfTheGamesLanguage) {
    using engine::render::FontFace;
    const struct {
        const char* language;
        FontFace face;
    } cases[] = {{"zh-Hant", FontFace::TraditionalChinese},
                 {"zh-Hans", FontFace::SimplifiedChinese},
                 {"en", FontFace::SimplifiedChinese}};
    for (const auto& c : cases) {
        SetDeviceLanguageOverride(c.language);
        Localization::ResetInstance();  // each game starts from the device language
        Platform platform;
        platform.assets =
            std::make_unique<engine::Assets>(*engine::FindAssetsRoot(TUMBLORAX_BUILD_ASSETS));
        platform.store = std::make_unique<engine::MemoryStore>();
        MakeHeadlessPlatform(c.language, platform);
        RunningGame game(platform, 3);
        for (int frame = 0; frame < 200; ++frame)  // home, with its labels
            game.App().RunFrame();
        const auto& texts = game.App().LastDrawList().texts;
        ASSERT_FALSE(texts.empty()) << c.language;
        for (const auto& text : texts)
            EXPECT_EQ(text.key.face, c.face) << c.language << ": '" << text.key.text << "'";
    }
    SetDeviceLanguageOverride("");
    Localization::ResetInstance();
}

}  // namespace
}  // namespace tumblorax
