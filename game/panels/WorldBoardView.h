#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/records/WorldBoardReading.h"

namespace engine {
class HttpClient;
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine
class SkinTextColor;
class StoreScroll;

// What the World tab reads and starts; bound by the composition root.
struct WorldCalls {
    // The board's address; empty when none is set up.
    std::function<std::string()> board;
    // The player's id on the board; empty before their first round was sent.
    std::function<std::string()> player;
    // The run's network; null when it has none.
    std::function<engine::HttpClient*()> http;
    // Starts watching a round fetched from the board; false when it cannot be played.
    std::function<bool(const records::RoundRecord&)> watch;
};

// The ranking's World tab: a world board of a mode (normal or hard) and a period (today, this
// week, all time), as its top 100 or as the rows around the player's own place, with Watch on
// every row, which fetches that round from the board and plays it as a local replay plays.
// Every request runs on the run's network and its answer arrives on a later frame: until then
// the tab says it is loading. With no board set up, no network, no answer or an answer it
// cannot read, it says so in place of the list, with a button to try again where that can help.
class WorldBoardView : public engine::Copyable<WorldBoardView, engine::Behaviour> {
  public:
    enum class Status { NoBoard, Loading, Shown, Unreachable, Unreadable };
    enum class List { Top, Around };
    static constexpr int kTopRows = 100;
    // Rows above and below the player's own on the around-me list.
    static constexpr int kAroundRows = 5;
    static constexpr int kModes = 2;

    WorldCalls m_Calls;
    // How long a request may take before the board counts as out of reach.
    int m_RequestMilliseconds = 8000;
    // The choice buttons, each a row of which one is chosen.
    std::array<engine::Image*, records::kWorldPeriods> m_Periods{};
    std::array<engine::Image*, kModes> m_Modes{};
    std::array<engine::Image*, 2> m_Lists{};
    // The rows of those buttons, hidden while no board is set up (they would choose nothing).
    std::array<engine::SceneObject*, 2> m_ChoiceRows{};
    // A list row, copied as often as the longest list needs under m_RowRoot.
    engine::SceneObject* m_RowTemplate = nullptr;
    engine::SceneObject* m_RowRoot = nullptr;
    float m_RowHeight = 96;
    float m_FirstRowY = 0;
    float m_BottomPadding = 0;
    StoreScroll* m_Scroll = nullptr;
    // Says why there is no list (or that it loads), in the list's place; Retry asks again.
    engine::SceneObject* m_Message = nullptr;
    engine::TextLabel* m_MessageText = nullptr;
    engine::SceneObject* m_Retry = nullptr;
    // The message's place on its card with Retry under it; without Retry it is centred.
    float m_MessageWithRetryY = 0;
    // The player's own place on the board, under the list.
    engine::SceneObject* m_Me = nullptr;
    engine::TextLabel* m_MeText = nullptr;
    // Runs when a Watch started its replay (the ranking then closes).
    std::function<void()> m_Watching;

    // Asks the board for the chosen list; the answer shows when it comes.
    void Load();
    void ChoosePeriod(int period);
    void ChooseMode(int mode);
    void ChooseList(int list);
    void OnClickWatch(size_t row);

    Status State() const { return m_Status; }
    records::WorldPeriod Period() const { return m_Period; }
    int Mode() const { return m_Mode; }
    List ShownList() const { return m_List; }
    // The rows shown, top first.
    const std::vector<records::WorldRow>& Rows() const { return m_Shown; }
    // The row is the player's own.
    bool IsPlayers(const records::WorldRow& row) const {
        return !m_Player.empty() && row.player == m_Player;
    }
    // The player's place on the chosen board, when the board knows it.
    std::optional<int> PlayerRank() const { return m_PlayerRank; }

    void Update(float deltaTime) override;

  private:
    struct Row {
        engine::SceneObject* object = nullptr;
        engine::Image* card = nullptr;
        engine::TextLabel* place = nullptr;
        engine::TextLabel* score = nullptr;
        engine::TextLabel* name = nullptr;
        engine::SceneObject* watch = nullptr;
        // The texts on the card and on its Watch button, with the colour fields they were made
        // with: the player's own row shows chosen, its Watch button then not.
        std::vector<SkinTextColor*> cardTexts;
        std::vector<std::string> cardFields;
        std::vector<SkinTextColor*> watchTexts;
        std::vector<std::string> watchFields;
    };
    // The answers of one load: a newer load makes an older one's answers stale.
    struct Pending {
        std::optional<records::WorldRows> rows;
        std::optional<records::WorldRows> me;
        bool rowsDone = false;
        bool meDone = false;
        bool unreachable = false;
        bool unreadable = false;
    };

    void Ask(const std::string& url, bool forRows);
    void Answered(int load, bool forRows, int status, const std::string& body);
    void Settle();
    void ShowChoices();
    void ShowRows();
    void ShowMessage(const char* key, bool retry);
    void ShowMe();
    Row& RowAt(size_t index);

    Status m_Status = Status::NoBoard;
    records::WorldPeriod m_Period = records::WorldPeriod::Daily;
    int m_Mode = 0;
    List m_List = List::Top;
    std::vector<records::WorldRow> m_Shown;
    std::optional<int> m_PlayerRank;
    std::string m_Player;
    std::vector<Row> m_Rows;
    int m_Load = 0;
    Pending m_Pending;
    // A round being fetched to watch; no other Watch starts meanwhile.
    bool m_Fetching = false;
    float m_LoadingTime = 0;
    // Answers that arrive after the view is gone find this expired.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};
