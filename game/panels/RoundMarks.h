#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine
class LocalizationLable;

// Where a finished round stands: its place in the ranking, and the challenge it answered.
struct RoundStanding {
    // It beat every earlier round of its mode.
    bool newBest = false;
    // Its place in its mode's top 10 (1 = best), 0 when it is not in it.
    int topPlace = 0;
    // The round was a challenge, to beat `challengerScore`.
    bool challenge = false;
    int challengerScore = 0;
};

// The game-over panel's marks: a badge that says "New best!" (when the round also reached the best
// score shown) or the round's place in the top 10,
// and, after a challenge, the challenger's score in place of the best score with a badge that
// says who won. The badge's card fits its text.
class RoundMarks : public engine::Copyable<RoundMarks> {
  public:
    // The finished round's standing; bound by the composition root.
    std::function<RoundStanding()> m_Standing;

    engine::Image* m_Badge = nullptr;
    engine::TextLabel* m_BadgeText = nullptr;
    // The caption and value under the score: the best score, or the challenger's.
    LocalizationLable* m_SecondCaption = nullptr;
    engine::TextLabel* m_SecondScore = nullptr;
    // Room on either side of the badge's text, and the widest the badge may grow.
    float m_BadgePadding = 36;
    float m_BadgeMaxWidth = 300;

    // Shows the marks of the round that just ended; `best` is the best score to show when the
    // round was no challenge.
    void Show(int score, int best);

  private:
    void ShowBadge(const char* key, int value);
    void CelebrateNewBest();
};
