#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/round/RoundSetup.h"

class GamePlayManager;
class BricksFactoryManager;
class MoneyManager;
class CoinPickup;
class Next;
class AimGuide;
class HintGhost;
class TextTweener;
class GameDataManager;

// The tuning of the play screen, read from the packaged table "Json/BoardSettings": the round's
// own settings (RoundTable) and the screen's. Members the table lacks keep these values, which
// are also what the game uses when the table is missing.
struct BoardSettings : RoundTable {
    struct Pulse {
        float MinValue = 0.9f;
        float MaxValue = 1.1f;
        float ChangeValue = 0.01f;
        template <class V>
        void Visit(V& v) {
            v("MinValue", MinValue);
            v("MaxValue", MaxValue);
            v("ChangeValue", ChangeValue);
        }
    };

    float DownValue = 0;
    std::string StartHintKey = "PLAY";
    Pulse StartHint;
    Pulse LevelUpNotice{0.95f, 1.15f, 0.02f};

    template <class V>
    void Visit(V& v) {
        RoundTable::Visit(v);
        v("DownValue", DownValue);
        v("StartHintKey", StartHintKey);
        v("StartHint", StartHint);
        v("LevelUpNotice", LevelUpNotice);
    }
};

// The table "BoardSettings", or the defaults above with a logged error when it is missing or
// broken. Rows of the next-value table that are not a power of two with a non-negative weight
// are left out, each with a logged error.
BoardSettings LoadBoardSettings();

// The objects of the play screen that the game reaches.
struct PlayScreen {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* content = nullptr;
    engine::SceneObject* contentRoot = nullptr;
    GamePlayManager* board = nullptr;
    BricksFactoryManager* factory = nullptr;
    engine::SceneObject* brickTemplate = nullptr;
    MoneyManager* money = nullptr;
    // The round's coin counter and the flight of a collected coin to it.
    CoinPickup* coinPickup = nullptr;
    Next* next = nullptr;
    AimGuide* aim = nullptr;
    HintGhost* hint = nullptr;
    AimGuide* reviewPlayed = nullptr;
    AimGuide* reviewBetter = nullptr;
    TextTweener* startHint = nullptr;
    TextTweener* levelUpTweener = nullptr;
};

// Builds the play screen under a new object "PlayScreen" (the canvas, the board content with
// the brick factory and the coin, the waiting brick, the score labels, the start hint and the
// speed notice) and wires the board's scene settings. The managers register as the tree wakes;
// their Init is left to the start-up order of the flow controller.
PlayScreen BuildPlayScreen(engine::Scene& scene, const BoardSettings& settings);

// Hands the next-value table to the progress store, whose scene setting it is.
void ApplyNextValueTable(GameDataManager& data, const BoardSettings& settings);
