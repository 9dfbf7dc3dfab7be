#include "game/scene/play_screen.h"

#include <memory>
#include <string_view>

#include "engine/base/log.h"
#include "engine/scene/image.h"
#include "engine/scene/text_label.h"
#include "game/board/AimGuide.h"
#include "game/board/BoardGeometry.h"
#include "game/board/BottomLineWarning.h"
#include "game/board/Brick.h"
#include "game/board/BrickSizeFollower.h"
#include "game/board/BricksFactoryManager.h"
#include "game/board/GamePlayManager.h"
#include "game/board/HintGhost.h"
#include "game/board/KeyboardControls.h"
#include "game/board/MoneyManager.h"
#include "game/board/Next.h"
#include "game/board/ValueCue.h"
#include "game/core/read_json.h"
#include "game/feedback/CoinPickup.h"
#include "game/feedback/TextTweener.h"
#include "game/localization/KoreanLabels.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationLable.h"
#include "game/progress/GameDataManager.h"
#include "game/round/RoundTables.h"
#include "game/scene/play_announcer.h"
#include "game/skins/SkinInfo.h"
#include "game/skins/SkinTextColor.h"
#include "game/skins/SkinType.h"

namespace {

// The layout of the portrait reference canvas (640 x 1136, origin at its centre).
constexpr float kBoardTop = 468.0f;  // the board hangs from here
constexpr float kScoreY = 520.0f;
// Left of the hint button, which mirrors the pause button. The score and the best score keep
// to these widths when large text would grow them into each other.
constexpr float kBestScoreX = 165.0f;
constexpr float kBestWidth = 100.0f;
constexpr float kScoreWidth = 200.0f;
// The best score sits a little low, under its caption.
constexpr float kBestScoreY = 506.0f;
constexpr float kBestCaptionY = 538.0f;
constexpr float kStartHintY = -330.0f;
constexpr float kLevelUpY = 120.0f;
constexpr float kBrickSide = 101.0f;
constexpr float kBoardWidth = 525.0f;
// The aim lane is a faint light up the column; the landing brick shows at a third.
constexpr engine::Color kAimLaneColor{1, 1, 1, 0.14f};
constexpr engine::Color kAimLandingColor{1, 1, 1, 0.35f};
// The hint's ghost: a warm lane and the brick at two thirds, apart from the player's own aim.
constexpr engine::Color kHintLaneColor{1, 0.82f, 0.25f, 0.3f};
constexpr engine::Color kHintLandingColor{1, 0.95f, 0.7f, 0.7f};
// The column a reviewed shot went into: a red lane.
constexpr engine::Color kPlayedLaneColor{1, 0.35f, 0.3f, 0.28f};
constexpr engine::Color kPlayedLandingColor{1, 0.8f, 0.8f, 0.55f};
constexpr float kBottomLineHeight = 24;  // the skin's warning band, drawn across the board
// The round's coin counter, between the pause control and the score.
constexpr engine::Vec3 kRoundCoinsAt{-178, 515, 0};
constexpr float kCounterIconSide = 40;
constexpr float kBoardCoinSide = kBrickSide * 0.6f;

engine::SceneObject& Child(engine::SceneObject& parent, const char* name, engine::Vec3 position) {
    engine::SceneObject& child = parent.CreateChild(name);
    child.SetLocalPosition(position);
    return child;
}

engine::TextLabel& Label(engine::SceneObject& object, std::string text, int fontSize) {
    auto& label = object.AddComponent<engine::TextLabel>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    return label;
}

TextTweener& Pulse(engine::SceneObject& object, const BoardSettings::Pulse& pulse) {
    auto& tweener = object.AddComponent<TextTweener>();
    tweener.m_Object = &object;
    tweener.m_MinValue = pulse.MinValue;
    tweener.m_MaxValue = pulse.MaxValue;
    tweener.m_ChangeValue = pulse.ChangeValue;
    return tweener;
}

// A lane and a landing brick under a new object `name` of `parent`, hidden until shown; the
// parts are named "Lane" and "Landing" after `prefix`.
AimGuide& BuildGuide(engine::SceneObject& parent, const char* name, std::string_view prefix,
                     engine::Color lane, engine::Color landing) {
    engine::SceneObject& object = Child(parent, name, {});
    AimGuide& guide = object.AddComponent<AimGuide>();
    for (const char* part : {"Lane", "Landing"}) {
        engine::SceneObject& partObject = Child(object, (std::string(prefix) + part).c_str(), {});
        auto& image = partObject.AddComponent<engine::Image>();
        image.size = {kBrickSide, kBrickSide};
        image.raycastTarget = false;
        partObject.SetActive(false);
        (std::string_view(part) == "Lane" ? guide.m_Lane : guide.m_Landing) = &image;
    }
    guide.m_Lane->color = lane;
    guide.m_Landing->color = landing;
    return guide;
}

engine::Image& CoinImage(engine::SceneObject& object, float side) {
    auto& image = object.AddComponent<engine::Image>();
    image.size = {side, side};
    // Any skin's coin: the skin change swaps it for the coin of the skin in use.
    image.sprite = LoadSkinSprite(SkinType::DAY, "Coin");
    image.color = {1, 1, 1, 1};
    image.raycastTarget = false;
    return image;
}

// The counter (icon and count) and, over the board, the coin that flies to it with its "+1" on
// a small tag of the skin.
CoinPickup& BuildCoinPickup(engine::SceneObject& content) {
    engine::SceneObject& counter = Child(content, "RoundCoins", kRoundCoinsAt);
    auto& pickup = counter.AddComponent<CoinPickup>();
    engine::SceneObject& icon = Child(counter, "RoundCoinsIcon", {-22, 0, 0});
    CoinImage(icon, kCounterIconSide);
    engine::SceneObject& countObject = Child(counter, "RoundCoinsCount", {38, 0, 0});
    auto& count = Label(countObject, "0", 30);
    count.alignment = engine::TextAlign::Left;
    count.width = 80;
    countObject.AddComponent<SkinTextColor>().m_Field = "GamingScore";
    pickup.m_Icon = &icon;
    pickup.m_Count = &count;

    engine::SceneObject& flyer = Child(content, "CoinFlyer", {});
    CoinImage(flyer, kBoardCoinSide);
    engine::SceneObject& plusOne = Child(flyer, "CoinFlyerPlusOne", {40, 36, 0});
    auto& tag = plusOne.AddComponent<engine::Image>();
    tag.sprite = LoadSkinSprite(SkinType::DAY, "PanelSmall");
    tag.size = {64, 44};
    tag.raycastTarget = false;
    Label(plusOne, "+1", 30);
    plusOne.AddComponent<SkinTextColor>().m_Field = "PauseScore";
    flyer.SetActive(false);
    pickup.m_Flyer = &flyer;
    return pickup;
}

}  // namespace

