#include "game/panels/RankingPanel.h"

#include <algorithm>
#include <string>

#include "engine/input/button.h"
#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/core/debug_manager.h"
#include "game/localization/KoreanKeyText.h"
#include "game/localization/LocalText.h"
#include "game/localization/LocalizationLable.h"
#include "game/panels/ChoiceLook.h"
#include "game/panels/DailyCalendarView.h"
#include "game/panels/EscapeKey.h"
#include "game/panels/GameUIManager.h"
#include "game/panels/ListRows.h"
#include "game/panels/RankingText.h"
#include "game/panels/StoreScroll.h"
#include "game/panels/TextWrap.h"
#include "game/panels/WorldBoardView.h"
#include "game/progress/GameDataManager.h"
#include "game/records/RecordBook.h"
#include "game/skins/ConfigeManager.h"

namespace {

// The key of "No replay", with why when the record knows.
const char* NoReplayKey(records::Replay::Unwatchable why) {
    using Why = records::Replay::Unwatchable;
    switch (why) {
        case Why::Resumed:
            return "NOREPLAYRESUMED";
        case Why::Tutorial:
            return "NOREPLAYTUTORIAL";
        case Why::TooLong:
            return "NOREPLAYLONG";
        case Why::OlderVersion:
            return "NOREPLAYOLD";
        case Why::Unknown:
            break;
    }
    return "NOREPLAY";
}

void SetText(engine::TextLabel* label, const std::string& text) {
    if (label != nullptr)
        label->text = text;
}

}  // namespace

void RankingPanel::Init() {
    Out();
    Hide();
    m_inEase = engine::Ease::OutBack;
    m_outEase = engine::Ease::InBack;
    AddRows();
}

// The rows are made once; a second Init keeps them.
void RankingPanel::AddRows() {
    if (!m_Rows.empty())
        return;
    if (m_RowTemplate == nullptr || m_RowRoot == nullptr) {
        DebugManager::Instance()->LogError("RankingPanel.Init: no row template or row root");
        return;
    }
    for (size_t i = 0; i < records::RecordBook::kTopSize; ++i) {
        engine::SceneObject& copy =
            MakeListRow(*m_RowTemplate, m_RowRoot, m_FirstRowY, m_RowHeight, i);
        Row row;
        row.object = &copy;
        row.place = RowLabel(copy, "Place");
        row.score = RowLabel(copy, "Score");
        row.details = RowLabel(copy, "Details");
        row.brick = RowImage(copy, "Brick");
        row.watch = copy.FindDescendant("Watch");
        row.noReplay = copy.FindDescendant("NoReplay");
        if (row.watch != nullptr) {
            if (auto* button = row.watch->GetComponent<engine::Button>())
                button->onClick = [this, i] { OnClickWatch(i); };
        }
        m_Rows.push_back(row);
    }
}

void RankingPanel::Open(std::function<void()> callBack, float dealy) {
    m_Mode = GameDataManager::Instance()->GameMode();
    if (m_Mode < 0 || m_Mode >= kModes)
        m_Mode = 0;
    // Back from a world round's replay: the board it was watched from, as it was chosen.
    m_Tab = m_ReopenOnWorld && m_World != nullptr ? kWorldTab : m_Mode;
    m_ReopenOnWorld = false;
    GameShow::Open(std::move(callBack), dealy);
    if (WorldChosen())
        m_World->Load();
}

void RankingPanel::Update(float /*deltaTime*/) {
    if (EscapeCloses(*this))
        GameUIManager::Instance()->CloseRankingPanel(nullptr, 0);
}

void RankingPanel::ShowMode(int mode) {
    if (mode < 0 || mode >= kModes)
        return;
    m_Mode = mode;
    m_Tab = mode;
    Refresh();
}

void RankingPanel::ShowWorld() {
    if (m_World == nullptr)
        return;
    // The world board of the mode whose tab was chosen, when the world ranks that mode.
    if (m_Tab == m_Mode && m_Mode < WorldBoardView::kModes)
        m_World->ChooseMode(m_Mode);
    else
        m_World->Load();
    m_Tab = kWorldTab;
    Refresh();
}

void RankingPanel::ShowDaily() {
    if (m_Daily == nullptr)
        return;
    // The daily rounds of the mode whose tab was chosen, when it has them.
    if (m_Tab == m_Mode && m_Mode < DailyCalendarView::kModes)
        m_Daily->ChooseMode(m_Mode);
    else
        m_Daily->Show();
    m_Tab = kDailyTab;
    Refresh();
}

void RankingPanel::WatchingWorldRound() {
    m_ReopenOnWorld = true;
    GameUIManager::Instance()->CloseRankingPanel(nullptr, 0);
}

