/*
 * Fetches a world board over HTTP and shows it as a list of rows, or a message in its place. A
 * choice leads to Load, which sends one or two requests through Ask; Answered files each answer
 * under m_Pending, and Settle decides the status once both halves are done and redraws the view.
 * Settle also runs at the end of Load, so the loading state or an early failure shows at once.
 * Every request carries the m_Load number it was sent under, and answers with an older number are
 * dropped. Watching a round is a separate request, held to one at a time by m_Fetching.
 */
#include "game/panels/WorldBoardView.h"

#include "engine/base/log.h"
#include "engine/input/button.h"
#include "engine/net/http_client.h"
#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/localization/LocalText.h"
#include "game/panels/ChoiceLook.h"
#include "game/panels/GameUIManager.h"
#include "game/panels/ListRows.h"
#include "game/panels/StoreScroll.h"
#include "game/panels/TextWrap.h"
#include "game/skins/SkinTextColor.h"

namespace {

// The dots after "Loading" come one by one, so a slow board still looks alive.
constexpr float kDotSeconds = 0.4f;

void SetLabelText(engine::TextLabel* label, const std::string& text) {
    if (label != nullptr)
        label->text = text;
}

std::string Wrapped(const engine::TextLabel* label, const std::string& text) {
    return label == nullptr ? text : WrapToWidth(text, label->fontSize, label->width);
}

}  // namespace

// The range is checked before the cast because m_Period later serves as an index into m_Periods.
// Choosing the period already chosen is not filtered out: it loads the board again.
void WorldBoardView::ChoosePeriod(int period) {
    if (period < 0 || period >= records::kWorldPeriods)
        return;
    m_Period = static_cast<records::WorldPeriod>(period);
    Load();
}

void WorldBoardView::ChooseMode(int mode) {
    if (mode < 0 || mode >= kModes)
        return;
    m_Mode = mode;
    Load();
}

// 0 is Top and 1 is Around, the order of the List enum and of the buttons in m_Lists.
void WorldBoardView::ChooseList(int list) {
    if (list != 0 && list != 1)
        return;
    m_List = static_cast<List>(list);
    Load();
}

// Starts over from nothing. Raising m_Load makes the answers still under way stale, the one for a
// round to watch included, so m_Fetching can be cleared here without waiting for it. The choices
// are redrawn before the early returns, so the pressed button shows as chosen even when no request
// can be sent.
void WorldBoardView::Load() {
    ++m_Load;
    m_Pending = Pending{};
    m_Fetching = false;
    m_Shown.clear();
    m_PlayerRank.reset();
    ShowChoices();
    const std::string board = m_Calls.board ? m_Calls.board() : std::string();
    engine::HttpClient* http = m_Calls.http ? m_Calls.http() : nullptr;
    if (board.empty()) {
        m_Status = Status::NoBoard;
        return Settle();
    }
    if (http == nullptr) {
        m_Status = Status::Unreachable;
        return Settle();
    }
    // Settle closes a load only while the status is Loading, so this has to be set before any
    // answer is handled.
    m_Status = Status::Loading;
    m_LoadingTime = 0;
    m_Player = m_Calls.player ? m_Calls.player() : std::string();
    // The around-me answer carries the player's place, so the top list asks for it too (with
    // no rows around it); a player without an id has no place to ask for.
    const std::string around = records::AroundUrl(board, m_Mode, m_Period, m_Player,
                                                  m_List == List::Around ? kAroundRows : 0);
    // Settle waits for both done flags, so a half that is not asked for must be marked done here,
    // or the view would stay at loading.
    if (m_List == List::Top) {
        Ask(records::TopUrl(board, m_Mode, m_Period, kTopRows), true);
        if (around.empty())
            m_Pending.meDone = true;
        else
            Ask(around, false);
    } else {
        // One answer brings both the rows and the player's place here, so there is no second
        // request. Without a URL both halves are done and the Settle below ends the load at once,
        // for a player without an id as an empty list.
        m_Pending.meDone = true;
        if (around.empty())
            m_Pending.rowsDone = true;
        else
            Ask(around, true);
    }
    Settle();
}

