/*
 * Checks how a skin's colour row is painted onto the panel manager's labels and images. The
 * fixture builds a manager with 34 labels and two images, all in one scene colour, and registers a
 * NEON row whose colour fields each hold a different text. A label's colour after a change
 * therefore tells which field it was painted from, and the slot table says which one to expect.
 * The tests compare slots with that table, or spoil the setup and check the reported errors and
 * the colours left alone.
 */
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/image.h"
#include "engine/scene/text_label.h"
#include "game/panels/GameUIManager.h"
#include "game/skins/HexColor.h"
#include "tests/game/progress/progress_fixture.h"

namespace {

// The colour field each slot of the panel manager's label list takes.
const char* const kSlotFields[33] = {
    "AchieveText",   "Continue",     "GamingCurScore", "GamingHit",      "GamingHitScore",
    "GamingScore",   "GradeText",    "HomeGetMoney",   "HomeMoney",      "Loading",
    "OverCurScore",  "OverGetMoney", "OverMoney",      "OverScore",      "OverShare",
    "PauseContinue", "PauseHead",    "PauseText",      "PauseTry",       "PopContinue",
    "PopNew",        "Tips",         "Watch",          "HomeLevelBtn",   "OverLevelBtn",
    "PauseScore",    "PauseText",    "PauseText",      "OverWatchMoney", "WatchAdFree",
    "WatchAdFree",   "WatchAdTip",   "WatchAdTip",
};

// Gives every colour field of a row its own colour text, and remembers which.
struct DistinctColours {
    std::map<std::string, std::string> byField;
    int next = 1;
    void operator()(const char* name, std::string& value) {
        // The key names the row and is no colour, so it keeps its value and uses up no number.
        if (std::string(name) == "Key")
            return;
        // Seven characters and the terminator fill the buffer exactly. The first field gets
        // #01FE03, the second #02FD06; the blue part fits two digits up to next = 85, well above
        // the 29 fields the test counts.
        char text[8];
        std::snprintf(text, sizeof text, "#%02X%02X%02X", next, 255 - next, next * 3);
        ++next;
        value = text;
        byField[name] = value;
    }
};

class ChangeColorTest : public GameTest {
  protected:
    ChangeColorTest() {
        engine::SceneObject& object = engine::Current().scene->CreateObject("UI");
        ui = &object.AddComponent<GameUIManager>();
        // One label more than the 33 slots of the table, so that the last one can show where the
        // painting stops.
        for (int i = 0; i < 34; ++i) {
            auto& label = object.CreateChild("Label").AddComponent<engine::TextLabel>();
            label.color = kSceneColour;
            ui->m_textList.push_back(&label);
        }
        for (int i = 0; i < 2; ++i) {
            auto& image = object.CreateChild("Image").AddComponent<engine::Image>();
            image.color = kSceneColour;
            ui->m_imageList.push_back(&image);
        }
        ColorData neon;
        neon.Key = "NEON";
        // Fills the row before it is copied into the map; FieldColour later reads the texts this
        // visit left in `fields`.
        neon.Visit(fields);
        ui->colorMap["NEON"] = neon;
    }
    std::vector<engine::Color> LabelColours() const {
        std::vector<engine::Color> colours;
        for (const engine::TextLabel* label : ui->m_textList)
            colours.push_back(label->color);
        return colours;
    }
    // at() throws for a name the visit never met, so a misspelt slot field fails the test instead
    // of matching some default colour.
    engine::Color FieldColour(const std::string& field) const {
        return tool::HexcolorTofloat(fields.byField.at(field));
    }

    static constexpr engine::Color kSceneColour{0.5f, 0.25f, 0.75f, 1};
    GameUIManager* ui = nullptr;
    DistinctColours fields;
};

TEST_F(ChangeColorTest, EverySlotTakesItsFieldAndImageZeroTakesLoading) {
    // The 33 slots name 29 different fields: PauseText serves three slots, WatchAdFree and
    // WatchAdTip two each, which makes four repeats.
    ASSERT_EQ(fields.byField.size(), 29u);
    ui->UseSkin(SkinType::NEON);
    for (size_t slot = 0; slot < 33; ++slot)
        EXPECT_EQ(ui->m_textList[slot]->color, FieldColour(kSlotFields[slot])) << "slot " << slot;
    // Shared fields: the pause texts and the watch offer's pairs.
    EXPECT_EQ(ui->m_textList[17]->color, ui->m_textList[26]->color);
    EXPECT_EQ(ui->m_textList[26]->color, ui->m_textList[27]->color);
    EXPECT_EQ(ui->m_textList[29]->color, ui->m_textList[30]->color);
    EXPECT_EQ(ui->m_textList[31]->color, ui->m_textList[32]->color);
    EXPECT_NE(ui->m_textList[30]->color, ui->m_textList[31]->color);
    // Beyond the table nothing changes.
    EXPECT_EQ(ui->m_textList[33]->color, kSceneColour);
    EXPECT_EQ(ui->m_imageList[0]->color, FieldColour("Loading"));
    EXPECT_EQ(ui->m_imageList[1]->color, kSceneColour);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ChangeColorTest, SkinWithoutARowIsReportedAndChangesNothing) {
    // Only NEON was registered by the fixture, so the lookup for this skin misses.
    ui->changeColor(SkinType::Wooden);
    EXPECT_EQ(errors, (std::vector<std::string>{"changeTextColor colorMap hav not KeyWooden"}));
    EXPECT_EQ(LabelColours(), std::vector<engine::Color>(34, kSceneColour));
    EXPECT_EQ(ui->m_imageList[0]->color, kSceneColour);
}

TEST_F(ChangeColorTest, TooFewLabelsOrNoImageIsReportedAndChangesNothing) {
    const auto labels = ui->m_textList;
    // One label short of the 33 slots. The full list goes back before the second call, so that
    // only the missing images can cause the second report.
    ui->m_textList.resize(32);
    ui->changeColor(SkinType::NEON);
    ui->m_textList = labels;
    ui->m_imageList.clear();
    ui->changeColor(SkinType::NEON);
    EXPECT_EQ(errors, (std::vector<std::string>(2, "changeTextColor list 组件数量异常")));
    for (const engine::TextLabel* label : ui->m_textList)
        EXPECT_EQ(label->color, kSceneColour);
}

TEST_F(ChangeColorTest, BadColourTextWhitensItsLabelsOnly) {
    // PauseText feeds slots 17, 26 and 27, so the one bad text is reported three times. Slots 18
    // and 32 come after the first failure and show that painting goes on.
    ui->colorMap["NEON"].PauseText = "pink";
    ui->changeColor(SkinType::NEON);
    EXPECT_EQ(errors, (std::vector<std::string>(3, " error color translate faild")));
    for (size_t slot : {17u, 26u, 27u})
        EXPECT_EQ(ui->m_textList[slot]->color, (engine::Color{1, 1, 1, 1})) << slot;
    EXPECT_EQ(ui->m_textList[18]->color, FieldColour("PauseTry"));
    EXPECT_EQ(ui->m_textList[32]->color, FieldColour("WatchAdTip"));
}

}  // namespace
