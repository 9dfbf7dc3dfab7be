#pragma once

#include <initializer_list>

#include "game/records/RecordBook.h"

// A record book of finished rounds, `scores` in `mode` in the order given, each round's largest
// brick 2048 and its length a minute and a bit.
inline void AddRounds(records::RecordBook& book, int mode, std::initializer_list<int> scores) {
    for (const int score : scores) {
        records::RoundRecord record;
        record.mode = mode;
        record.score = score;
        record.largest = 2048;
        record.shots = 40;
        record.merges = 12;
        record.seconds = 65;
        record.date = 1798156800;  // 2026-12-25
        record.replay.mode = mode;
        record.replay.seed = 1000 + static_cast<uint64_t>(score);
        book.Add(record);
    }
}