void WorldBoardView::Ask(const std::string& url, bool forRows) {
    engine::HttpRequest request;
    request.url = url;
    request.timeoutMilliseconds = m_RequestMilliseconds;
    const int load = m_Load;
    std::weak_ptr<int> alive = m_Alive;
    m_Calls.http()->Send(std::move(request),
                         [this, alive, load, forRows](const engine::HttpResponse& response) {
                             // This check comes before any use of `this`: once the pointer has
                             // expired, the view that `this` points to is gone.
                             if (alive.expired())
                                 return;
                             Answered(load, forRows, response.status, response.body);
                         });
}

void WorldBoardView::Answered(int load, bool forRows, int status, const std::string& body) {
    // After two quick choices the answer sent under load 4 finds m_Load at 5 and is dropped before
    // it can touch the newer load's m_Pending.
    if (load != m_Load)
        return;
    Pending& p = m_Pending;
    (forRows ? p.rowsDone : p.meDone) = true;
    // Status 0 is taken as no answer at all. Any other status than 200, or a body that
    // ReadWorldRows cannot read, leaves this half without rows and is logged with the first 120
    // bytes of the body.
    if (status == 0) {
        p.unreachable = true;
    } else {
        auto rows = status == 200 ? records::ReadWorldRows(body) : std::nullopt;
        if (!rows) {
            engine::log::Warn("world board: an answer of HTTP " + std::to_string(status) +
                              " could not be read: " + body.substr(0, 120));
            p.unreadable = true;
        }
        (forRows ? p.rows : p.me) = std::move(rows);
    }
    Settle();
}

// Shows what the answers so far allow: the list once both answers came (or why not).
void WorldBoardView::Settle() {
    Pending& p = m_Pending;
    // The status is decided once per load; when it has left Loading, a further call only redraws.
    if (m_Status == Status::Loading && p.rowsDone && p.meDone) {
        // The around-me list of a player without an id is just empty: they have no place.
        const bool noPlace = m_List == List::Around && m_Player.empty();
        // Only the rows decide whether the load failed. On the top list a failed request for the
        // player's place still lets the list show, just without a rank.
        if (!p.rows && !noPlace) {
            m_Status = p.unreachable ? Status::Unreachable : Status::Unreadable;
        } else {
            m_Status = Status::Shown;
            if (p.rows)
                m_Shown = p.rows->rows;
            const std::optional<records::WorldRows>& me = m_List == List::Top ? p.me : p.rows;
            if (me)
                m_PlayerRank = me->playerRank;
        }
    }
    for (engine::SceneObject* choices : m_ChoiceRows) {
        if (choices != nullptr)
            choices->SetActive(m_Status != Status::NoBoard);
    }
    // These run in every state, not only for a finished list: m_Shown is empty until the status is
    // Shown, so ShowRows then hides the rows of the previous list and ShowMe hides the player's
    // place.
    ShowRows();
    ShowMe();
    switch (m_Status) {
        case Status::NoBoard:
            return ShowMessage("WORLDNOBOARD", false);
        case Status::Loading:
            return ShowMessage("WORLDLOADING", false);
        case Status::Unreachable:
            return ShowMessage("WORLDUNREACHABLE", true);
        case Status::Unreadable:
            return ShowMessage("WORLDUNREADABLE", true);
        case Status::Shown:
            break;
    }
    // An answer without rows is no failure, so its message comes without Retry.
    if (m_Shown.empty())
        ShowMessage(m_List == List::Around ? "WORLDNOPLACE" : "WORLDEMPTY", false);
    else
        ShowMessage(nullptr, false);
}

