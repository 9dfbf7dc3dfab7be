#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/core/scene_singleton.h"
#include "game/records/RecordBook.h"
#include "game/records/ReplayPlayback.h"

namespace engine {
class SettingsStore;
}

// What the records manager asks of the board and the flow; bound by the composition root.
struct RecordsCalls {
    // Starts a round of `mode` (and `level` in the level mode) from `seed`, for a replay.
    std::function<void(int mode, int level, uint64_t seed)> startReplayRound;
    // Ends a replay: back home, nothing saved.
    std::function<void()> leaveReplay;
    // Applies one recorded input to the board or the flow.
    std::function<void(const records::ReplayEvent&)> applyEvent;
    // The digest of the running round's state, compared with the recorded one.
    std::function<std::string()> finalState;
    // Simulation steps per displayed frame.
    std::function<void(int)> setStepsPerFrame;
};

// Owns the record book: loads it at start, records the running round's inputs, adds every
// finished round to the book in the same store batch as the game-over save, and plays replays.
class RecordsManager : public SceneSingleton<RecordsManager> {
  public:
    // The settings-store keys of the records; no other part of the game uses them.
    static constexpr const char* C_RECORDBOOK = "RECORDS_BOOK";
    static constexpr const char* C_RECORDING = "RECORDS_RUNNING";
    // Where an unreadable stored book is kept aside, under the same key with this prefix.
    static constexpr const char* C_DAMAGED_PREFIX = "RECORDS_DAMAGED_";

    // Loads the book from the store; a book that cannot be read is kept aside and logged, and
    // the game starts with an empty one.
    void Init() override;
    void Update(float deltaTime) override;

    const records::RecordBook& Book() const { return m_Book; }
    // Starts watching the round `id`; false (and logged) when the book does not hold it or its
    // replay cannot be played.
    bool Watch(int id);
    // The replay being watched, or null.
    records::ReplayPlayback* Playback() { return m_Playback.get(); }
    bool Watching() const { return m_Playback != nullptr; }

    RecordsCalls m_Calls;

  private:
    records::RecordBook m_Book;
    std::unique_ptr<records::ReplayPlayback> m_Playback;
};
