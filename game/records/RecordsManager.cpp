#include "game/records/RecordsManager.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/app/context.h"
#include "engine/base/log.h"
#include "engine/store/memory_store.h"
#include "engine/store/settings_store.h"
#include "game/progress/GameDataManager.h"
#include "game/records/DailyRounds.h"
#include "game/records/RecordText.h"
#include "game/records/ReplayCheck.h"
#include "game/round/RoundSetupText.h"
#include "game/round/RoundStateText.h"

namespace {

using records::ReplayEvent;

// A round that goes on from a stored board cannot be replayed from its start (the first reason
// a record got stays).
void MarkResumed(records::Replay& replay) {
    if (replay.playable)
        replay.why = records::Replay::Unwatchable::Resumed;
    replay.playable = false;
}

// Board ticks per second of play (the fixed simulation step is 1/30 s).
constexpr int kTicksPerSecond = 30;

// a + b, at most INT_MAX (counts are never negative).
int ClampedSum(int a, int b) {
    return static_cast<int>(std::min<int64_t>(int64_t{a} + b, INT_MAX));
}

// Looked up anew on each call, because Watch and EndPlayback exchange the context's pointer; null
// when there is no current context.
engine::SettingsStore* Store() {
    return engine::HasCurrent() ? engine::Current().store : nullptr;
}

}  // namespace

RecordsManager::RecordsManager() = default;
RecordsManager::~RecordsManager() {
    // A replay still playing hands the store back before the game goes.
    if (m_RealStore != nullptr && engine::HasCurrent())
        engine::Current().store = m_RealStore;
}

void RecordsManager::Init() {
    engine::SettingsStore* store = Store();
    if (store == nullptr) {
        engine::log::Error("RecordsManager: no settings store; rounds are not recorded");
        return;
    }
    LoadBook(*store);
    LoadRunningRound(*store);
    m_Daily = records::LoadDailyLog(*store);
}

void RecordsManager::LoadBook(engine::SettingsStore& store) {
    if (!store.HasKey(C_RECORDBOOK))
        return;
    const std::string text = store.GetString(C_RECORDBOOK, "");
    records::BookSalvage salvage = records::SalvageBookText(text);
    m_Book = std::move(salvage.book);
    if (salvage.dropped.empty())
        return;
    std::string why;
    for (const std::string& part : salvage.dropped)
        why += (why.empty() ? "" : "; ") + part;
    // The damaged text is kept aside once and replaced by what could be read of it, in one
    // batch: the next start reads a sound book and copies nothing again.
    const std::string salvaged = records::BookText(m_Book);
    std::string check;
    const bool sound = records::ReadBookText(salvaged, check).has_value();
    const bool replaced = sound && store.Batch([&](engine::SettingsStore& batch) {
        if (KeepAside(batch, C_RECORDBOOK, why))
            batch.SetString(C_RECORDBOOK, salvaged);
    });
    m_BookLocked = !replaced || store.GetString(C_RECORDBOOK, "") != salvaged;
    if (m_BookLocked) {
        engine::log::Error(
            "RecordsManager: the stored \"" + std::string(C_RECORDBOOK) + "\" cannot be read (" +
            why + ") and cannot be kept aside; it is left in place and not written this run");
    }
}

void RecordsManager::LoadRunningRound(engine::SettingsStore& store) {
    if (!store.HasKey(C_RECORDING))
        return;
    std::string why;
    const std::string text = store.GetString(C_RECORDING, "");
    auto record = records::ReadRecordText(text, why);
    if (!record) {
        store.Batch([&](engine::SettingsStore& batch) {
            if (KeepAside(batch, C_RECORDING, why))
                batch.DeleteKey(C_RECORDING);
        });
        return;
    }
    // The round goes on from its stored board, not from its start, so its replay is not exact.
    MarkResumed(record->replay);
    const bool boardStored = store.GetInt(GameDataManager::C_BRICKCOUNT, 0) > 0;
    if (boardStored) {
        m_Recording = *record;
        GoOnFrom(*record);
        return;
    }
    // The round was dropped by a save that could not add it (the app left during the
    // continue offer and never came back): it joins the book now.
    store.Batch([&](engine::SettingsStore& batch) {
        Rank(batch, std::move(*record));
        batch.DeleteKey(C_RECORDING);
    });
}

