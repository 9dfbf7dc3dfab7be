#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// What a data directory's store holds of the progress record and the board snapshot.
struct StoredRound {
    bool hasRecord = false;  // a whole-record save has been made
    int brickCount = 0;
    std::array<std::vector<int>, 5> columns;
    int score = 0;
    int maxScore = 0;
    float downValue = 0;
    int money = 0;
};

// Opens the store of `dataDir` as the game does and reads the record into `round`. Returns the
// problems found: a store that cannot be kept or was put aside as unreadable, part of a record
// (some of a save's keys without the others), a snapshot whose columns do not add up to its
// brick count or hold texts that are not brick values.
std::vector<std::string> ReadStoredRound(const std::filesystem::path& dataDir, StoredRound& round);
