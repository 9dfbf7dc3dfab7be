#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/core/scene_singleton.h"
#include "game/records/ChallengeCode.h"
#include "game/records/DailyLog.h"
#include "game/records/RecordBook.h"
#include "game/records/ReplayPlayback.h"
#include "game/round/RoundSetup.h"

namespace engine {
class SettingsStore;
class MemoryStore;
}  // namespace engine

// The running round's counts as the board has them.
struct RoundFacts {
    int score = 0;
    int coins = 0;
    int shots = 0;
    int merges = 0;
    int largest = 0;
    int playTicks = 0;
    // Board ticks since the round became ready, and whether the board ticked this frame.
    int ticks = 0;
    bool tickedThisFrame = false;
};

// What the records manager asks of the board and the flow; bound by the composition root.
struct RecordsCalls {
    // Starts the replay's round: the board set up for `replay` and waiting for its first shot.
    std::function<void(const records::Replay&)> startReplayRound;
    // After a replay (ended or left): the progress as stored, and home (or the resume prompt).
    std::function<void()> leaveReplay;
    // Applies one recorded input to the board or the flow.
    std::function<void(const records::ReplayEvent&)> applyEvent;
    // The replay reached its end: the board stops where it is.
    std::function<void()> replayEnded;
    // A text describing the running round's state; equal texts mean equal rounds.
    std::function<std::string()> roundState;
    std::function<RoundFacts()> roundFacts;
    // The seed the board's round draws from.
    std::function<uint64_t()> roundSeed;
    // Simulation steps per displayed frame.
    std::function<void(int)> setStepsPerFrame;
    // Saves the player's progress, and the running round with its board, as when the app is
    // paused (before a replay).
    std::function<void()> saveProgress;
    // Whether the board keeps the running round exactly as it stands across a replay (it is
    // paused between its waits); else it is rebuilt from its save afterwards.
    std::function<bool()> roundKeptOverReplay;
    // The setup a round of `mode` plays with (`tutorial`: the tutorial round).
    std::function<RoundSetup(int mode, bool tutorial)> roundSetup;
    // Seconds since 1970-01-01 UTC.
    std::function<int64_t()> now;
    // Today's daily round of `mode` on `seed` is about to start (the world board's ticket is
    // taken for it here); may be empty.
    std::function<void(int mode, uint64_t seed)> dailyStarting;
};

// Owns the record book: loads it at start, records the running round's inputs, adds every
// finished round to the book in the same store batch as the save that ends it, and plays
// replays.
class RecordsManager : public SceneSingleton<RecordsManager> {
  public:
    // The settings-store keys of the records; no other part of the game uses them.
    static constexpr const char* C_RECORDBOOK = "RECORDS_BOOK";
    static constexpr const char* C_RECORDING = "RECORDS_RUNNING";
    // An unreadable stored value's text is copied under this prefix and its key, with a
    // number, once, and replaced by what could be read of it.
    static constexpr const char* C_DAMAGED_PREFIX = "RECORDS_DAMAGED_";

    RecordsManager();
    ~RecordsManager() override;

    // Loads the book and any running round from the store. A round or part of the book that
    // cannot be read is dropped alone: the damaged text is kept aside and logged once, and the
    // stored book becomes what could be read of it.
    void Init() override;

    const records::RecordBook& Book() const { return m_Book; }
    // The daily rounds played: the ranked score of each day, the streak, the month.
    const records::DailyLog& Daily() const { return m_Daily; }
    // The UTC day now (days since 1970-01-01).
    int64_t Today() const;
    // When the round last added to the book was a daily round, its day's challenge with the
    // day's ranked score (what "Share today's" hands over).
    std::optional<records::Challenge> TodaysChallenge() const;
    // Starts watching the round `id`; false (and logged) when the book does not hold it or its
    // replay cannot be played.
    bool Watch(int id);
    // Starts watching `round`, which need not be in the book (a world board's round); false
    // (and logged) when its replay cannot be played or another plays.
    bool WatchRound(const records::RoundRecord& round);
    // Leaves the replay that reached its end and watches its round again from its start.
    bool WatchAgain();
    // The replay being watched, or null.
    records::ReplayPlayback* Playback() { return m_Playback.get(); }
    bool Watching() const { return m_Playback != nullptr; }
    // An input the player made during a replay is ignored; the replay's own are applied.
    bool IgnoresPlayerInput() const { return Watching() && !m_Applying; }