bool RecordsManager::KeepAside(engine::SettingsStore& batch, const char* key,
                               const std::string& why) {
    // Under the first free number, unless an earlier start kept the same text already.
    const std::optional<engine::Value> value = batch.GetValue(key);
    if (!value)
        return false;
    std::string aside;
    for (int n = 1; aside.empty(); ++n) {
        std::string name = std::string(C_DAMAGED_PREFIX) + key + "_" + std::to_string(n);
        if (!batch.HasKey(name) || batch.GetValue(name) == value)
            aside = std::move(name);
    }
    if (!batch.SetValue(aside, *value))
        return false;
    // A store of this run only keeps nothing for later: the log says so instead.
    const std::string kept = batch.Persistent() ? "its text is kept under \"" + aside + "\""
                                                : "this run saves nothing, so nothing is kept";
    engine::log::Error(std::string("RecordsManager: the stored \"") + key + "\" cannot be read (" +
                       why + "); " + kept + " and the game goes on with what could be read of it");
    return true;
}

void RecordsManager::BeginRound(int mode, int level, bool tutorial) {
    if (Watching())
        return;
    records::RoundRecord record;
    record.mode = mode;
    record.replay.mode = mode;
    record.replay.level = mode == 2 ? level : 0;
    record.replay.playable = !tutorial;
    if (tutorial)
        record.replay.why = records::Replay::Unwatchable::Tutorial;
    record.replay.tutorial = tutorial;
    if (m_Calls.roundSetup) {
        record.replay.rulesVersion = kRulesVersion;
        record.replay.setup = SetupText(m_Calls.roundSetup(mode, tutorial));
    }
    m_Recording = std::move(record);
    m_Before = {};
    m_FrameBase = 0;
}

bool RecordsManager::HintAllowed() const {
    if (!m_Recording || Watching() || m_Recording->replay.tutorial || m_Recording->mode < 0 ||
        m_Recording->mode > 1)
        return false;
    const uint64_t seed = m_Calls.roundSeed ? m_Calls.roundSeed() : m_Recording->replay.seed;
    const std::optional<int64_t> day = records::DailyDayOf(seed, m_Recording->mode, Today());
    return !day || m_Daily.RankedScore(*day, m_Recording->mode).has_value();
}

void RecordsManager::MarkHinted() {
    if (!m_Recording || Watching() || m_Recording->hinted)
        return;
    m_Recording->hinted = true;
    engine::SettingsStore* store = engine::HasCurrent() ? engine::Current().store : nullptr;
    if (store == nullptr)
        return;
    store->Batch([this](engine::SettingsStore& batch) {
        WriteChecked(batch, C_RECORDING, records::RecordText(CurrentRecord()),
                     records::ReadRecordText);
    });
}

void RecordsManager::GoOnFrom(const records::RoundRecord& sofar) {
    constexpr int kMostSeconds = INT_MAX / kTicksPerSecond;
    m_Before = {sofar.score,
                sofar.coins,
                sofar.shots,
                sofar.merges,
                sofar.largest,
                std::min(sofar.seconds, kMostSeconds) * kTicksPerSecond,
                0,
                false};
    m_FrameBase = sofar.replay.frames;
}

int RecordsManager::RecordFrame(int tick) const {
    const int lastEvent = m_Recording && !m_Recording->replay.events.empty()
                              ? m_Recording->replay.events.back().frame
                              : 0;
    return std::max(lastEvent, ClampedSum(m_FrameBase, tick));
}

void RecordsManager::RoundReady() {
    if (!m_Recording || Watching())
        return;
    // A board that kept the stored round's steps counts on from them: its ticks are the
    // round's own (only a round stored without its steps starts again from 0).
    if (m_FrameBase > 0 && m_Calls.roundFacts && m_Calls.roundFacts().ticks >= m_FrameBase)
        m_FrameBase = 0;
    if (m_Calls.roundSeed)
        m_Recording->replay.seed = m_Calls.roundSeed();
}

void RecordsManager::RecordShot(int tick, int column) {
    if (!m_Recording || Watching())
        return;
    m_Recording->replay.events.push_back(
        {RecordFrame(tick), ReplayEvent::Kind::Shot, column, false});
}

void RecordsManager::RecordInput(int step, RoundAction action) {
    // What leaving a replay does to the board (while the manager applies it) is not the
    // recorded round's.
    if (!m_Recording || Watching() || m_Applying)
        return;
    std::vector<records::RoundInputAt>& inputs = m_Recording->replay.inputs;
    const int frame = std::max(inputs.empty() ? 0 : inputs.back().step, RecordFrame(step));
    inputs.push_back({frame, action});
}

void RecordsManager::RecordAction(ReplayEvent::Kind kind, int value) {
    if (!m_Recording || Watching() || !m_Calls.roundFacts)
        return;
    const RoundFacts facts = m_Calls.roundFacts();
    ReplayEvent event{RecordFrame(facts.ticks), kind, value, false};
    if (facts.tickedThisFrame) {
        event.frame = RecordFrame(std::max(0, facts.ticks - 1));
        event.late = true;
    }
    m_Recording->replay.events.push_back(event);
}

