#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "engine/scene/component.h"
#include "game/core/frame_slices.h"
#include "game/round/RoundSession.h"
#include "game/round/Search.h"

class AimGuide;
class GamePlayManager;
class SearchJob;

// The coach's hint on the play board: asked with the board as a round session, the search
// looks for the best column for the waiting brick — on the worker thread where there is one,
// else a slice of each frame — and the board then shows a ghost of the brick where it would
// land in that column, with a lane up to it, until the shot is fired or the round stops
// waiting.
class HintGhost : public engine::Copyable<HintGhost, engine::Behaviour> {
  public:
    // Work done in one displayed frame where the search runs in slices.
    static constexpr std::chrono::microseconds kSlice{4000};

    AimGuide* m_Guide = nullptr;
    GamePlayManager* m_Board = nullptr;
    // Depth 3 takes a few milliseconds on a desktop core; the budget is only a bound on a slow
    // machine (the deepest finished depth then decides).
    SearchLimits m_Limits{.depth = 3, .budget = std::chrono::milliseconds{250}, .weights = {}};

    HintGhost() = default;
    // A copy shows nothing and seeks nothing.
    HintGhost(const HintGhost& other);
    HintGhost& operator=(const HintGhost&) = delete;
    ~HintGhost() override;

    void OnCopied(const engine::CopyMap& map) override;
    void Update(float deltaTime) override;

    // Looks for the best column from `session`, the board as it waits for its shot now.
    void Seek(const RoundSession& session);
    bool Seeking() const;
    // The column the ghost shows, -1 while none.
    int Column() const { return m_Column; }
    // The share of the search done while it runs in slices (1 on the worker thread).
    double Progress() const;
    void Hide();

  private:
    struct Work;
    bool BoardWaits() const;
    void Found(int column);
    void ShowGhost();

    // The search under way.
    std::shared_ptr<Work> m_Work;
    // Board shots when the hint was asked for: a shot since makes it stale.
    int m_AskedAtShot = -1;
    int m_Column = -1;
    FrameSlices m_Slices;
    // Cleared when this component goes, so a search finishing later shows nothing.
    std::shared_ptr<HintGhost*> m_Self = std::make_shared<HintGhost*>(this);
};
