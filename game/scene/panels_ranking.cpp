// The ranking panel with its list of rounds, the replay bar, and their bindings to the records.
#include <string>

#include "engine/app/context.h"
#include "engine/scene/clip_rect.h"
#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "engine/store/settings_store.h"
#include "game/flow/GameManager.h"
#include "game/localization/KoreanKeyText.h"
#include "game/localization/LocalizationLable.h"
#include "game/panels/ChallengeCopy.h"
#include "game/panels/DailyCalendarView.h"
#include "game/panels/GameOverPanel.h"
#include "game/panels/GameUIManager.h"
#include "game/panels/RankingPanel.h"
#include "game/panels/ReplayBar.h"
#include "game/panels/ReviewCoach.h"
#include "game/panels/RoundMarks.h"
#include "game/panels/StoreScroll.h"
#include "game/panels/WorldBoardView.h"
#include "game/records/RecordsManager.h"
#include "game/records/WorldQueue.h"
#include "game/scene/panel_builders.h"

namespace {

// Looks the manager up at each call, so it can be bound to a panel before the manager registers.
// Null means there is no manager yet.
const records::RecordBook* Book() {
    RecordsManager* records = RecordsManager::Instance();
    return records == nullptr ? nullptr : &records->Book();
}

// Returns false without a records manager, the same answer as a replay that could not be started.
bool Watch(int id) {
    RecordsManager* records = RecordsManager::Instance();
    return records != nullptr && records->Watch(id);
}

// Where the round that just ended placed (the book's last added round is that round), and the
// challenge it answered.
RoundStanding StandingOfLastRound() {
    RoundStanding standing;
    // The standing keeps its defaults for whatever is not known: no challenge leaves the
    // challenger's score alone, and no book leaves both placement marks alone.
    if (const auto challenge = GameManager::Instance()->ActiveChallenge()) {
        standing.challenge = true;
        standing.challengerScore = challenge->score;
    }
    if (const records::RecordBook* book = Book()) {
        // The placement describes the latest addition to the book, so this has to be read after
        // the ended round is added and before another one is.
        const records::Placement& placement = book->LastPlacement();
        standing.newBest = placement.newBest;
        standing.topPlace = placement.topPlace;
    }
    return standing;
}

// A value the world board's client keeps in the save; empty without one.
std::string WorldSetting(const char* key) {
    // Both a missing engine context and a context without a store end in an empty string, so
    // callers need only one check.
    const engine::SettingsStore* store = engine::HasCurrent() ? engine::Current().store : nullptr;
    return store == nullptr ? std::string() : store->GetString(key);
}

// Takes the whole round, where Watch takes an id.
bool WatchWorldRound(const records::RoundRecord& round) {
    RecordsManager* records = RecordsManager::Instance();
    return records != nullptr && records->WatchRound(round);
}

// A scrolling list: the viewport's scroll moves `content`, and rows scrolled past its edges
// are not drawn over the blocks around it.
StoreScroll* MakeScrollingList(engine::SceneObject* viewport, engine::SceneObject* content) {
    // A layout without the viewport gives a null scroll, which the callers store as it is.
    if (viewport == nullptr)
        return nullptr;
    StoreScroll& scroll = viewport->AddComponent<StoreScroll>();
    scroll.m_Content = content;
    // The clip area copies the size of the viewport's image once, here. A viewport without an
    // image gets no clip area, so its rows are not cut at the edges.
    if (const auto* image = viewport->GetComponent<engine::Image>())
        viewport->AddComponent<engine::ClipRect>().size = image->size;
    return &scroll;
}

// The World tab's nodes and its bindings to the save, the network and the replays.
void BindWorldBoard(RankingPanel& panel, const BuiltPanel& built) {
    const PanelNodes& nodes = built.nodes;
    engine::SceneObject* root = nodes.Get("World");
    // Without a World node no view is made and panel.m_World is not set here.
    if (root == nullptr)
        return;
    WorldBoardView& view = root->AddComponent<WorldBoardView>();
    // Node names are the base name plus an index from 0, such as Period0 and Period1, so the
    // layout has to number its nodes in the order the view expects its periods. The modes and
    // lists below follow the same pattern.
    for (int period = 0; period < records::kWorldPeriods; ++period)
        view.m_Periods[period] = nodes.Image("Period" + std::to_string(period));
    for (int mode = 0; mode < WorldBoardView::kModes; ++mode)
        view.m_Modes[mode] = nodes.Image("WorldMode" + std::to_string(mode));
    for (int list = 0; list < 2; ++list)
        view.m_Lists[list] = nodes.Image("WorldList" + std::to_string(list));
    view.m_ChoiceRows = {nodes.Get("WorldPeriods"), nodes.Get("WorldChoices")};
    view.m_RowTemplate = nodes.Get("WorldRowTemplate");
    view.m_RowRoot = nodes.Get("WorldRowRoot");
    view.m_Scroll = MakeScrollingList(nodes.Get("WorldViewport"), view.m_RowRoot);
    // These three are copied, not shared, so the panel must already have read its own row
    // settings; bound earlier, the world list would keep the panel's defaults.
    view.m_RowHeight = panel.m_RowHeight;
    view.m_FirstRowY = panel.m_FirstRowY;
    view.m_BottomPadding = panel.m_BottomPadding;
    view.m_Message = nodes.Get("WorldMessage");
    view.m_MessageText = nodes.Label("WorldMessageText");
    view.m_Retry = nodes.Get("WorldRetry");
    // Remembers the text's authored height as its place when the retry button is shown with it,
    // before anything moves the text.
    if (view.m_MessageText != nullptr)
        view.m_MessageWithRetryY = view.m_MessageText->Owner().LocalPosition().y;
    view.m_Me = nodes.Get("WorldMe");
    view.m_MeText = nodes.Label("WorldMeText");
    // The save is read each time the view asks, so a board or player stored after the scene was
    // built is picked up.
    view.m_Calls.board = [] { return WorldSetting(records::kWorldBoardKey); };
    view.m_Calls.player = [] { return WorldSetting(records::kWorldPlayerKey); };
    view.m_Calls.http = []() -> engine::HttpClient* {
        // The view gets a null client when there is no engine context.
        return engine::HasCurrent() ? engine::Current().http : nullptr;
    };
    view.m_Calls.watch = WatchWorldRound;
    view.m_Watching = [&panel] { panel.WatchingWorldRound(); };
    // The button actions reach the view through this pointer when clicked, so it is enough that it
    // is set after the buttons are made.
    panel.m_World = &view;
}

// The Daily tab's nodes and its bindings to the daily rounds' log.
void BindDailyCalendar(RankingPanel& panel, const BuiltPanel& built) {
    const PanelNodes& nodes = built.nodes;
    engine::SceneObject* root = nodes.Get("Daily");
    // As with the World tab, a layout without this node leaves the panel without a view.
    if (root == nullptr)
        return;
    DailyCalendarView& view = root->AddComponent<DailyCalendarView>();
    for (int mode = 0; mode < DailyCalendarView::kModes; ++mode)
        view.m_Modes[mode] = nodes.Image("DailyMode" + std::to_string(mode));
    view.m_Streak = nodes.Label("DailyStreakLine");
    view.m_Today = nodes.Label("DailyTodayLine");
    view.m_Month = nodes.Label("DailyMonth");
    // Runs over the size of the view's own array, with names from Weekday0 upward.
    for (size_t day = 0; day < view.m_Weekdays.size(); ++day)
        view.m_Weekdays[day] = nodes.Label("Weekday" + std::to_string(day));
    view.m_CellTemplate = nodes.Get("DayTemplate");
    view.m_Grid = nodes.Get("DailyGrid");
    // Hands out a pointer to the manager's own log, not a copy, so the calendar sees rounds added
    // later; null without a manager.
    view.m_Calls.log = []() -> const records::DailyLog* {
        RecordsManager* records = RecordsManager::Instance();
        return records == nullptr ? nullptr : &records->Daily();
    };
    view.m_Calls.today = []() -> int64_t {
        RecordsManager* records = RecordsManager::Instance();
        // Day 0 stands for no records manager.
        return records == nullptr ? 0 : records->Today();
    };
    panel.m_Daily = &view;
}

// Bound as a function and not as a pointer, so the replay bar and the coach get whatever playback
// the records hold at the moment they ask, or null.
records::ReplayPlayback* Playback() {
    RecordsManager* records = RecordsManager::Instance();
    return records == nullptr ? nullptr : records->Playback();
}

}  // namespace

