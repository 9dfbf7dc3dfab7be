#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/base/log.h"
#include "engine/device/headless_device.h"
#include "engine/scene/image.h"
#include "engine/scene/text_label.h"
#include "engine/store/memory_store.h"
#include "game/ads/AdManager.h"
#include "game/board/BoardGeometry.h"
#include "game/board/Brick.h"
#include "game/board/GamePlayManager.h"
#include "game/board/MoneyManager.h"
#include "game/board/Next.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/Course.h"
#include "game/feedback/TextTweener.h"
#include "game/flow/GameManager.h"
#include "game/localization/Localization.h"
#include "game/panels/AchievementPanel.h"
#include "game/panels/GameUIManager.h"
#include "game/progress/GameDataManager.h"
#include "game/scene/game_scene.h"
#include "game/scene/play_screen.h"
#include "game/skins/ConfigeManager.h"
#include "tests/support/log_capture.h"
#include "tests/support/queued_input.h"
#include "tests/support/stored_columns.h"

using testing_support::Columns;

// A round of the real game on the headless frame loop: the skin catalogue, the progress store
// over a memory settings store, the play screen as the scene description builds it, and the
// board's Init, in the start-up order. Input is scripted in canvas units.
class BoardTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 30.0f;

    BoardTest() {
        app_.Services().store = &store;
        app_.Services().device = &device;
        app_.Services().audio = &audio;
        app_.Services().assets = &assets;
        Localization::ResetInstance();
    }

    // Starts the game over what the settings store holds. The tutorial counts as done unless
    // the store says otherwise.
    void Start() {
        if (!store.HasKey("COURSE"))
            store.SetInt("COURSE", 1);
        engine::Scene& scene = app_.GetScene();
        engine::SceneObject& main = scene.CreateObject("Main");
        config = &main.AddComponent<ConfigeManager>();
        config->m_ConfigList = Catalogue();
        config->Init();
        data = &main.AddComponent<GameDataManager>();
        data->Init();
        ApplyNextValueTable(*data, settings);
        audioManager = &main.AddComponent<AudioManager>();
        audioManager->m_Combine = {"merge0", "merge1", "merge2"};
        audioManager->m_Hit = "hit";
        audioManager->m_Money = "money";
        AddFlow(scene, main);
        screen = BuildPlayScreen(scene, settings);
        board = screen.board;
        // The seams, bound as the composition root binds them.
        BindSeams(*main.GetComponent<GameManager>(), *ui, *data, *config,
                  main.AddComponent<AdManager>(), *board);
        board->Init();
        board->Show();
    }

    // The flow controller, passive as it was never created, and the panel manager with the
    // two pieces the board reaches directly: the achievement notice and the tutorial finger.
    void AddFlow(engine::Scene& scene, engine::SceneObject& main) {
        main.AddComponent<GameManager>();
        ui = &main.AddComponent<GameUIManager>();
        engine::SceneObject& notice = scene.CreateObject("AchievementPanel");
        ui->m_Achievement = &notice.AddComponent<AchievementPanel>();
        ui->m_Achievement->m_textTip = &notice.CreateChild("Tip").AddComponent<engine::TextLabel>();
        ui->m_Course = &scene.CreateObject("Course").AddComponent<Course>();
        ui->m_Achievement->Init();
        ui->m_Course->Init();
    }

    // Starts with a stored unfinished round holding `columns` (row 0 first), without descent
    // unless given, and waits for the first shot.
    void StartWith(const Columns& columns, float downValue = 0) {
        testing_support::StoreColumns(store, columns);
        store.SetFloat("DOWNVALUE", downValue);
        Start();
        board->GameStartForWait();
    }

    // A board coin at (array, index), as the round's own coin and on screen.
    void PlaceCoin(int array, int index) {
        board->m_Round.coin = {.shown = true, .column = array, .row = index};
        screen.money->Show(array, index);
    }

    // Holds the board still, so descent values can be checked exactly.
    void StopDescent() { board->m_Round.speed = 0; }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            app_.RunFrame();
    }
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kStep + 0.5f)); }
    // Runs frames until `done` holds; false when it still does not after `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            app_.RunFrame();
        }
        return done();
    }
    // Runs the merge passes of a shot until the board waits for input again.
    bool Settle() {
        return RunUntil([this] { return board->State() == GameState::Handle; });
    }

    static engine::Vec2 ToScreen(engine::Vec2 canvas) { return {canvas.x + 320, canvas.y + 568}; }
    // A canvas point inside the input area under `column`.
    static engine::Vec2 ColumnPoint(int column) {
        return {BoardGeometry::kCellSize * static_cast<float>(column - 2), -400};
    }
    void Press(engine::Vec2 canvas) { input_.PointerDown(ToScreen(canvas)); }
    void Move(engine::Vec2 canvas) { input_.PointerMove(ToScreen(canvas)); }
    void Release(engine::Vec2 canvas) { input_.PointerUp(ToScreen(canvas)); }
    void Key(std::string name) { input_.KeyDown(std::move(name)); }
    // Presses under `column`, runs a frame, releases there and runs another.
    void Shoot(int column) {
        Press(ColumnPoint(column));
        RunFrames(1);
        Release(ColumnPoint(column));
        RunFrames(1);
    }
    // Shoots `value` into `column`: the waiting brick is given that value first.
    void ShootValue(int column, int value) {
        screen.next->Init(screen.next->Index(), value);
        Shoot(column);
    }

    Columns BoardColumns() const {
        Columns columns(BoardGeometry::kColumns);
        for (const auto& [array, column] : board->BricksDic()) {
            for (const Brick* brick : column)
                columns[static_cast<size_t>(array)].push_back(brick->m_Number);
        }
        return columns;
    }
    Brick* BrickAt(int array, int index) const {
        const auto& column = board->BricksDic().at(array);
        return static_cast<size_t>(index) < column.size() ? column[static_cast<size_t>(index)]
                                                          : nullptr;
    }

    // The number sprites of every skin are fake sprites named by their resource path.
    static std::vector<std::shared_ptr<SkinInfo>> Catalogue() {
        std::vector<std::shared_ptr<SkinInfo>> catalogue;
        for (SkinType type : {SkinType::NOTEBOOK, SkinType::DAY, SkinType::NEON}) {
            auto info = std::make_shared<SkinInfo>();
            info->m_Type = type;
            info->m_DefType = SkinType::DAY;
            for (int value = -1; value <= 65536; value = value < 2 ? 2 : value * 2) {
                auto sprite = std::make_shared<engine::Sprite>();
                sprite->resourcePath =
                    "UI/" + std::string(SkinTypeName(type)) + "/" + std::to_string(value);
                info->AddIcon(value, sprite);
            }
            catalogue.push_back(info);
        }
        return catalogue;
    }
    // The resource path of the brick's picture ("UI/NOTEBOOK/-1"), or empty.
    static std::string SpriteName(const Brick& brick) {
        const auto& sprite = brick.m_Image->sprite;
        return sprite != nullptr ? sprite->resourcePath : std::string();
    }

    // The text of a localization key in the device's language, as the packaged tables give it.
    static std::string Text(const char* key) { return Localization::instance()->GetLable(key, 0); }

    engine::MemoryStore store;
    engine::Assets assets{TUMBLORAX_SOURCE_ASSETS};
    engine::HeadlessDevice device;
    engine::RecordingAudio audio;
    BoardSettings settings;
    std::vector<std::string> errors;

    ConfigeManager* config = nullptr;
    GameUIManager* ui = nullptr;
    GameDataManager* data = nullptr;
    AudioManager* audioManager = nullptr;
    PlayScreen screen;
    GamePlayManager* board = nullptr;

  private:
    engine::HeadlessBackend backend_;
    engine::App app_{backend_, 1};
    testing_support::QueuedInput input_{backend_};
    testing_support::ErrorCollector errorCollector_{errors};
};