void RankingPanel::ShowTabs(const records::RecordBook* book) {
    // Nothing on home starts the levels mode: its tab shows once the book holds a round of it,
    // and the tabs shown share the row, centred.
    const bool levels = book != nullptr && book->Stats(kLevelsMode).rounds > 0;
    if (!levels && m_Mode == kLevelsMode)
        m_Mode = 0;
    // Daily and World come after the modes shown.
    std::vector<engine::Image*> shown;
    for (const int tab : {0, 1, kLevelsMode, kDailyTab, kWorldTab}) {
        engine::Image* image = m_Tabs[static_cast<size_t>(tab)];
        const bool visible = tab == kWorldTab   ? m_World != nullptr
                             : tab == kDailyTab ? m_Daily != nullptr
                                                : tab != kLevelsMode || levels;
        if (image != nullptr) {
            image->Owner().SetActive(visible);
            if (visible)
                shown.push_back(image);
        }
    }
    const float spacing =
        shown.empty() ? m_TabSpacing
                      : std::min(m_TabSpacing, m_RowWidth / static_cast<float>(shown.size()));
    for (size_t i = 0; i < shown.size(); ++i) {
        engine::SceneObject& object = shown[i]->Owner();
        const float x =
            (static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2) * spacing;
        object.SetLocalPosition({x, object.LocalPosition().y, object.LocalPosition().z});
        // Each tab a little narrower than its spacing, its text within it.
        shown[i]->size.x = spacing - 10;
        if (auto* text = object.GetComponentInChildren<engine::TextLabel>())
            text->width = spacing - 30;
    }
    if (m_Tab == kLevelsMode && !levels)
        m_Tab = m_Mode;
    ShowChosen(m_Tabs, static_cast<size_t>(m_Tab));
}

// The local list of a mode's tab, or the World or Daily tab's content in its place.
void RankingPanel::ShowLocal(bool shown) {
    if (m_Local != nullptr)
        m_Local->SetActive(shown);
    if (m_World != nullptr)
        m_World->Owner().SetActive(WorldChosen());
    if (m_Daily != nullptr)
        m_Daily->Owner().SetActive(DailyChosen());
}

void RankingPanel::Refresh() {
    const records::RecordBook* book = m_Calls.book ? m_Calls.book() : nullptr;
    ShowTabs(book);
    ShowLocal(m_Tab < kModes);
    if (m_Tab >= kModes) {
        if (DailyChosen())
            m_Daily->Show();
        for (engine::SceneObject* part : {m_Stats, m_Empty, m_Challenge}) {
            if (part != nullptr)
                part->SetActive(false);
        }
        return;
    }
    if (m_RowRoot != nullptr)
        m_RowRoot->SetLocalPosition({m_RowRoot->LocalPosition().x, 0, 0});

    const std::vector<records::RoundRecord> top =
        book == nullptr ? std::vector<records::RoundRecord>{} : book->Top(m_Mode);
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        Row& row = m_Rows[i];
        row.object->SetActive(i < top.size());
        if (i < top.size())
            ShowRow(row, static_cast<int>(i) + 1, top[i]);
    }
    if (m_Scroll != nullptr)
        m_Scroll->m_ContentHeight = m_RowHeight * static_cast<float>(top.size()) + m_BottomPadding;
    // A mode without rounds says so on a card of its own, in place of a card of zeros.
    if (m_Stats != nullptr)
        m_Stats->SetActive(!top.empty());
    if (m_Empty != nullptr) {
        m_Empty->SetActive(top.empty());
        if (auto* label = m_Empty->GetComponentInChildren<engine::TextLabel>())
            label->text = WrapToWidth(LocalText("RANKEMPTY"), label->fontSize, label->width);
    }
    // A challenge needs a round to beat and a way to hand it over.
    if (m_Challenge != nullptr)
        m_Challenge->SetActive(!top.empty() && m_Calls.challenge);
    ShowStats(book);
}

void RankingPanel::ShowRow(Row& row, int place, const records::RoundRecord& record) {
    row.id = record.id;
    SetText(row.place, std::to_string(place));
    SetText(row.score, std::to_string(record.score));
    SetText(row.details, RoundDetails(record));
    if (row.brick != nullptr) {
        row.brick->sprite = ConfigeManager::Instance()->GetValueIcon(record.largest);
        row.brick->Owner().SetActive(row.brick->sprite != nullptr);
    }
    // A round whose start cannot be rebuilt is ranked but cannot be watched.
    if (row.watch != nullptr)
        row.watch->SetActive(record.replay.playable);
    if (row.noReplay != nullptr) {
        row.noReplay->SetActive(!record.replay.playable);
        if (auto* label = row.noReplay->GetComponent<LocalizationLable>())
            ShowKey(*label, NoReplayKey(record.replay.why));
    }
}

void RankingPanel::ShowStats(const records::RecordBook* book) {
    const records::ModeStats stats = book == nullptr ? records::ModeStats{} : book->Stats(m_Mode);
    // The order must match m_StatValues, because the loop below pairs the two by index.
    const std::string values[kStats] = {
        std::to_string(stats.rounds), FormatWhole(stats.average),
        FormatWhole(stats.median),    std::to_string(stats.largestEver),
        std::to_string(stats.merges), FormatPlayTime(stats.secondsPlayed),
    };
    for (int i = 0; i < kStats; ++i)
        SetText(m_StatValues[i], values[i]);
}

void RankingPanel::OnClickWatch(size_t row) {
    // An id of 0 marks a row that has not been filled yet.
    if (row >= m_Rows.size() || m_Rows[row].id == 0)
        return;
    // If the replay cannot start, the panel stays open so that another round can be chosen.
    if (!m_Calls.watch || !m_Calls.watch(m_Rows[row].id))
        return;
    GameUIManager::Instance()->CloseRankingPanel(nullptr, 0);
}

void RankingPanel::OnClickChallenge() {
    const records::RecordBook* book = m_Calls.book ? m_Calls.book() : nullptr;
    if (book == nullptr || !m_Calls.challenge)
        return;
    // The list is fetched again for the current mode. The record handed over lives in this local
    // vector, so the receiver must copy whatever it needs after the call.
    const std::vector<records::RoundRecord> top = book->Top(m_Mode);
    if (!top.empty())
        m_Calls.challenge(top.front());
}