void BuildRankingPanel(PanelBuild& build) {
    // MakePanel runs this lambda before it builds the nodes, when the panel exists but its World
    // and Daily views do not. The handlers therefore capture the panel and follow m_World and
    // m_Daily only at the click.
    auto made = MakePanel<RankingPanel>(build, "RankingPanel", [](RankingPanel& panel) {
        // Watch and WorldWatch are listed with empty handlers so that the buttons of the row
        // templates find a known action and the build logs no error for them.
        ButtonActions actions{
            {"Close", [] { GameUIManager::Instance()->CloseRankingPanel(nullptr, 0); }},
            {"Challenge", [&panel] { panel.OnClickChallenge(); }},
            // Bound to each row's own place when the panel makes its rows.
            {"Watch", [] {}},
            {"WorldWatch", [] {}},
            {"TabWorld", [&panel] { panel.ShowWorld(); }},
            {"TabDaily", [&panel] { panel.ShowDaily(); }},
            {"WorldRetry", [&panel] { panel.m_World->Load(); }},
        };
        // The index is captured by value, so each button keeps its own number after the loop ends:
        // Period1 calls ChoosePeriod(1). The loops below do the same.
        for (int period = 0; period < records::kWorldPeriods; ++period) {
            actions["Period" + std::to_string(period)] = [&panel, period] {
                panel.m_World->ChoosePeriod(period);
            };
        }
        for (int mode = 0; mode < WorldBoardView::kModes; ++mode)
            actions["WorldMode" + std::to_string(mode)] = [&panel, mode] {
                panel.m_World->ChooseMode(mode);
            };
        for (int mode = 0; mode < DailyCalendarView::kModes; ++mode)
            actions["DailyMode" + std::to_string(mode)] = [&panel, mode] {
                panel.m_Daily->ChooseMode(mode);
            };
        for (int list = 0; list < 2; ++list)
            actions["WorldList" + std::to_string(list)] = [&panel, list] {
                panel.m_World->ChooseList(list);
            };
        // Tab0 and up open the local modes by number, while the world and daily tabs have the
        // named actions TabWorld and TabDaily.
        for (int mode = 0; mode < RankingPanel::kModes; ++mode)
            actions["Tab" + std::to_string(mode)] = [&panel, mode] { panel.ShowMode(mode); };
        return actions;
    });
    RankingPanel& panel = *made.panel;
    const PanelNodes& nodes = made.built.nodes;
    // The bound is inclusive, so the daily tab's own image is collected too.
    for (int tab = 0; tab <= RankingPanel::kDailyTab; ++tab)
        panel.m_Tabs[tab] = nodes.Image("Tab" + std::to_string(tab));
    // The number sits inside the name: Stat0Value, Stat1Value and so on.
    for (int stat = 0; stat < RankingPanel::kStats; ++stat)
        panel.m_StatValues[stat] = nodes.Label("Stat" + std::to_string(stat) + "Value");
    panel.m_RowTemplate = nodes.Get("RowTemplate");
    // A row's "No replay" says why in its round's key, also in Korean.
    if (engine::SceneObject* noReplay = nodes.Get("NoReplay"))
        FollowKeyInKorean(*noReplay);
    panel.m_RowRoot = nodes.Get("RowRoot");
    panel.m_Empty = nodes.Get("Empty");
    panel.m_Stats = nodes.Get("Stats");
    panel.m_Challenge = nodes.Get("ChallengeBtn");
    panel.m_TipPlace = nodes.Get("TipPlace");
    panel.m_Local = nodes.Get("Viewport");
    // Scrolls the row root inside the local viewport; the World tab gets a separate scroll of its
    // own.
    panel.m_Scroll = MakeScrollingList(panel.m_Local, panel.m_RowRoot);
    // Each setting falls back to the value the panel already has. This must stay ahead of
    // BindWorldBoard, which copies the three results into the world view.
    if (const PanelLayoutRow* row = made.built.row) {
        panel.m_RowHeight = row->Setting("RowHeight", panel.m_RowHeight);
        panel.m_FirstRowY = row->Setting("FirstRowY", panel.m_FirstRowY);
        panel.m_BottomPadding = row->Setting("BottomPadding", panel.m_BottomPadding);
    }
    BindWorldBoard(panel, made.built);
    BindDailyCalendar(panel, made.built);
    panel.m_Calls.book = Book;
    panel.m_Calls.watch = Watch;
    panel.m_Calls.challenge = CopyChallenge;
    build.manager.m_Ranking = &panel;
}