records::RoundRecord RecordsManager::CurrentRecord() const {
    records::RoundRecord record = *m_Recording;
    const RoundFacts facts = m_Calls.roundFacts ? m_Calls.roundFacts() : RoundFacts{};
    record.score = facts.score;
    record.coins = facts.coins;
    record.shots = ClampedSum(m_Before.shots, facts.shots);
    record.merges = ClampedSum(m_Before.merges, facts.merges);
    record.largest = std::max(m_Before.largest, facts.largest);
    record.seconds = ClampedSum(m_Before.playTicks, facts.playTicks) / kTicksPerSecond;
    const int lastEvent = record.replay.events.empty() ? 0 : record.replay.events.back().frame;
    record.replay.frames = std::max(lastEvent, ClampedSum(m_FrameBase, facts.ticks));
    record.date = m_Calls.now ? m_Calls.now() : 0;
    if (m_Calls.roundState) {
        const std::string state = m_Calls.roundState();
        record.replay.finalState = Digest(state);
        record.replay.check = records::CheckDigest(record.replay, state);
    }
    return record;
}

void RecordsManager::WriteWithSave(engine::SettingsStore& batch, bool roundGoesOn) {
    if (!m_Recording || Watching())
        return;
    if (roundGoesOn || m_Held) {
        WriteChecked(batch, C_RECORDING, records::RecordText(CurrentRecord()),
                     records::ReadRecordText);
        return;
    }
    RecordAction(ReplayEvent::Kind::End);
    records::RoundRecord record = CurrentRecord();
    m_Recording.reset();
    batch.DeleteKey(C_RECORDING);
    Rank(batch, std::move(record));
}

void RecordsManager::Rank(engine::SettingsStore& batch, records::RoundRecord record) {
    // A round left before its first shot was not played.
    if (record.shots == 0)
        return;
    const int id = m_Book.Add(record);
    if (id > 0) {
        record.id = id;
        records::NoteDailyRound(batch, m_Daily, record);
    }
    if (m_BookLocked) {
        engine::log::Error(
            "RecordsManager: the round is ranked for this run only: the stored "
            "records could not be read and are left as they are");
        return;
    }
    WriteChecked(batch, C_RECORDBOOK, records::BookText(m_Book), records::ReadBookText);
}

template <class Read>
bool RecordsManager::WriteChecked(engine::SettingsStore& batch, const char* key,
                                  const std::string& text, Read read) {
    // What the next start could not read is never stored: the value stored before stays.
    std::string why;
    if (!read(text, why)) {
        engine::log::Error(std::string("RecordsManager: \"") + key +
                           "\" is not written: its text would not read back (" + why + ")");
        return false;
    }
    batch.SetString(key, text);
    return true;
}

