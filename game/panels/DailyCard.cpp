/*
 * Builds the text for today's daily rounds and drives the card that offers them. DailyCard::Open
 * fills both state lines from the log and then activates the root. The root's active flag is the
 * open state, read by IsOpen and cleared by Close, and Update closes an open card on Escape.
 */
#include "game/panels/DailyCard.h"

#include <optional>

#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/core/composite_format.h"
#include "game/localization/LocalText.h"
#include "game/panels/EscapeKey.h"
#include "game/records/DailyLog.h"

std::string DailyStateText(const records::DailyLog& log, int64_t today, int mode) {
    // A ranked score of 0 still counts as played, since presence is tested and not the value.
    const std::optional<int> score = log.RankedScore(today, mode);
    std::string text =
        score ? LocalText("DAILYSCORE", CompositeFormat("{0:N0}", *score)) : LocalText("DAILYNEW");
    // The streak is asked for separately, so it can also follow the not-played text.
    if (const int streak = log.Streak(today, mode); streak > 0)
        text += " · " + LocalText("DAILYSTREAK", std::to_string(streak));
    return text;
}

std::string DailySummaryText(const records::DailyLog& log, int64_t today) {
    const int played = (log.RankedScore(today, 0) ? 1 : 0) + (log.RankedScore(today, 1) ? 1 : 0);
    return LocalText(played == 0 ? "DAILYNEW" : played == 1 ? "DAILYONE" : "DAILYBOTH");
}

void DailyCard::OnCopied(const engine::CopyMap& map) {
    m_Root = map.Remap(m_Root);
    for (engine::TextLabel*& state : m_State)
        state = map.Remap(state);
}

void DailyCard::Update(float /*deltaTime*/) {
    if (IsOpen() && EscapeWentDown())
        Close();
}

void DailyCard::Open(const records::DailyLog& log, int64_t today) {
    for (int mode = 0; mode < 2; ++mode) {
        if (m_State[mode] != nullptr)
            m_State[mode]->text = DailyStateText(log, today, mode);
    }
    if (m_Root != nullptr)
        m_Root->SetActive(true);
}

void DailyCard::Close() {
    if (m_Root != nullptr)
        m_Root->SetActive(false);
}

bool DailyCard::IsOpen() const {
    return m_Root != nullptr && m_Root->ActiveSelf();
}