void BindRoundMarks(GameUIManager& manager) {
    // Needs the game-over panel and its marks to be built already; otherwise nothing is bound. The
    // function itself is stored, not its result, so the standing is worked out when the marks ask
    // for it.
    if (manager.m_GameOver != nullptr && manager.m_GameOver->m_Marks != nullptr)
        manager.m_GameOver->m_Marks->m_Standing = StandingOfLastRound;
}

void BuildReviewCoach(PanelBuild& build) {
    // Unlike a MakePanel panel, this root is left active and gets no transition entries; the coach
    // wakes with the canvas.
    engine::SceneObject& root = build.canvas.CreateChild("ReviewCoach");
    // Added before the nodes are built because the button handlers capture it.
    ReviewCoach& coach = root.AddComponent<ReviewCoach>();
    const BuiltPanel built = BuildPanelContent(
        root, build.layout, "ReviewCoach", build.context,
        {{"GoOn", [&coach] { coach.GoOn(); }}, {"Review", [&coach] { coach.Ask(); }}});
    coach.m_Playback = Playback;
    coach.m_Strip = built.nodes.Get("Strip");
    coach.m_Track = built.nodes.Get("StripTrack");
    coach.m_Fill = built.nodes.Image("StripFill");
    coach.m_GoOn = built.nodes.Get("GoOn");
    coach.m_Ask = built.nodes.Get("ReviewBtn");
    if (engine::SceneObject* text = built.nodes.Get("StripText")) {
        coach.m_Text = text->GetComponent<LocalizationLable>();
        FollowKeyInKorean(*text);
    }
    // Without a row or a TrackWidth setting the coach keeps its own default width.
    if (built.row != nullptr)
        coach.m_TrackWidth = built.row->Setting("TrackWidth", coach.m_TrackWidth);
}