    // Recording. A new round of `mode` (and `level`) begins; `tutorial` when it is the tutorial
    // round (which is ranked but cannot be replayed).
    void BeginRound(int mode, int level, bool tutorial);
    // The board is ready for the round's first shot: its seed is the round's from now on.
    void RoundReady();
    void RecordShot(int tick, int column);
    // An input the round received from outside its tick, before its step `step`.
    void RecordInput(int step, RoundAction action);
    // A decision of the flow, taking effect before the board's next tick (or after the tick of
    // this frame when the board has ticked).
    void RecordAction(records::ReplayEvent::Kind kind, int value = 0);
    // Part of every progress save: the running round goes on, or it is over and joins the book.
    void WriteWithSave(engine::SettingsStore& batch, bool roundGoesOn);
    bool Recording() const { return m_Recording.has_value(); }
    // Whether the coach's hint may be used in the running round: a round of the normal or the
    // hard mode being played (not watched, not the tutorial) that is not the day's ranked daily
    // round (a later daily round of the day is practice and may).
    bool HintAllowed() const;
    // The running round used a hint.
    bool Hinted() const { return m_Recording && m_Recording->hinted; }
    // The running round used a hint: it is marked at once in the store (so it stays marked
    // after a restart) and is never ranked.
    void MarkHinted();
    // While held, a save that ends the round keeps it open instead (the app leaves during the
    // continue offer: the player may still come back and take it).
    void HoldRound(bool hold) { m_Held = hold; }

    // Playback, from the board's ticks.
    void BeforeTick(int tick);
    void AfterTick(int tick);
    // The replay's round ended (its last input, or the board's game over): its state is
    // compared with the recorded one.
    void ReplayEnded();
    // While a replay plays: whether its round was offered the continue (its record holds the
    // offer's outcome); nullopt otherwise. The ads of today do not decide a recorded round.
    std::optional<bool> RecordedOffer() const;
    // Whether the last replay that ended reached its recorded state.
    std::optional<bool> LastReplayMatched() const { return m_LastReplayMatched; }

    RecordsCalls m_Calls;

  private:
    void LoadBook(engine::SettingsStore& store);
    void LoadRunningRound(engine::SettingsStore& store);
    // Copies the unreadable value stored under `key` aside in `batch` (once: a copy an earlier
    // start made of the same value is used again); false when it could not be kept.
    bool KeepAside(engine::SettingsStore& batch, const char* key, const std::string& why);
    // Adds an ended round to the book and writes the book in `batch`.
    void Rank(engine::SettingsStore& batch, records::RoundRecord record);
    records::RoundRecord CurrentRecord() const;
    // The round goes on from a stored board whose counts (and steps) `sofar` holds: the board
    // counts again from zero, the record goes on from these.
    void GoOnFrom(const records::RoundRecord& sofar);
    // The record's step for the board's tick `tick`: counted from the round's start, never
    // before an event already recorded.
    int RecordFrame(int tick) const;
    // Stores `text` under `key` in `batch` when it reads back as `read` wants; else logs why and
    // leaves the stored value as it was.
    template <class Read>
    bool WriteChecked(engine::SettingsStore& batch, const char* key, const std::string& text,
                      Read read);
    void Apply(int tick, bool late);
    void EndPlayback();

    records::RecordBook m_Book;
    records::DailyLog m_Daily;
    // The round being recorded, and the counts it had before the board's (a resumed round).
    std::optional<records::RoundRecord> m_Recording;
    RoundFacts m_Before;
    // Steps of the round before the board's tick count last started again from 0 (a round
    // stored without its steps; 0 once the board counts on from the stored ones).
    int m_FrameBase = 0;
    // The stored book could not be read nor kept aside: it is not overwritten this run.
    bool m_BookLocked = false;
    std::unique_ptr<records::ReplayPlayback> m_Playback;
    std::unique_ptr<records::ReplayPlayback> m_Retired;
    // While a replay plays, the game writes to this copy of the store.
    std::unique_ptr<engine::MemoryStore> m_ReplayStore;
    engine::SettingsStore* m_RealStore = nullptr;
    bool m_Applying = false;
    bool m_Held = false;
    std::optional<bool> m_LastReplayMatched;
};
