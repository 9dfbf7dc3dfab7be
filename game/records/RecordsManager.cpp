#include "game/records/RecordsManager.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/app/context.h"
#include "engine/base/log.h"
#include "engine/store/memory_store.h"
#include "engine/store/settings_store.h"
#include "game/progress/GameDataManager.h"
#include "game/records/RecordText.h"
#include "game/records/ReplayCheck.h"
#include "game/round/RoundSetupText.h"
#include "game/round/RoundStateText.h"

namespace {

using records::ReplayEvent;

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
}

void RecordsManager::LoadBook(engine::SettingsStore& store) {
    if (!store.HasKey(C_RECORDBOOK))
        return;
    std::string why;
    const std::string text = store.GetString(C_RECORDBOOK, "");
    if (auto book = records::ReadBookText(text, why)) {
        m_Book = std::move(*book);
        return;
    }
    m_BookLocked = !KeepAside(store, C_RECORDBOOK, why);
}

void RecordsManager::LoadRunningRound(engine::SettingsStore& store) {
    if (!store.HasKey(C_RECORDING))
        return;
    std::string why;
    auto record = records::ReadRecordText(store.GetString(C_RECORDING, ""), why);
    if (!record) {
        if (KeepAside(store, C_RECORDING, why))
            store.DeleteKey(C_RECORDING);
        return;
    }
    // The round goes on from its stored board, not from its start, so its replay is not exact.
    record->replay.playable = false;
    const bool boardStored = store.GetInt(GameDataManager::C_BRICKCOUNT, 0) > 0;
    if (boardStored) {
        m_Before = {record->score,
                    record->coins,
                    record->shots,
                    record->merges,
                    record->largest,
                    record->seconds * 30,
                    0,
                    false};
        m_Recording = std::move(*record);
        return;
    }
    // The round was dropped by a save that could not add it (the app left during the
    // continue offer and never came back): it joins the book now.
    m_Book.Add(std::move(*record));
    store.Batch([&](engine::SettingsStore& batch) {
        if (!m_BookLocked)
            batch.SetString(C_RECORDBOOK, records::BookText(m_Book));
        batch.DeleteKey(C_RECORDING);
    });
}

bool RecordsManager::KeepAside(engine::SettingsStore& store, const char* key,
                               const std::string& why) {
    const std::optional<engine::Value> value = store.GetValue(key);
    const std::string aside = [&] {
        for (int n = 1; n <= kMaxDamagedCopies; ++n) {
            std::string name = std::string(C_DAMAGED_PREFIX) + key + "_" + std::to_string(n);
            if (!store.HasKey(name))
                return name;
        }
        return std::string();
    }();
    const bool kept = value && !aside.empty() && store.SetValue(aside, *value);
    if (kept) {
        engine::log::Error(std::string("RecordsManager: the stored \"") + key +
                           "\" cannot be read (" + why + "); it is kept under \"" + aside +
                           "\" and the game goes on without it");
    } else {
        engine::log::Error(std::string("RecordsManager: the stored \"") + key +
                           "\" cannot be read (" + why +
                           ") and cannot be kept aside; it is left in place and not written "
                           "this run");
    }
    return kept;
}

void RecordsManager::BeginRound(int mode, int level, bool tutorial) {
    if (Watching())
        return;
    records::RoundRecord record;
    record.mode = mode;
    record.replay.mode = mode;
    record.replay.level = mode == 2 ? level : 0;
    record.replay.playable = !tutorial;
    record.replay.tutorial = tutorial;
    if (m_Calls.roundSetup) {
        record.replay.rulesVersion = kRulesVersion;
        record.replay.setup = SetupText(m_Calls.roundSetup(mode, tutorial));
    }
    m_Recording = std::move(record);
    m_Before = {};
}

void RecordsManager::RoundReady() {
    if (!m_Recording || Watching() || !m_Calls.roundSeed)
        return;
    m_Recording->replay.seed = m_Calls.roundSeed();
}

void RecordsManager::RecordShot(int tick, int column) {
    if (!m_Recording || Watching())
        return;
    m_Recording->replay.events.push_back({tick, ReplayEvent::Kind::Shot, column, false});
}

void RecordsManager::RecordInput(int step, RoundAction action) {
    if (!m_Recording || Watching())
        return;
    m_Recording->replay.inputs.push_back({step, action});
}

void RecordsManager::RecordAction(ReplayEvent::Kind kind, int value) {
    if (!m_Recording || Watching() || !m_Calls.roundFacts)
        return;
    const RoundFacts facts = m_Calls.roundFacts();
    ReplayEvent event{facts.ticks, kind, value, false};
    if (facts.tickedThisFrame) {
        event.frame = std::max(0, facts.ticks - 1);
        event.late = true;
    }
    m_Recording->replay.events.push_back(event);
}

records::RoundRecord RecordsManager::CurrentRecord() const {
    records::RoundRecord record = *m_Recording;
    const RoundFacts facts = m_Calls.roundFacts ? m_Calls.roundFacts() : RoundFacts{};
    record.score = facts.score;
    record.coins = facts.coins;
    record.shots = m_Before.shots + facts.shots;
    record.merges = m_Before.merges + facts.merges;
    record.largest = std::max(m_Before.largest, facts.largest);
    record.seconds = (m_Before.playTicks + facts.playTicks) / 30;
    record.replay.frames = facts.ticks;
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
        batch.SetString(C_RECORDING, records::RecordText(CurrentRecord()));
        return;
    }
    RecordAction(ReplayEvent::Kind::End);
    records::RoundRecord record = CurrentRecord();
    m_Recording.reset();
    batch.DeleteKey(C_RECORDING);
    // A round left before its first shot was not played.
    if (record.shots == 0)
        return;
    m_Book.Add(std::move(record));
    if (m_BookLocked) {
        engine::log::Error(
            "RecordsManager: the round is ranked for this run only: the stored "
            "records could not be read and are left as they are");
        return;
    }
    batch.SetString(C_RECORDBOOK, records::BookText(m_Book));
}

bool RecordsManager::Watch(int id) {
    const std::optional<records::RoundRecord> record = m_Book.Find(id);
    if (!record) {
        engine::log::Error("RecordsManager.Watch: no round " + std::to_string(id));
        return false;
    }
    if (!record->replay.playable) {
        engine::log::Error("RecordsManager.Watch: round " + std::to_string(id) +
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
    if (m_Recording && m_Calls.suspendRound) {
        // The round being played is saved with its board and goes on from it afterwards (its
        // own replay then no longer runs from its start).
        m_Recording->replay.playable = false;
        m_Calls.suspendRound();
        if (m_Recording) {
            const records::RoundRecord sofar = CurrentRecord();
            m_Before = {sofar.score,   sofar.coins,        sofar.shots, sofar.merges,
                        sofar.largest, sofar.seconds * 30, 0,           false};
        }
    }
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
    m_Playback = std::make_unique<records::ReplayPlayback>(*record);
    m_Playback->m_ApplySpeed = [this](int speed) {
        if (m_Calls.setStepsPerFrame)
            m_Calls.setStepsPerFrame(speed);
    };
    m_Playback->m_OnLeave = [this] { EndPlayback(); };
    m_LastReplayMatched.reset();
    m_Applying = true;
    m_Calls.startReplayRound(record->replay);
    m_Applying = false;
    return true;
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
    m_Playback->SetFramesPlayed(tick + (late ? 1 : 0));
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