void WorldBoardView::ShowChoices() {
    ShowChosen(m_Periods, static_cast<size_t>(m_Period));
    ShowChosen(m_Modes, static_cast<size_t>(m_Mode));
    ShowChosen(m_Lists, m_List == List::Top ? 0 : 1);
}

// Makes rows up to `index` and keeps them for later lists: after 100 rows, a list of 11 reuses the
// first 11 and ShowRows hides the other 89. m_RowTemplate must be set, which ShowRows checks
// first. The reference holds only until a later call adds a row, since m_Rows may then move its
// elements.
WorldBoardView::Row& WorldBoardView::RowAt(size_t index) {
    while (m_Rows.size() <= index) {
        const size_t i = m_Rows.size();
        engine::SceneObject& copy =
            MakeListRow(*m_RowTemplate, m_RowRoot, m_FirstRowY, m_RowHeight, i);
        Row row;
        row.object = &copy;
        row.card = RowImage(copy, "WorldRowCard");
        row.place = RowLabel(copy, "WorldPlace");
        row.score = RowLabel(copy, "WorldScore");
        row.name = RowLabel(copy, "WorldName");
        row.watch = copy.FindDescendant("WorldWatch");
        for (const char* name : {"WorldPlace", "WorldScore", "WorldName"}) {
            engine::SceneObject* text = copy.FindDescendant(name);
            // Colours and fields are added in pairs, so the same index in both vectors means the
            // same text. A text without a SkinTextColor is in neither.
            if (auto* colour = text == nullptr ? nullptr : text->GetComponent<SkinTextColor>()) {
                row.cardTexts.push_back(colour);
                row.cardFields.push_back(colour->m_Field);
            }
        }
        for (const char* name : {"WorldWatchIcon", "WorldWatchText"}) {
            engine::SceneObject* part = copy.FindDescendant(name);
            if (auto* colour = part == nullptr ? nullptr : part->GetComponent<SkinTextColor>()) {
                row.watchTexts.push_back(colour);
                // Unlike the card texts, which keep the field they were made with, the parts of
                // the Watch button all get this fixed one.
                row.watchFields.push_back("PauseHead");
            }
        }
        if (row.watch != nullptr) {
            // The click keeps the row's number, not a pointer into m_Rows, which may move.
            // OnClickWatch looks the number up in m_Shown at the time of the click, so a reused
            // row starts the round it shows now.
            if (auto* button = row.watch->GetComponent<engine::Button>())
                button->onClick = [this, i] { OnClickWatch(i); };
        }
        m_Rows.push_back(row);
    }
    return m_Rows[index];
}

void WorldBoardView::ShowRows() {
    if (m_RowTemplate == nullptr || m_RowRoot == nullptr)
        return;
    // Each redraw puts the rows back to the top, so a new list does not open at the scroll
    // position of the last one.
    m_RowRoot->SetLocalPosition({m_RowRoot->LocalPosition().x, 0, 0});
    for (size_t i = 0; i < m_Shown.size(); ++i) {
        const records::WorldRow& shown = m_Shown[i];
        Row& row = RowAt(i);
        row.object->SetActive(true);
        const bool mine = IsPlayers(shown);
        SetLabelText(row.place, std::to_string(shown.rank));
        SetLabelText(row.score, std::to_string(shown.score));
        SetLabelText(row.name, mine                 ? LocalText("WORLDYOU")
                               : shown.name.empty() ? LocalText("WORLDANONYMOUS")
                                                    : shown.name);
        // The player's own row stands out as a chosen button does, its Watch button then in
        // the look of the buttons not chosen, so it still stands out from the card.
        if (row.card != nullptr)
            ShowCardChosen(*row.card, mine, row.cardTexts, row.cardFields);
        auto* watch = row.watch == nullptr ? nullptr : row.watch->GetComponent<engine::Image>();
        if (watch != nullptr)
            ShowCardChosen(*watch, !mine, row.watchTexts, row.watchFields);
    }
    for (size_t i = m_Shown.size(); i < m_Rows.size(); ++i)
        m_Rows[i].object->SetActive(false);
    if (m_Scroll != nullptr) {
        // With a row height of 96 and no padding, 20 rows make 1920, from which StoreScroll works
        // out how far it may scroll.
        m_Scroll->m_ContentHeight =
            m_RowHeight * static_cast<float>(m_Shown.size()) + m_BottomPadding;
    }
}

