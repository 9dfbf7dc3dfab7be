/*
 * Reviews a watched round on request and halts the replay at shots where a better column was
 * found. Ask starts a job that runs on a worker thread or in slices from Update; Reviewed turns
 * its marks into stops, each tied to a replay frame. Update compares the board's tick count with
 * the next stop, StopAt disables the board and shows both guides, and GoOn releases it. Reset
 * drops all this when the replay is left or replaced.
 */
#include "game/panels/ReviewCoach.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/app/work_thread.h"
#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "game/board/AimGuide.h"
#include "game/board/GamePlayManager.h"
#include "game/board/Next.h"
#include "game/localization/KoreanKeyText.h"
#include "game/localization/LocalizationLable.h"
#include "game/records/ReplayPlayback.h"
#include "game/records/ReviewJob.h"

namespace {

constexpr const char* kReviewingKey = "REVIEWING";
constexpr const char* kBetterKey = "REVIEWBETTER";
constexpr const char* kNothingKey = "REVIEWNONE";

}  // namespace

// Shared between the coach and the worker's closures, so the job outlives a Reset that happens
// while it is still running.
struct ReviewCoach::Work {
    Work(const records::RoundRecord& record, const ReviewLimits& limits)
        : job(record, limits, kBudget) {}
    records::ReviewJob job;
};

// Copies only the bindings, layout references and limits; the review's state starts fresh. m_Self
// is left out on purpose: if it were shared, destroying one coach would null the pointer the other
// relies on.
ReviewCoach::ReviewCoach(const ReviewCoach& other)
    : engine::Copyable<ReviewCoach, engine::Behaviour>(other),
      m_Playback(other.m_Playback),
      m_Board(other.m_Board),
      m_Played(other.m_Played),
      m_Better(other.m_Better),
      m_Strip(other.m_Strip),
      m_Text(other.m_Text),
      m_Track(other.m_Track),
      m_Fill(other.m_Fill),
      m_TrackWidth(other.m_TrackWidth),
      m_GoOn(other.m_GoOn),
      m_Ask(other.m_Ask),
      m_Limits(other.m_Limits) {}

// Tells a completion callback that still reaches this cell that the coach is gone.
ReviewCoach::~ReviewCoach() {
    *m_Self = nullptr;
}

// After a copy these pointers still name the original's objects, so each is looked up in the copy
// map. A new scene reference needs a line here and in the copy constructor.
void ReviewCoach::OnCopied(const engine::CopyMap& map) {
    m_Board = map.Remap(m_Board);
    m_Played = map.Remap(m_Played);
    m_Better = map.Remap(m_Better);
    m_Strip = map.Remap(m_Strip);
    m_Text = map.Remap(m_Text);
    m_Track = map.Remap(m_Track);
    m_Fill = map.Remap(m_Fill);
    m_GoOn = map.Remap(m_GoOn);
    m_Ask = map.Remap(m_Ask);
}

void ReviewCoach::Update(float deltaTime) {
    const records::ReplayPlayback* playback = m_Playback ? m_Playback() : nullptr;
    if (playback == nullptr || playback->Left()) {
        Reset();
        return;
    }
    // Stops and shot frames belong to one playback, so a different one clears them before it is
    // followed.
    if (playback != m_Watched) {
        Reset();
        m_Watched = playback;
    }
    if (m_Ask != nullptr && m_Ask->ActiveSelf() != !m_Asked)
        m_Ask->SetActive(!m_Asked);
    if (m_Work != nullptr && m_Slices.Due()) {
        if (m_Work->job.Advance(kSlice))
            Reviewed(m_Work->job.Marks());
        else
            ShowProgress(m_Work->job.Progress());
    }
    if (m_NothingLeft > 0) {
        m_NothingLeft -= deltaTime;
        if (m_NothingLeft <= 0 && m_Strip != nullptr)
            m_Strip->SetActive(false);
    }
    if (m_Stopped || m_Board == nullptr)
        return;
    // Stops passed while the review ran are left out.
    while (m_NextStop < m_Stops.size() && m_Board->m_Tally.ticks > m_Stops[m_NextStop].frame)
        ++m_NextStop;
    // With stops at frames 120 and 300 and a review that ends at tick 200, the loop moves
    // m_NextStop to 1 and this test waits for tick 300. The loop halts at the first stop not yet
    // passed, so it relies on stops in rising frame order.
    if (m_NextStop < m_Stops.size() && m_Board->m_Tally.ticks == m_Stops[m_NextStop].frame)
        StopAt(m_Stops[m_NextStop]);
}

void ReviewCoach::Ask() {
    if (m_Watched == nullptr || m_Asked)
        return;
    // Stays set until Reset, so a round is reviewed at most once per viewing.
    m_Asked = true;
    if (m_Ask != nullptr)
        m_Ask->SetActive(false);
    Begin(*m_Watched);
}