BoardSettings LoadBoardSettings() {
    auto table = ReadJson::GetT<BoardSettings>("BoardSettings");
    if (table == nullptr) {
        engine::log::Error(
            "BoardSettings: the table is missing or broken; the built-in settings "
            "are used");
        return {};
    }
    DropUnusableNextValues(*table);
    return *table;
}

void ApplyNextValueTable(GameDataManager& data, const BoardSettings& settings) {
    // Cleared first, so a repeated call replaces the table instead of adding the same rows, and
    // their weights, a second time.
    data.m_ValueList.clear();
    for (const auto& row : settings.ValueList)
        data.m_ValueList.push_back({row.Value, row.Per});
}

PlayScreen BuildPlayScreen(engine::Scene& scene, const BoardSettings& settings) {
    PlayScreen screen;
    // Built asleep, so every behaviour wakes with its references already set.
    screen.root = &scene.CreateObject("PlayScreen");
    screen.root->SetActive(false);

    engine::SceneObject& canvas = Child(*screen.root, "Canvas", {});
    screen.canvas = &canvas;
    engine::SceneObject& content = Child(canvas, "PlayContent", {});
    screen.content = &content;

    // The board: its parent space holds the bottom line; the content moves down in it.
    engine::SceneObject& board = Child(content, "Board", {0, kBoardTop, 0});
    engine::SceneObject& bottomLine =
        Child(board, "BottomLine", {0, BoardGeometry::kBottomLine, 0});
    auto& line = bottomLine.AddComponent<engine::Image>();
    line.size = {kBoardWidth, kBottomLineHeight};
    line.sprite = LoadSkinSprite(SkinType::DAY, "BottomLine");  // swapped for the skin's own
    line.color = {1, 1, 1, 1};
    line.raycastTarget = false;

    engine::SceneObject& contentRoot = Child(board, "BoardContent", {});
    screen.contentRoot = &contentRoot;
    auto& warning = bottomLine.AddComponent<BottomLineWarning>();
    warning.m_Line = &line;
    warning.m_Bricks = &contentRoot;

    engine::SceneObject& factoryObject = Child(contentRoot, "BricksFactory", {});
    engine::SceneObject& brickTemplate = Child(factoryObject, "Brick", {});
    brickTemplate.SetActive(false);
    auto& brickImage = brickTemplate.AddComponent<engine::Image>();
    brickImage.size = {kBrickSide, kBrickSide};
    auto& brick = brickTemplate.AddComponent<Brick>();
    brick.m_Image = &brickImage;
    brick.m_Time = settings.BrickTime;
    brickTemplate.AddComponent<ValueCue>();
    screen.brickTemplate = &brickTemplate;
    screen.factory = &factoryObject.AddComponent<BricksFactoryManager>();
    screen.factory->m_brick = &brickTemplate;

    // Over the bricks, in the board's space: where a held press would shoot, and where the
    // coach's hint would.
    screen.aim = &BuildGuide(board, "AimGuide", "", kAimLaneColor, kAimLandingColor);
    engine::SceneObject& hintGuide = Child(board, "HintGuide", {});
    AimGuide& hintLook = BuildGuide(hintGuide, "Ghost", "Ghost", kHintLaneColor, kHintLandingColor);
    // A review's stop: the column played, and the better one in the hint's look.
    screen.reviewPlayed =
        &BuildGuide(board, "ReviewPlayed", "Played", kPlayedLaneColor, kPlayedLandingColor);
    screen.reviewBetter =
        &BuildGuide(board, "ReviewBetter", "Better", kHintLaneColor, kHintLandingColor);

    engine::SceneObject& coins = Child(contentRoot, "BoardCoins", {});
    engine::SceneObject& coin = Child(coins, "Coin", {});
    CoinImage(coin, kBoardCoinSide);
    screen.money = &coins.AddComponent<MoneyManager>();
    screen.money->m_Money = &coin;
    screen.money->m_Time = settings.CoinTime;

    // The waiting brick, under a parent whose origin lines up with the board's columns.
    engine::SceneObject& nextArea = Child(content, "NextArea", {});
    engine::SceneObject& nextObject = Child(nextArea, "Next", {});
    auto& nextImage = nextObject.AddComponent<engine::Image>();
    nextImage.size = {kBrickSide, kBrickSide};
    screen.next = &nextObject.AddComponent<Next>();
    screen.next->m_Image = &nextImage;
    nextObject.AddComponent<BrickSizeFollower>().m_Image = &nextImage;
    nextObject.AddComponent<ValueCue>();

    engine::SceneObject& scoreObject = Child(content, "ScoreText", {0, kScoreY, 0});
    auto& scoreText = Label(scoreObject, "0", 56);
    scoreText.width = kScoreWidth;
    engine::SceneObject& bestObject = Child(content, "MaxScoreText", {kBestScoreX, kBestScoreY, 0});
    auto& bestText = Label(bestObject, "0", 32);
    bestText.width = kBestWidth;
    engine::SceneObject& bestCaption =
        Child(content, "MaxScoreCaption", {kBestScoreX, kBestCaptionY, 0});
    Label(bestCaption, "", 22).width = kBestWidth;
    AddLocalizedText(bestCaption, "BEST", KoreanLabels::Shared());
    bestCaption.AddComponent<SkinTextColor>().m_Field = "GamingScore";

    screen.coinPickup = &BuildCoinPickup(content);
    screen.money->m_Pickup = screen.coinPickup;

    engine::SceneObject& hintObject = Child(content, "StartHint", {0, kStartHintY, 0});
    Label(hintObject, Localization::instance()->GetLable(settings.StartHintKey, 0), 40);
    screen.startHint = &Pulse(hintObject, settings.StartHint);
    hintObject.SetActive(false);

    // The bonus clear's flash, over the board and under the banner.
    engine::SceneObject& flashObject = Child(content, "ClearFlash", {});
    auto& flash = flashObject.AddComponent<engine::Image>();
    flash.size = {640, 1136};
    flash.color = {1, 1, 1, 0};
    flash.raycastTarget = false;
    flashObject.SetActive(false);

    engine::SceneObject& levelBgObject = Child(content, "LevelUpTip", {0, kLevelUpY, 0});
    // The banner is a card of the skin (its picture follows the skin change) and its text takes
    // the skin's card heading colour, so it reads over any board.
    auto& levelBg = levelBgObject.AddComponent<engine::Image>();
    levelBg.size = {kBoardWidth, 120};
    levelBg.sprite = LoadSkinSprite(SkinType::DAY, "PanelSmall");
    levelBg.color = {1, 1, 1, 1};
    levelBg.raycastTarget = false;
    engine::SceneObject& levelTextObject = Child(levelBgObject, "LevelUpText", {});
    auto& levelText = Label(levelTextObject, "", 44);
    levelTextObject.AddComponent<SkinTextColor>().m_Field = "PauseHead";
    screen.levelUpTweener = &Pulse(levelTextObject, settings.LevelUpNotice);
    levelBgObject.SetActive(false);

    // The controller sits outside the content, so its timed steps go on while the board is
    // hidden.
    engine::SceneObject& controller = Child(*screen.root, "GamePlayManager", {});
    GamePlayManager& manager = controller.AddComponent<GamePlayManager>();
    manager.m_Round.descent = settings.DownValue;
    manager.m_MaxValue = settings.MaxValue;
    manager.m_MaxValueScore = settings.MaxValueScore;
    manager.m_GiveMoneyForCombineTimes = settings.GiveMoneyForCombineTimes;
    manager.m_Content = &content;
    manager.m_ScoreText = &scoreText;
    manager.m_MaxScoreText = &bestText;
    manager.m_Next = screen.next;
    manager.m_Aim = screen.aim;
    manager.m_ClearFlash = &flash;
    manager.m_ContentRoot = &contentRoot;
    manager.m_Canvas = &canvas;
    manager.m_TextTweener = screen.startHint;
    manager.m_LevelUpTweenr = screen.levelUpTweener;
    manager.m_LevelUpText = &levelText;
    manager.m_levelBg = &levelBg;
    screen.board = &manager;
    screen.hint = &hintGuide.AddComponent<HintGhost>();
    screen.hint->m_Guide = &hintLook;
    screen.hint->m_Board = &manager;
    screen.coinPickup->m_Coins = [&manager] { return manager.GetMoney(); };
    controller.AddComponent<KeyboardControls>().m_Board = &manager;
    auto& announcer = controller.AddComponent<PlayAnnouncer>();
    announcer.m_Board = &manager;
    announcer.m_Line = &warning;

    screen.root->SetActive(true);
    return screen;
}
