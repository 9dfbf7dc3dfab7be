#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine
namespace records {
class DailyLog;
}
class SkinTextColor;

// What the Daily tab reads; bound by the composition root to the records.
struct DailyCalls {
    // The daily rounds played; null while there is no log.
    std::function<const records::DailyLog*()> log;
    // The UTC day now (days since 1970-01-01).
    std::function<int64_t()> today;
};

// The ranking's Daily tab: for a mode (normal or hard), the current streak of days in a row
// with a daily round, today's ranked score (or that it is not played yet), and the current
// month (UTC) as a calendar, Monday first: each day played in the chosen look with its ranked
// score, today marked, the days to come dimmed.
class DailyCalendarView : public engine::Copyable<DailyCalendarView, engine::Behaviour> {
  public:
    static constexpr int kModes = 2;
    static constexpr int kWeeks = 6;

    DailyCalls m_Calls;
    std::array<engine::Image*, kModes> m_Modes{};
    engine::TextLabel* m_Streak = nullptr;
    engine::TextLabel* m_Today = nullptr;
    engine::TextLabel* m_Month = nullptr;
    std::array<engine::TextLabel*, 7> m_Weekdays{};
    // A day's cell, copied once per place of the grid under m_Grid, m_CellSpacing apart.
    engine::SceneObject* m_CellTemplate = nullptr;
    engine::SceneObject* m_Grid = nullptr;
    float m_CellSpacingX = 86;
    float m_CellSpacingY = 70;

    void ChooseMode(int mode);
    // Shows the chosen mode's streak and month as the log holds them now.
    void Show();
    int Mode() const { return m_Mode; }

    // What a day's cell shows, by day of the month (1-31): empty text for a day not played.
    struct Day {
        int dayOfMonth = 0;
        bool played = false;
        bool today = false;
        bool toCome = false;
        std::string score;
    };
    const std::vector<Day>& Days() const { return m_Days; }

  private:
    struct Cell {
        engine::SceneObject* object = nullptr;
        engine::Image* card = nullptr;
        engine::TextLabel* number = nullptr;
        engine::TextLabel* score = nullptr;
        std::vector<SkinTextColor*> texts;
        std::vector<std::string> fields;
    };
    void MakeCells();
    void ShowCell(Cell& cell, const Day& day);

    int m_Mode = 0;
    std::vector<Cell> m_Cells;
    std::vector<Day> m_Days;
};
