#pragma once

#include <array>
#include <functional>
#include <vector>

#include "game/panels/GameShow.h"

namespace engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine
namespace records {
class RecordBook;
struct RoundRecord;
}  // namespace records
class DailyCalendarView;
class StoreScroll;
class WorldBoardView;

// What the ranking panel reads and starts; bound by the composition root to the records.
struct RankingCalls {
    // The record book, or null while there is none.
    std::function<const records::RecordBook*()> book;
    // Starts watching the round `id`; false when it cannot be played.
    std::function<bool(int id)> watch;
    // Hands the player a challenge to the round, to send to a friend (see CopyChallenge);
    // without it the panel offers no challenge.
    std::function<void(const records::RoundRecord&)> challenge;
};

// The ranking: a tab per mode (normal, hard, levels), the mode's statistics, its top 10 with a
// Watch button each in a scrolling list, and a "Challenge a friend" button for its best round.
// A mode without rounds says so in place of the list. Filled from the records manager's book.
// Two more tabs follow the modes': Daily, the streak and month of the daily rounds
// (DailyCalendarView), and World, the world boards (WorldBoardView).
class RankingPanel : public engine::Copyable<RankingPanel, GameShow> {
  public:
    static constexpr int kModes = 3;
    static constexpr int kLevelsMode = 2;

    RankingCalls m_Calls;
    // The values of the statistics block, in order: rounds, average, median, largest brick,
    // merges, time played.
    static constexpr int kStats = 6;

    // The World and Daily tabs' places among m_Tabs, after the modes'. On the screen Daily
    // comes before World.
    static constexpr int kWorldTab = kModes;
    static constexpr int kDailyTab = kModes + 1;

    // The tab buttons' images, by mode, then World's and Daily's; the chosen one takes the wide
    // button picture. The levels tab shows only once the book holds a round of that mode
    // (nothing on home starts it); the tabs shown are centred and share the row's width, each
    // at most m_TabSpacing apart.
    std::array<engine::Image*, kModes + 2> m_Tabs{};
    float m_TabSpacing = 200;
    float m_RowWidth = 620;
    std::array<engine::TextLabel*, kStats> m_StatValues{};
    // A list row, copied once per place of the top 10 under m_RowRoot.
    engine::SceneObject* m_RowTemplate = nullptr;
    engine::SceneObject* m_RowRoot = nullptr;
    // The rows' spacing and the first row's y in m_RowRoot.
    float m_RowHeight = 96;
    float m_FirstRowY = 0;
    float m_BottomPadding = 0;
    StoreScroll* m_Scroll = nullptr;
    // Shown, on a card of its own, when the mode has no rounds; the statistics then hide.
    engine::SceneObject* m_Empty = nullptr;
    engine::SceneObject* m_Stats = nullptr;
    engine::SceneObject* m_Challenge = nullptr;
    // Where tips show over this panel: clear of its controls.
    engine::SceneObject* m_TipPlace = nullptr;
    // The local list's viewport, hidden on the World and Daily tabs, and their contents.
    engine::SceneObject* m_Local = nullptr;
    WorldBoardView* m_World = nullptr;
    DailyCalendarView* m_Daily = nullptr;

    // The mode whose tab is chosen (the last one, while the World or Daily tab is).
    int Mode() const { return m_Mode; }
    bool WorldChosen() const { return m_Tab == kWorldTab; }
    bool DailyChosen() const { return m_Tab == kDailyTab; }

    void Init() override;
    // Opens on the tab of the mode last played, scrolled to the top.
    void Open(std::function<void()> callBack, float dealy) override;
    void Refresh() override;
    // On a desktop, Escape closes the panel once it is in.
    void Update(float deltaTime) override;

    void ShowMode(int mode);
    // Chooses the World tab and asks its board for the list.
    void ShowWorld();
    // Chooses the Daily tab, on the mode last chosen.
    void ShowDaily();
    // A world round's replay started from the World tab: the ranking closes now and opens on
    // that tab again when the replay is left.
    void WatchingWorldRound();
    // Starts the replay of the list's `row`-th round; the panel closes when it starts.
    void OnClickWatch(size_t row);
    // Copies a challenge to the mode's best round and confirms it with a tip.
    void OnClickChallenge();

  private:
    struct Row {
        engine::SceneObject* object = nullptr;
        engine::TextLabel* place = nullptr;
        engine::TextLabel* score = nullptr;
        engine::TextLabel* details = nullptr;
        engine::Image* brick = nullptr;
        engine::SceneObject* watch = nullptr;
        // Says so in the Watch button's place for a round that cannot be replayed.
        engine::SceneObject* noReplay = nullptr;
        int id = 0;
    };

    void AddRows();
    void ShowStats(const records::RecordBook* book);
    void ShowTabs(const records::RecordBook* book);
    void ShowRow(Row& row, int place, const records::RoundRecord& record);

    void ShowLocal(bool shown);

    std::vector<Row> m_Rows;
    int m_Mode = 0;
    // The chosen tab: a mode's, kWorldTab or kDailyTab.
    int m_Tab = 0;
    bool m_ReopenOnWorld = false;
};
