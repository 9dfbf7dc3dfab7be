/*
 * Builds the game's object tree and connects its parts. BuildGameScene puts the managers on one
 * main object, builds the backdrop, play screen, feedback and panels, and then hands the finished
 * pieces to the binding functions. BindSeams fills in the callbacks through which the board
 * reaches the flow, panels, ads and stored data. StartManagers comes afterwards, because it works
 * on the main object that the build has stored.
 */
#include "game/scene/game_scene.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSettings.h"
#include "game/board/GamePlayManager.h"
#include "game/core/read_json.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/BoardFeedback.h"
#include "game/flow/ComfortChoices.h"
#include "game/flow/GameManager.h"
#include "game/levels/GameLevelManger.h"
#include "game/panels/GameUIManager.h"
#include "game/panels/HintButton.h"
#include "game/panels/ReviewCoach.h"
#include "game/panels/SaveNotice.h"
#include "game/progress/GameDataManager.h"
#include "game/records/RecordsManager.h"
#include "game/scene/hint_seams.h"
#include "game/scene/panel_layout.h"
#include "game/scene/panels_scene.h"
#include "game/scene/records_seams.h"
#include "game/skins/ConfigeManager.h"

namespace {

// The clips of the board's sounds, from the packaged table "Sounds".
struct SoundSettings {
    std::vector<std::string> Combine;
    std::string Hit;
    std::string Money;
    // The strings are the table's keys, so they have to match the packaged table even if a field
    // is renamed.
    template <class V>
    void Visit(V& v) {
        v("Combine", Combine);
        v("Hit", Hit);
        v("Money", Money);
    }
};

// Without the table the audio manager keeps its clip names as they were and prepares nothing, and
// the scene is still built.
void ConfigureSounds(AudioManager& audio) {
    auto table = ReadJson::GetT<SoundSettings>("Sounds");
    if (table == nullptr) {
        engine::log::Error("Sounds: the table is missing or broken; the game plays no sound");
        return;
    }
    audio.m_Combine = table->Combine;
    audio.m_Hit = table->Hit;
    audio.m_Money = table->Money;
    // Comes last, once all the clip names are in place.
    audio.PrepareClips();
}

}  // namespace

// The callbacks hold references to the managers, not copies, so the managers must live as long as
// anything can still call through them.
void BindSeams(GameManager& flow, GameUIManager& ui, GameDataManager& data, ConfigeManager& skins,
               AdManager& ads, GamePlayManager& board) {
    board.m_OnShotResolved = [&flow](const ShotResolution& shot) { flow.ShotResolved(shot); };
    board.m_OnRoundEnded = [&data](const RoundResult& result) { data.TakeRoundResult(result); };
    BoardCalls& calls = board.m_Calls;
    calls.gameOver = [&flow] { flow.GameOver(); };
    calls.openContinuePanel = [&flow] { flow.OpenContinuePanel(); };
    calls.showCourse = [&ui] { ui.ShowCourse(); };
    calls.stopCourse = [&flow] { flow.StopCourse(); };
    calls.completeCourse = [&flow] { flow.CompleteCourse(); };
    calls.pause = [&flow] { flow.GamePause(); };
    // The text is set before the panel opens, and `closed` is moved on to the panel, so this
    // callback keeps no copy of it.
    calls.showNotice = [&ui](const std::string& text, std::function<void()> closed) {
        ui.SetAchievementText(text);
        ui.OpenAchievementPanel(std::move(closed), 0);
    };
    // With ads off the continue is offered without a video.
    calls.continueAvailable = [&data, &ads] { return !data.AD() || ads.IsRewardLoaded(); };
    // The setup and the stored round are fetched when the board asks, so it gets them as they are
    // at that moment and not as they were at binding.
    calls.roundSetup = [&data] { return data.BoardRoundSetup(); };
    calls.storedRound = [&data] { return data.SavedBoardRound(); };
    calls.coinTaken = [&data] { data.CollectMoney(); };
    calls.bigValueMade = [&data](int value) { data.CountBigValue(value); };
    data.m_OnCoinsDoubled = [&ui](int coins) { ui.ShowGameOverMoneyAnim(true, coins); };
    ui.SetActions(&flow);
    skins.m_SkinInUse = [&data] { return data.UseSkinType(); };
}

GameScene BuildGameScene(engine::Scene& scene) {
    GameScene game;
    // The struct holds pointers to objects of the scene, so it is of use only while the scene
    // keeps them.
    game.main = &scene.CreateObject("Main");
    engine::SceneObject& main = *game.main;
    GameManager& flow = main.AddComponent<GameManager>();
    ConfigeManager& skins = main.AddComponent<ConfigeManager>();
    GameDataManager& data = main.AddComponent<GameDataManager>();
    main.AddComponent<GameLevelManger>();
    GameUIManager& ui = main.AddComponent<GameUIManager>();
    ConfigureSounds(main.AddComponent<AudioManager>());
    AdManager& ads = main.AddComponent<AdManager>();
    ads.Configure(LoadAdSettings());

    // Loaded once and shared: the play screen, the next-value table and the records all work from
    // the same settings.
    const BoardSettings settings = LoadBoardSettings();
    const PanelLayout layout = LoadPanelLayout();
    BuildBackdrop(scene, layout);
    game.play = BuildPlayScreen(scene, settings);
    // Shake, pop-ups and bursts sit on the objects whose space their positions use.
    BuildBoardFeedback(*game.play.content, *game.play.contentRoot->Parent(),
                       *game.play.contentRoot);
    ApplyNextValueTable(data, settings);
    // The panels come after the play screen because they take its content object and its colour
    // slots.
    game.panels =
        BuildPanels(scene, layout, ui, *game.play.content, PlayScreenColorSlots(game.play));
    // Needs the board, which exists only once the play screen is built.
    BindSeams(flow, ui, data, skins, ads, *game.play.board);
    BuildKeyboardFocus(*game.panels.canvas, ui, *game.play.board);
    // Over the middle of the board, which is empty when a round starts.
    AddSaveNotice(*game.play.root, {0, -40, 0}, [&board = *game.play.board] {
        // True while a round is under way, including any state between the start and the game
        // over.
        return board.State() != GameState::None && board.State() != GameState::GameOver;
    });
    // Added after the play screen, since its binding needs the board, and before the hint, whose
    // binding takes the records manager.
    RecordsManager& records = main.AddComponent<RecordsManager>();
    BindRecords(records, flow, data, *game.play.board, settings);
    // A play screen without this object simply goes without the hint. Where the object exists it
    // must carry a HintButton, because the component is used without a check.
    if (engine::SceneObject* hud = game.play.content->FindDescendant("PlayHud"))
        BindHint(*hud->GetComponent<HintButton>(), *game.play.hint, records, *game.play.board);
    // The coach is optional in the same way. It lives among the panels but points at the board and
    // the two review objects of the play screen, so it is connected only when both sides are
    // built.
    if (engine::SceneObject* coachObject = game.panels.canvas->FindDescendant("ReviewCoach")) {
        ReviewCoach& coach = *coachObject->GetComponent<ReviewCoach>();
        coach.m_Board = game.play.board;
        coach.m_Played = game.play.reviewPlayed;
        coach.m_Better = game.play.reviewBetter;
    }
    return game;
}

// Call it with the result of BuildGameScene, so that the callbacks are already bound when Init
// runs. The stored language is applied after Init.
void StartManagers(GameScene& game) {
    game.main->GetComponent<GameManager>()->Init();
    comfort_choices::ApplyStoredLanguage();
}