// A null key hides both the message and Retry. The text's y is set on each message, since the same
// label serves the layouts with and without Retry.
void WorldBoardView::ShowMessage(const char* key, bool retry) {
    if (m_Message != nullptr)
        m_Message->SetActive(key != nullptr);
    if (m_Retry != nullptr)
        m_Retry->SetActive(key != nullptr && retry);
    if (key == nullptr || m_MessageText == nullptr)
        return;
    SetLabelText(m_MessageText, Wrapped(m_MessageText, LocalText(key)));
    engine::SceneObject& text = m_MessageText->Owner();
    text.SetLocalPosition({text.LocalPosition().x, retry ? m_MessageWithRetryY : 0, 0});
}

void WorldBoardView::ShowMe() {
    if (m_Me == nullptr)
        return;
    // Only beside a list: the player's place has nothing to say over a message.
    const bool shown = m_Status == Status::Shown && !m_Player.empty() && !m_Shown.empty();
    m_Me->SetActive(shown);
    if (shown) {
        SetLabelText(m_MeText, m_PlayerRank ? LocalText("WORLDPLACE", std::to_string(*m_PlayerRank))
                                            : LocalText("WORLDNOPLACE"));
    }
}

void WorldBoardView::Update(float deltaTime) {
    if (m_Status != Status::Loading)
        return;
    m_LoadingTime += deltaTime;
    // The dots run from none to three and start again: 1.0 s gives 2 dots, 1.7 s gives step 4 and
    // so none.
    const int dots = static_cast<int>(m_LoadingTime / kDotSeconds) % 4;
    SetLabelText(m_MessageText,
                 LocalText("WORLDLOADING") + std::string(static_cast<size_t>(dots), '.'));
}

void WorldBoardView::OnClickWatch(size_t row) {
    if (row >= m_Shown.size() || m_Fetching || m_Status != Status::Shown)
        return;
    const std::string board = m_Calls.board ? m_Calls.board() : std::string();
    engine::HttpClient* http = m_Calls.http ? m_Calls.http() : nullptr;
    if (board.empty() || http == nullptr)
        return;
    // Set only once a board and a network are there; set any earlier, the return above would leave
    // Watch blocked until the next Load.
    m_Fetching = true;
    // The round comes on a later frame; till then the player knows the tap was taken.
    GameUIManager::Instance()->ShowTip("WORLDWATCHLOADING");
    engine::HttpRequest request;
    request.url = records::WorldRoundUrl(board, m_Shown[row].round);
    request.timeoutMilliseconds = m_RequestMilliseconds;
    const int load = m_Load;
    std::weak_ptr<int> alive = m_Alive;
    http->Send(std::move(request), [this, alive, load](const engine::HttpResponse& response) {
        // The first test must stay first, as the other two read members of the view. A newer load
        // ends the fetch here, and since this returns before m_Fetching is cleared, a stale answer
        // cannot release a fetch started after it.
        if (alive.expired() || load != m_Load || !m_Fetching)
            return;
        m_Fetching = false;
        const auto round =
            response.status == 200 ? records::ReadWorldRound(response.body) : std::nullopt;
        if (!round) {
            engine::log::Warn("world board: the round to watch did not come (HTTP " +
                              std::to_string(response.status) + ")");
            GameUIManager::Instance()->ShowTip("WORLDWATCHFAILED");
            return;
        }
        // m_Watching runs only when the round was accepted for play; a refusal ends here without a
        // tip.
        if (m_Calls.watch && m_Calls.watch(*round) && m_Watching)
            m_Watching();
    });
}