void ReviewCoach::Begin(const records::ReplayPlayback& playback) {
    const records::RoundRecord& record = playback.Record();
    m_ShotFrames.clear();
    for (const records::ReplayEvent& event : record.replay.events) {
        if (event.kind == records::ReplayEvent::Kind::Shot)
            m_ShotFrames.push_back(event.frame);
    }
    // Ids of 0 or less never match, so such rounds are reviewed each time.
    if (record.id > 0 && record.id == m_ReviewedId) {
        // Watched again: the marks are those found the last time.
        m_Stops = StopsOf(m_Marks);
        return;
    }
    m_Marks.clear();
    m_ReviewedId = record.id;
    auto work = std::make_shared<Work>(record, m_Limits);
    if (work->job.Done())
        return;  // a round that cannot be played on its own: nothing to review
    // Must be set before ShowStrip, which shows the progress track only while m_Work is held.
    m_Work = work;
    ShowStrip(kReviewingKey, {});
    ShowProgress(0);
    if (engine::WorkThread* worker = FrameSlices::Worker()) {
        std::weak_ptr<ReviewCoach*> self = m_Self;
        worker->Run([work] { work->job.Advance(); },
                    [work, self] {
                        // The result is dropped if the coach is gone or m_Work has changed since,
                        // as after a Reset.
                        const auto coach = self.lock();
                        if (coach && *coach != nullptr && (*coach)->m_Work == work)
                            (*coach)->Reviewed(work->job.Marks());
                    });
    }
}

// A mark names its shot by index: with shots at frames 40, 95 and 180, shot 1 gives a stop at
// frame 95. Marks outside the recorded shots are skipped.
std::vector<ReviewCoach::Stop> ReviewCoach::StopsOf(const std::vector<ReviewMark>& marks) const {
    std::vector<Stop> stops;
    for (const ReviewMark& mark : marks) {
        if (mark.shot >= 0 && static_cast<size_t>(mark.shot) < m_ShotFrames.size())
            stops.push_back({m_ShotFrames[static_cast<size_t>(mark.shot)], mark});
    }
    return stops;
}

// Takes the marks by value because the first step may free the job they came from.
void ReviewCoach::Reviewed(std::vector<ReviewMark> marks) {
    m_Work.reset();
    m_Marks = std::move(marks);
    m_Stops = StopsOf(m_Marks);
    if (m_Marks.empty()) {
        ShowStrip(kNothingKey, {});
        m_NothingLeft = kNothingSeconds;
    } else if (m_Strip != nullptr) {
        m_Strip->SetActive(false);
    }
}

void ReviewCoach::StopAt(const Stop& stop) {
    m_Stopped = true;
    Hold(true);
    ShowGuide(m_Played, stop.mark.played);
    ShowGuide(m_Better, stop.mark.best);
    ShowStrip(kBetterKey, std::to_string(static_cast<long>(std::lround(stop.mark.gain))));
    // Comes after ShowStrip, which hides this button.
    if (m_GoOn != nullptr)
        m_GoOn->SetActive(true);
}

void ReviewCoach::GoOn() {
    if (!m_Stopped)
        return;
    m_Stopped = false;
    // Without this step the tick count would still equal the stop's frame and the next Update
    // would halt again.
    ++m_NextStop;
    for (AimGuide* guide : {m_Played, m_Better}) {
        if (guide != nullptr)
            guide->Hide();
    }
    if (m_Strip != nullptr)
        m_Strip->SetActive(false);
    Hold(false);
}

void ReviewCoach::Hold(bool held) {
    // Enabled is the opposite of held, so equal values mean the board has yet to be switched.
    if (m_Board != nullptr && m_Board->Enabled() == held)
        m_Board->SetEnabled(!held);
}

void ReviewCoach::Reset() {
    if (m_Ask != nullptr && m_Ask->ActiveSelf())
        m_Ask->SetActive(false);
    m_Asked = false;
    // Update calls Reset every frame while no replay is watched; this ends those calls early.
    if (m_Watched == nullptr && !m_Stopped && m_Work == nullptr)
        return;
    if (m_Work != nullptr)
        m_ReviewedId = -1;  // left before its review finished: it is reviewed again
    m_Work.reset();
    m_Watched = nullptr;
    m_Stops.clear();
    m_NextStop = 0;
    m_NothingLeft = 0;
    // The board is enabled again only if this coach halted it.
    if (m_Stopped) {
        m_Stopped = false;
        Hold(false);
    }
    for (AimGuide* guide : {m_Played, m_Better}) {
        if (guide != nullptr)
            guide->Hide();
    }
    if (m_Strip != nullptr)
        m_Strip->SetActive(false);
}

void ReviewCoach::ShowStrip(const char* key, std::string value) {
    if (m_Strip != nullptr)
        m_Strip->SetActive(true);
    if (m_Text != nullptr)
        ShowKey(*m_Text, key, value);
    const bool reviewing = m_Work != nullptr;
    if (m_Track != nullptr && m_Track->ActiveSelf() != reviewing)
        m_Track->SetActive(reviewing);
    if (m_GoOn != nullptr && m_GoOn->ActiveSelf())
        m_GoOn->SetActive(false);
}

void ReviewCoach::ShowProgress(double progress) {
    if (m_Fill == nullptr)
        return;
    const float width = m_TrackWidth * static_cast<float>(progress);
    m_Fill->size.x = width;
    // The fill grows from the track's left end.
    m_Fill->Owner().SetLocalPosition({(width - m_TrackWidth) / 2, 0, 0});
}

void ReviewCoach::ShowGuide(AimGuide* guide, int column) {
    if (guide == nullptr || m_Board == nullptr || m_Board->m_Next == nullptr ||
        m_Board->m_Next->m_Image == nullptr)
        return;
    // The column's brick count serves as the guide's row: three bricks give row 3, and a column
    // with no entry gives 0.
    const auto bricks = m_Board->BricksDic().find(column);
    const int row =
        bricks == m_Board->BricksDic().end() ? 0 : static_cast<int>(bricks->second.size());
    const float contentY =
        m_Board->m_ContentRoot != nullptr ? m_Board->m_ContentRoot->LocalPosition().y : 0;
    guide->Show(column, row, contentY, m_Board->m_Next->m_Image->sprite);
}
