/*
 * Writes the state of the game, the World tab and the settings store as JSON text put together by
 * hand. Each function gathers its values and appends them in an order fixed by the code, so two
 * dumps of the same state match as plain text. Floats go through Number and store strings through
 * Quoted to keep them in one form. Changing a key or its place changes the text that callers
 * compare.
 */
#include "app/state_dump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/store/settings_store.h"

#include "game/board/Brick.h"
#include "game/board/GamePlayManager.h"
#include "game/board/MoneyManager.h"
#include "game/board/Next.h"
#include "game/flow/FlowScreen.h"
#include "game/panels/GameShow.h"
#include "game/panels/WorldBoardView.h"
#include "game/progress/GameDataManager.h"
#include "game/scene/game_scene.h"

namespace tumblorax {
namespace {

// Floats with a fixed number of decimals, so dumps compare as text across runs.
std::string Number(float value) {
    char text[32];
    // JSON has no form for infinity or NaN, so both are written as 0.000; 1.5 becomes 1.500.
    std::snprintf(text, sizeof text, "%.3f", std::isfinite(value) ? value : 0.0f);
    return text;
}

// `text` as a JSON string.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // A quote or backslash in the text would otherwise end the string early or start an
        // escape: a"b is written as a\"b.
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The names of the panels that are open, in scene order, as a JSON list.
std::string OpenPanels(const GameScene& game) {
    std::string out = "[";
    for (const GameShow* panel : game.main->GetScene().FindComponents<GameShow>(true)) {
        if (!panel->UIState())
            continue;
        // Closed panels are skipped, so the loop position cannot tell whether a comma is due.
        // Anything longer than the opening bracket means that a name has been written already.
        out += (out.size() > 1 ? ",\"" : "\"") + panel->Owner().Name() + "\"";
    }
    return out + "]";
}

}  // namespace

// The board, its m_Next, the money manager and `main` are dereferenced without a test, so the
// scene must be fully set up before this is called.
std::string DumpState(const GameScene& game) {
    GamePlayManager& board = *game.play.board;
    const GameDataManager& data = *GameDataManager::Instance();
    const MoneyManager& coin = *game.play.money;
    using std::to_string;
    std::string out = "{\"state\":\"" + std::string(GameStateName(board.State())) +
                      "\",\"score\":" + to_string(board.Score()) +
                      ",\"maxScore\":" + to_string(data.MaxScore()) +
                      ",\"downValue\":" + Number(board.DownValue()) + ",\"columns\":[";
    // All five columns are written even when empty, so the position in the list is the column
    // number. Bricks 4 and 8 in column 2 alone give [[],[],[4,8],[],[]].
    for (int column = 0; column < 5; ++column) {
        out += column ? ",[" : "[";
        // find adds nothing to the dictionary, so a column without an entry stays without one
        // after the dump.
        auto it = board.BricksDic().find(column);
        if (it != board.BricksDic().end()) {
            for (size_t row = 0; row < it->second.size(); ++row)
                out += (row ? "," : "") + to_string(it->second[row]->m_Number);
        }
        out += "]";
    }
    // isOpenAchieve goes through to_string and so appears as a number, unlike "shown", which is
    // written as true or false.
    out +=
        "],\"next\":{\"index\":" + to_string(board.m_Next->Index()) +
        ",\"value\":" + to_string(board.m_Next->Value()) +
        "},\"money\":" + to_string(data.Money()) + ",\"getMoney\":" + to_string(board.GetMoney()) +
        ",\"coin\":{\"shown\":" + (coin.State() ? "true" : "false") +
        ",\"array\":" + to_string(coin.Array()) + ",\"index\":" + to_string(coin.Index()) +
        "},\"mode\":" + to_string(data.GameMode()) + ",\"downSpeed\":" + Number(data.DownSpeed()) +
        ",\"isOpenAchieve\":" + to_string(data.IsOpenAchieve()) + ",\"screen\":\"" +
        std::string(FlowScreenName(CurrentScreen())) + "\",\"panels\":" + OpenPanels(game) + "}";
    return out;
}

std::string DumpWorldTab(const GameScene& game) {
    const auto views = game.main->GetScene().FindComponents<WorldBoardView>(true);
    // Without a view the object has no keys at all, so a reader must not count on "status" being
    // there.
    if (views.empty())
        return "{}";
    const WorldBoardView& view = *views.front();
    using Status = WorldBoardView::Status;
    const char* status = "shown";
    // There is no default case, so a compiler can warn when a status is added without a name here;
    // until it gets one, it would print as "shown".
    switch (view.State()) {
        case Status::NoBoard:
            status = "noBoard";
            break;
        case Status::Loading:
            status = "loading";
            break;
        case Status::Unreachable:
            status = "unreachable";
            break;
        case Status::Unreadable:
            status = "unreadable";
            break;
        case Status::Shown:
            break;
    }
    // Indexed by the numeric value of Period(), so the order must follow that enum, and a new
    // period needs an entry here.
    static constexpr const char* kPeriods[] = {"daily", "weekly", "all"};
    std::string out =
        std::string("{\"visible\":") + (view.Owner().ActiveInHierarchy() ? "true" : "false") +
        ",\"status\":\"" + status + "\",\"mode\":" + std::to_string(view.Mode()) +
        ",\"period\":\"" + kPeriods[static_cast<int>(view.Period())] + "\",\"list\":\"" +
        (view.ShownList() == WorldBoardView::List::Top ? "top" : "around") +
        "\",\"playerRank\":" + (view.PlayerRank() ? std::to_string(*view.PlayerRank()) : "null") +
        ",\"rows\":[";
    const auto& rows = view.Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        // The std::string in the middle is needed: the pieces around it are plain character
        // pointers, which cannot be joined with +.
        out += (i ? ",{" : "{") + std::string("\"rank\":") + std::to_string(rows[i].rank) +
               ",\"score\":" + std::to_string(rows[i].score) +
               ",\"mine\":" + (view.IsPlayers(rows[i]) ? "true" : "false") + "}";
    }
    return out + "]}";
}

std::string DumpStore(const engine::SettingsStore& store) {
    std::vector<engine::StoreEntry> entries = store.Entries();
    // Sorts the local vector by key, so the text does not depend on the order in which the store
    // lists its entries.
    std::sort(
        entries.begin(), entries.end(),
        [](const engine::StoreEntry& a, const engine::StoreEntry& b) { return a.key < b.key; });
    std::string out = "{\"store\":{";
    for (size_t i = 0; i < entries.size(); ++i) {
        const engine::StoreEntry& entry = entries[i];
        out += (i ? "," : "") + Quoted(entry.key) + ":";
        // Values of other types are inserted as their stored text, so that text has to be valid
        // JSON already. A stored 3 is written as 3 when it is a number and as "3" when it is a
        // string.
        out += entry.type == engine::ValueType::String ? Quoted(entry.value) : entry.value;
    }
    return out + "}}";
}

}  // namespace tumblorax
