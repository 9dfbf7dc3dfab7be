/*
 * Builds the calendar's cells once and refills them on each Show. Show reads the log and the day
 * through m_Calls, writes the heading labels, fills m_Days for the whole month and then lays those
 * days over the cells, which ShowCell draws. ChooseMode only changes the mode and runs Show again.
 */
#include "game/panels/DailyCalendarView.h"

#include <sstream>

#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/core/composite_format.h"
#include "game/localization/LocalText.h"
#include "game/panels/ChoiceLook.h"
#include "game/records/DailyLog.h"
#include "game/skins/SkinTextColor.h"

namespace {

// The days to come are drawn this much fainter: the month shows whole, the future held back.
constexpr float kToComeAlpha = 0.4f;

void SetCellText(engine::TextLabel* label, const std::string& text) {
    if (label != nullptr)
        label->text = text;
}

}  // namespace

void DailyCalendarView::ChooseMode(int mode) {
    // A mode out of range is ignored: the current one stays and nothing is redrawn.
    if (mode < 0 || mode >= kModes)
        return;
    m_Mode = mode;
    Show();
}

// Does nothing once the cells exist. Without a template or grid there are none, and Show still
// fills the labels and m_Days.
void DailyCalendarView::MakeCells() {
    if (!m_Cells.empty() || m_CellTemplate == nullptr || m_Grid == nullptr)
        return;
    engine::Scene& scene = Owner().GetScene();
    // Six weeks make 42 places; a month of 31 days that starts on a Sunday needs 6 + 31 = 37,
    // which reaches into the sixth row.
    for (int i = 0; i < kWeeks * 7; ++i) {
        engine::SceneObject& copy = scene.Instantiate(*m_CellTemplate, m_Grid);
        // Columns run from -3 to 3 around the grid's centre and rows go down. With the default
        // spacing, place 9 is column 2 of row 1: x = -86, y = -70.
        copy.SetLocalPosition({m_CellSpacingX * static_cast<float>(i % 7 - 3),
                               -m_CellSpacingY * static_cast<float>(i / 7), 0});
        copy.SetLocalScale({1, 1, 1});
        Cell cell;
        cell.object = &copy;
        if (engine::SceneObject* card = copy.FindDescendant("DayCard"))
            cell.card = card->GetComponent<engine::Image>();
        // The fourth letter tells the names apart: N for the number, S for the score.
        for (const char* name : {"DayNumber", "DayScore"}) {
            engine::SceneObject* part = copy.FindDescendant(name);
            if (part == nullptr)
                continue;
            (name[3] == 'N' ? cell.number : cell.score) = part->GetComponent<engine::TextLabel>();
            if (auto* colour = part->GetComponent<SkinTextColor>()) {
                cell.texts.push_back(colour);
                // The template's own field is saved now because ShowCardChosen overwrites m_Field
                // on a played day and needs this one to restore the unchosen colour.
                cell.fields.push_back(colour->m_Field);
            }
        }
        m_Cells.push_back(cell);
    }
}

void DailyCalendarView::Show() {
    MakeCells();
    ShowChosen(m_Modes, static_cast<size_t>(m_Mode));
    const records::DailyLog* log = m_Calls.log ? m_Calls.log() : nullptr;
    // With no clock bound the day is 0, so the calendar shows January 1970.
    const int64_t today = m_Calls.today ? m_Calls.today() : 0;
    const records::MonthShape month = records::MonthOf(today);

    const int streak = log == nullptr ? 0 : log->Streak(today, m_Mode);
    SetCellText(m_Streak, streak == 0   ? LocalText("DAILYNOSTREAK")
                          : streak == 1 ? LocalText("DAILYSTREAK1")
                                        : LocalText("DAILYSTREAKDAYS", std::to_string(streak)));
    // An optional keeps a ranked score of 0 apart from a day without one.
    const std::optional<int> score =
        log == nullptr ? std::nullopt : log->RankedScore(today, m_Mode);
    SetCellText(m_Today, score ? LocalText("DAILYSCORE", CompositeFormat("{0:N0}", *score))
                               : LocalText("DAILYNEW"));
    SetCellText(m_Month,
                LocalText("MONTH" + std::to_string(month.month), std::to_string(month.year)));
    // One text holds all the names, split at white space in column order; labels beyond the last
    // name are emptied.
    std::istringstream names(LocalText("WEEKDAYS"));
    for (engine::TextLabel* weekday : m_Weekdays) {
        std::string name;
        names >> name;
        SetCellText(weekday, name);
    }

    // Starts from blank days, so no mark of the other mode or an earlier month survives.
    m_Days.assign(static_cast<size_t>(month.days), Day{});
    for (int d = 1; d <= month.days; ++d) {
        Day& day = m_Days[static_cast<size_t>(d - 1)];
        day.dayOfMonth = d;
        day.today = d == month.dayOfMonth;
        day.toCome = d > month.dayOfMonth;
    }
    if (log != nullptr) {
        // Asks for the month of the same `today` that sized m_Days, since dayOfMonth - 1 is used
        // as an index directly.
        for (const records::DailyMark& mark : log->Month(today, m_Mode)) {
            Day& day = m_Days[static_cast<size_t>(mark.dayOfMonth - 1)];
            day.played = true;
            day.score = CompositeFormat("{0:N0}", mark.score);
        }
    }
    for (size_t i = 0; i < m_Cells.size(); ++i) {
        // firstWeekday is the number of places before day 1: if it is 2, places 0 and 1 give -1
        // and 0 and are hidden, and place 2 gives day 1.
        const int d = static_cast<int>(i) - month.firstWeekday + 1;
        const bool inMonth = d >= 1 && d <= month.days;
        m_Cells[i].object->SetActive(inMonth);
        if (inMonth)
            ShowCell(m_Cells[i], m_Days[static_cast<size_t>(d - 1)]);
    }
}

void DailyCalendarView::ShowCell(Cell& cell, const Day& day) {
    if (cell.card != nullptr)
        ShowCardChosen(*cell.card, day.played, cell.texts, cell.fields);
    // Today, not played yet, is marked under its number.
    SetCellText(cell.number, std::to_string(day.dayOfMonth));
    // A played day shows its score even when it is today.
    SetCellText(cell.score, day.played ? day.score : day.today ? LocalText("DAILYTODAY") : "");
    // The alpha is set after ShowCardChosen, which may recolour these labels, and is written for
    // every day because a cell can hold a different day at the next Show.
    for (engine::TextLabel* label : {cell.number, cell.score}) {
        if (label != nullptr)
            label->color.a = day.toCome ? kToComeAlpha : 1.0f;
    }
}