void BuildReplayBar(PanelBuild& build, engine::SceneObject& playContent) {
    engine::SceneObject& root = build.canvas.CreateChild("ReplayBar");
    ReplayBar& bar = root.AddComponent<ReplayBar>();
    // Leave and Close are two action names for the same step, so different buttons can both end
    // the replay.
    ButtonActions actions{{"Leave", [&bar] { bar.Leave(); }},
                          {"Close", [&bar] { bar.Leave(); }},
                          {"Again", [&bar] { bar.WatchAgain(); }}};
    // Speed0 and up choose a speed by its index, and the same names are looked up below as the
    // images of the buttons.
    for (size_t speed = 0; speed < ReplayBar::kSpeedCount; ++speed)
        actions["Speed" + std::to_string(speed)] = [&bar, speed] { bar.ChooseSpeed(speed); };
    const BuiltPanel built =
        BuildPanelContent(root, build.layout, "ReplayBar", build.context, actions);
    bar.m_Bar = built.nodes.Get("Bar");
    bar.m_Fill = built.nodes.Image("Fill");
    for (size_t speed = 0; speed < ReplayBar::kSpeedCount; ++speed)
        bar.m_Speeds[speed] = built.nodes.Image("Speed" + std::to_string(speed));
    if (built.row != nullptr)
        bar.m_TrackWidth = built.row->Setting("TrackWidth", bar.m_TrackWidth);
    // The pause button belongs to the play screen and not to this bar, so it is searched for under
    // the play content, which must already hold its HUD.
    bar.m_Pause = playContent.FindDescendant("PauseBtn");
    bar.m_End = built.nodes.Get("End");
    bar.m_EndScore = built.nodes.Label("EndScore");
    bar.m_Playback = Playback;
    // Does nothing when there is no records manager.
    bar.m_WatchAgain = [] {
        if (RecordsManager* records = RecordsManager::Instance())
            records->WatchAgain();
    };
}