int64_t RecordsManager::Today() const {
    if (m_Calls.now)
        return records::UtcDay(m_Calls.now());
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return records::UtcDay(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

std::optional<records::Challenge> RecordsManager::TodaysChallenge() const {
    const std::vector<records::RoundRecord> last = m_Book.Last();
    if (last.empty())
        return std::nullopt;
    return records::TodaysChallenge(m_Daily, last.front());
}

bool RecordsManager::Watch(int id) {
    const std::optional<records::RoundRecord> record = m_Book.Find(id);
    if (!record) {
        engine::log::Error("RecordsManager.Watch: no round " + std::to_string(id));
        return false;
    }
    return WatchRound(*record);
}

bool RecordsManager::WatchRound(const records::RoundRecord& round) {
    if (!round.replay.playable) {
        engine::log::Error("RecordsManager.Watch: round " + std::to_string(round.id) +
                           " cannot be replayed (a resumed or tutorial round)");
        return false;
    }
    if (Watching() || !m_Calls.startReplayRound) {
        engine::log::Error("RecordsManager.Watch: a replay is already playing");
        return false;
    }
    engine::SettingsStore* store = Store();
    if (store == nullptr)
        return false;
    // What the player has is stored first, as when the app is paused: the replay plays on a
    // copy of the store and the progress comes back from the real one afterwards, whatever
    // the player did before it. A round being played is saved with its board; the board keeps
    // it and puts it back exactly, or else it goes on from its save (its own replay then no
    // longer runs from its start).
    const bool rebuilt =
        m_Recording && !(m_Calls.roundKeptOverReplay && m_Calls.roundKeptOverReplay());
    if (rebuilt)
        MarkResumed(m_Recording->replay);
    if (m_Calls.saveProgress)
        m_Calls.saveProgress();
    if (rebuilt)
        GoOnFrom(CurrentRecord());
    // Everything the game writes while the replay plays goes to a copy of the store, so the
    // replay changes no stored progress.
    engine::StoreValues values;
    for (const engine::StoreEntry& entry : store->Entries()) {
        if (auto value = store->GetValue(entry.key))
            values.emplace(entry.key, *value);
    }
    m_ReplayStore = std::make_unique<engine::MemoryStore>(std::move(values));
    m_RealStore = store;
    engine::Current().store = m_ReplayStore.get();
    m_Retired.reset();
    m_Playback = std::make_unique<records::ReplayPlayback>(round);
    m_Playback->m_ApplySpeed = [this](int speed) {
        if (m_Calls.setStepsPerFrame)
            m_Calls.setStepsPerFrame(speed);
    };
    m_Playback->m_OnLeave = [this] { EndPlayback(); };
    m_LastReplayMatched.reset();
    m_Applying = true;
    m_Calls.startReplayRound(round.replay);
    m_Applying = false;
    return true;
}

bool RecordsManager::WatchAgain() {
    if (m_Playback == nullptr || !m_Playback->Finished())
        return false;
    const records::RoundRecord round = m_Playback->Record();
    m_Playback->Leave();
    return WatchRound(round);
}

void RecordsManager::BeforeTick(int tick) {
    Apply(tick, false);
}

void RecordsManager::AfterTick(int tick) {
    Apply(tick, true);
}

void RecordsManager::Apply(int tick, bool late) {
    if (!m_Playback || m_Playback->Finished() || m_Playback->Left())
        return;
    // Counts finished ticks: before tick 119 that is 119, after it 120.
    m_Playback->SetFramesPlayed(tick + (late ? 1 : 0));
    // EventsAt returns its own list, so the loop stays valid even if an applied event ends or
    // leaves the replay; the check after each event then stops it.
    for (const ReplayEvent& event : m_Playback->EventsAt(tick, late)) {
        if (event.kind == ReplayEvent::Kind::End) {
            ReplayEnded();
            return;
        }
        m_Applying = true;
        if (m_Calls.applyEvent)
            m_Calls.applyEvent(event);
        m_Applying = false;
        if (!m_Playback || m_Playback->Finished())
            return;
    }
}

void RecordsManager::ReplayEnded() {
    if (!m_Playback || m_Playback->Finished())
        return;
    // Marked first, so a second call, such as the board's game over following the End event,
    // returns without comparing again. m_Playback stays set, and with it Watching(), until the
    // replay is left.
    m_Playback->Finish();
    const records::RoundRecord& record = m_Playback->Record();
    const std::string reached = m_Calls.roundState ? Digest(m_Calls.roundState()) : "";
    m_LastReplayMatched = reached == record.replay.finalState;
    if (*m_LastReplayMatched) {
        engine::log::Info("Replay of round " + std::to_string(record.id) +
                          " reached its recorded state");
    } else {
        engine::log::Error("Replay of round " + std::to_string(record.id) +
                           " did not reach its recorded state (recorded " +
                           record.replay.finalState + ", reached " + reached + ")");
    }
    if (m_Calls.replayEnded)
        m_Calls.replayEnded();
}

// Empty when no replay is open; otherwise tells whether a continue or video decision occurs
// anywhere in the recorded events, whether or not it has been played yet.
std::optional<bool> RecordsManager::RecordedOffer() const {
    if (!m_Playback)
        return std::nullopt;
    const std::vector<ReplayEvent>& events = m_Playback->Record().replay.events;
    return std::any_of(events.begin(), events.end(), [](const ReplayEvent& event) {
        switch (event.kind) {
            case ReplayEvent::Kind::ContinueAccepted:
            case ReplayEvent::Kind::ContinueDeclined:
            case ReplayEvent::Kind::VideoSuccess:
            case ReplayEvent::Kind::VideoFailure:
                return true;
            default:
                return false;
        }
    });
}

// The order matters: the real store is back and m_Playback is empty before leaveReplay runs, so
// that call works on the stored progress and no longer counts as watching. The copy is freed last,
// when the context no longer points to it.
void RecordsManager::EndPlayback() {
    if (!m_Playback)
        return;
    if (m_Calls.setStepsPerFrame)
        m_Calls.setStepsPerFrame(1);
    if (engine::HasCurrent() && m_RealStore != nullptr)
        engine::Current().store = m_RealStore;
    m_RealStore = nullptr;
    // The playback's own Leave is running: it is freed with the next replay or the manager.
    m_Retired = std::move(m_Playback);
    m_Applying = true;
    if (m_Calls.leaveReplay)
        m_Calls.leaveReplay();
    m_Applying = false;
    m_ReplayStore.reset();
}
