/*
 * Labels the second score of a finished round and picks at most one badge for it. Show reads the
 * standing through m_Standing and decides by priority: a challenge result first, then a new best,
 * then a place in the top list. ShowBadge writes the text and fits the badge around it, or hides
 * it.
 */
#include "game/panels/RoundMarks.h"

#include <algorithm>
#include <string>

#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/localization/KoreanKeyText.h"
#include "game/localization/LocalText.h"
#include "game/localization/LocalizationLable.h"
#include "game/panels/TextWrap.h"

void RoundMarks::Show(int score, int best) {
    const RoundStanding standing = m_Standing ? m_Standing() : RoundStanding{};
    if (m_SecondCaption != nullptr)
        ShowKey(*m_SecondCaption, standing.challenge ? "CHALLENGER" : "BEST");
    if (m_SecondScore != nullptr)
        m_SecondScore->text = std::to_string(standing.challenge ? standing.challengerScore : best);
    if (standing.challenge) {
        // A score of 500 against 450 gives a lead of 50 and the won badge; equal scores give the
        // tie.
        const int lead = score - standing.challengerScore;
        ShowBadge(lead > 0 ? "CHALLENGEWON" : lead < 0 ? "CHALLENGELOST" : "CHALLENGETIE", 0);
    } else if (standing.newBest && score >= best) {
        // Best of its mode and of the best score shown under it (which may be older than the
        // record book).
        ShowBadge("NEWBEST", 0);
    } else if (standing.topPlace > 0) {
        // A new best in the book that is still below the shown best also lands here: score 900,
        // best 1200 and place 1 show the place badge.
        ShowBadge("TOPPLACE", standing.topPlace);
    } else {
        ShowBadge(nullptr, 0);
    }
}

void RoundMarks::ShowBadge(const char* key, int value) {
    if (m_Badge == nullptr)
        return;
    // A null key hides the badge, so one from an earlier round does not stay up.
    m_Badge->Owner().SetActive(key != nullptr);
    if (key == nullptr || m_BadgeText == nullptr)
        return;
    m_BadgeText->text = LocalText(key, std::to_string(value));
    const float width = EstimatedLineWidth(m_BadgeText->text, m_BadgeText->fontSize);
    // The width is capped: a text of 100 with padding 10 wants 120, but a maximum of 110 wins.
    m_Badge->size.x = std::min(m_BadgeMaxWidth, width + 2 * m_BadgePadding);
}
