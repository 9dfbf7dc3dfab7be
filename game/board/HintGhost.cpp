/*
 * Searches a round for a shot and shows the chosen column on the aim guide while the board waits.
 * Seek starts the job, which runs on a worker thread or, without one, in slices from Update; both
 * ways end in Found. m_Work holds the running search and m_Column the answer, with -1 for none.
 * Update hides everything once the board stops waiting or another shot has been made.
 */
#include "game/board/HintGhost.h"

#include <utility>

#include "engine/app/context.h"
#include "engine/app/work_thread.h"
#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "game/board/AimGuide.h"
#include "game/board/GamePlayManager.h"
#include "game/board/Next.h"
#include "game/core/frame_slices.h"
#include "game/round/SearchJob.h"

// Held by shared pointer, so a job on the worker outlives a ghost that drops it or is destroyed.
struct HintGhost::Work {
    Work(const RoundSession& session, const SearchLimits& limits) : job(session, limits) {}
    SearchJob job;
};

// A copy takes the references and limits but not the search, so it starts with no job of its own.
HintGhost::HintGhost(const HintGhost& other)
    : engine::Copyable<HintGhost, engine::Behaviour>(other),
      m_Guide(other.m_Guide),
      m_Board(other.m_Board),
      m_Limits(other.m_Limits) {}

// A finished job may still report back; through m_Self it then finds null instead of a destroyed
// ghost.
HintGhost::~HintGhost() {
    *m_Self = nullptr;
}

// Until this runs, the copied pointers still lead to the guide and board of the original.
void HintGhost::OnCopied(const engine::CopyMap& map) {
    m_Guide = map.Remap(m_Guide);
    m_Board = map.Remap(m_Board);
}

// The shot count catches a shot that was fired and settled between two updates: the state may be
// Handle again, but 6 shots no longer match the 5 noted by Seek.
bool HintGhost::BoardWaits() const {
    return m_Board != nullptr && m_Board->m_Tally.shots == m_AskedAtShot &&
           (m_Board->State() == GameState::Handle || m_Board->State() == GameState::StartWait);
}

void HintGhost::Seek(const RoundSession& session) {
    Hide();
    if (m_Board == nullptr)
        return;
    m_AskedAtShot = m_Board->m_Tally.shots;
    auto work = std::make_shared<Work>(session, m_Limits);
    m_Work = work;
    engine::WorkThread* worker = FrameSlices::Worker();
    if (worker == nullptr)
        return;  // Update works on it a slice at a time
    std::weak_ptr<HintGhost*> self = m_Self;
    worker->Run([work] { work->job.Advance(); },
                [work, self] {
                    const auto ghost = self.lock();
                    // A later Seek or Hide has replaced m_Work, so an outdated answer fails this
                    // comparison and is dropped.
                    if (ghost && *ghost != nullptr && (*ghost)->m_Work == work)
                        (*ghost)->Found(work->job.Choice().column);
                });
}

bool HintGhost::Seeking() const {
    return m_Work != nullptr;
}

double HintGhost::Progress() const {
    // A job on the worker is not read while it runs, so progress stays 0 until it is done. Without
    // a search it is 1.
    if (m_Work == nullptr || FrameSlices::Worker() != nullptr)
        return m_Work == nullptr ? 1 : 0;
    return m_Work->job.Progress();
}

void HintGhost::Update(float) {
    if ((m_Work != nullptr || m_Column >= 0) && !BoardWaits()) {
        Hide();
        return;
    }
    if (m_Work != nullptr && m_Slices.Due() && m_Work->job.Advance(kSlice))
        Found(m_Work->job.Choice().column);
    // Shown again on each update, so the ghost follows the content root as it moves.
    if (m_Column >= 0)
        ShowGhost();
}

void HintGhost::Found(int column) {
    // Cleared before the tests, so the search counts as over even when its answer is not used.
    m_Work.reset();
    if (!BoardWaits() || column < 0)
        return;
    m_Column = column;
    ShowGhost();
}

void HintGhost::ShowGhost() {
    if (m_Guide == nullptr || m_Board == nullptr || m_Board->m_Next == nullptr ||
        m_Board->m_Next->m_Image == nullptr)
        return;
    const auto bricks = m_Board->BricksDic().find(m_Column);
    // The column's height is its first free row: three bricks give row 3, and a column not in the
    // map gives 0.
    const int row =
        bricks == m_Board->BricksDic().end() ? 0 : static_cast<int>(bricks->second.size());
    const float contentY =
        m_Board->m_ContentRoot != nullptr ? m_Board->m_ContentRoot->LocalPosition().y : 0;
    m_Guide->Show(m_Column, row, contentY, m_Board->m_Next->m_Image->sprite);
}

void HintGhost::Hide() {
    m_Work.reset();
    m_Column = -1;
    if (m_Guide != nullptr)
        m_Guide->Hide();
}
