/*
 * Reads the store a run left behind and returns what is wrong with it as texts, an empty list
 * meaning that no check failed. ReadStoredRound opens the store, looks for one that was put aside,
 * checks that a save is complete and fills the round. With a positive brick count it goes on to
 * CheckSnapshot, which parses the columns and compares them with the stored count. A problem does
 * not end the reading, so one call can report several.
 */
#include "tests/kill/stored_round.h"

#include <charconv>

#include "engine/store/sqlite_store.h"
#include "game/progress/GameDataManager.h"

namespace {

using GDM = GameDataManager;

// Every key a whole-record save writes, with or without a board snapshot.
constexpr const char* kRecordKeys[] = {
    GDM::C_BOOLCONTINUEGAME,
    GDM::C_SCORE,
    GDM::C_MAXSCORE,
    GDM::C_CONTINUEVIDEO,
    GDM::C_BIGENDVIDEO,
    GDM::C_RESUMEVIDEO,
    GDM::C_PAUSEVIDEO,
    GDM::C_OPENVIDEO,
    GDM::C_GALOGINSTATE,
    GDM::C_NORMALMAXGAMETIMES,
    GDM::C_HARDMAXGAMETIMES,
    GDM::C_HARDSTARTTIMES,
    GDM::C_DAY,
    GDM::C_MONEY,
    GDM::C_GRADE,
    GDM::C_GRADETIMER,
    GDM::C_AD,
    GDM::C_AUDIO,
    GDM::C_PHONESHAKE,
    GDM::C_USESKIN,
    GDM::C_PROCESSOPEN,
    GDM::C_PROCESSFIRSTSHOOT,
    GDM::C_PROCESS_2048,
    GDM::C_PROCESS_4096,
    GDM::C_PROCESS_8192,
    GDM::C_PROCESS_COVER,
    GDM::C_GAMEDAY,
    GDM::C_DAYTWOSEND,
    GDM::C_UNLOCKSKIN,
    GDM::C_BRICKCOUNT,
    GDM::C_DOWNVALUE,
    GDM::C_DOWNSPEED,
    GDM::C_ISOPENACHIEVE,
    GDM::C_GETMONEY,
};
// Keys only a whole-record save writes: any of them means a save was made.
constexpr const char* kSaveOnlyKeys[] = {GDM::C_MAXSCORE, GDM::C_SCORE, GDM::C_BRICKCOUNT,
                                         GDM::C_BOOLCONTINUEGAME, GDM::C_UNLOCKSKIN};

// Accepts the powers of two from 2 to 1048576. Such a number has a single bit set, so 8 & 7 is 0
// while 6 & 5 is 4. The lower bound is needed because 0 and 1 would pass the bit test.
bool IsBrickValue(int value) {
    return value >= 2 && value <= (1 << 20) && (value & (value - 1)) == 0;
}

// Splits a ":"-joined text of numbers; false when a piece is not a number.
bool ParseList(const std::string& text, std::vector<int>& out) {
    out.clear();
    // An empty text is a list without entries; the loop would take it for one bad piece.
    if (text.empty())
        return true;
    size_t start = 0;
    while (true) {
        // After the last colon find returns npos, which min turns into the length. In "2:16" the
        // pieces end at 1 and 4, giving 2 and 16.
        const size_t end = std::min(text.find(':', start), text.size());
        int value = 0;
        auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, value);
        // Parsing has to reach the end of the piece, so "4x" is refused although 4 was read. An
        // empty piece, as in "2::4", and a number too large for int come back as an error code.
        if (ec != std::errc() || ptr != text.data() + end)
            return false;
        out.push_back(value);
        if (end == text.size())
            return true;
        start = end + 1;
    }
}

void CheckSnapshot(const engine::SettingsStore& store, StoredRound& round,
                   std::vector<std::string>& problems) {
    int bricks = 0;
    for (int column = 0; column < 5; ++column) {
        const std::string text = store.GetString(std::to_string(column));
        if (!ParseList(text, round.columns[column])) {
            problems.push_back("column " + std::to_string(column) + " holds \"" + text + "\"");
            // The bricks of an unreadable column are not counted, so the comparison with
            // BRICKCOUNT can fail as well.
            continue;
        }
        for (int value : round.columns[column]) {
            if (!IsBrickValue(value))
                problems.push_back("column " + std::to_string(column) + " holds " + text);
        }
        if (round.columns[column].size() > static_cast<size_t>(GDM::kMaxColumnBricks))
            problems.push_back("column " + std::to_string(column) + " is too long: " + text);
        bricks += static_cast<int>(round.columns[column].size());
    }
    if (bricks != round.brickCount) {
        problems.push_back("the columns hold " + std::to_string(bricks) + " bricks, BRICKCOUNT " +
                           std::to_string(round.brickCount));
    }
    // Only the number of entries is checked here, not whether the counts agree with the columns.
    std::vector<int> counts;
    if (!ParseList(store.GetString(GDM::C_BRICKNUMDIC), counts) ||
        counts.size() != static_cast<size_t>(GDM::kCountedValues)) {
        problems.push_back("BRICKNUMDIC is \"" + store.GetString(GDM::C_BRICKNUMDIC) + "\"");
    }
}

}  // namespace

std::vector<std::string> ReadStoredRound(const std::filesystem::path& dataDir, StoredRound& round) {
    std::vector<std::string> problems;
    // The caller may pass the same object for each run, so nothing from an earlier reading may
    // remain.
    round = StoredRound{};
    auto store = engine::SqliteStore::Open(dataDir);
    if (!store->Persistent())
        problems.push_back("the store could not be opened as a file");
    std::error_code ec;
    // With `ec` given, a directory that cannot be opened yields no entries instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec)) {
        if (entry.path().filename().string().find(engine::SqliteStore::kAsideTag) !=
            std::string::npos) {
            problems.push_back("the store was put aside as unreadable: " +
                               entry.path().filename().string());
        }
    }
    // A single one of these keys is enough to demand the whole record. With none of them, other
    // keys may stand alone without being reported as part of a save.
    bool anySaveKey = false;
    for (const char* key : kSaveOnlyKeys)
        anySaveKey = anySaveKey || store->HasKey(key);
    if (anySaveKey) {
        for (const char* key : kRecordKeys) {
            if (!store->HasKey(key))
                problems.push_back(std::string("part of a save: no ") + key);
        }
    }
    // Stays true for an incomplete record too; the missing keys are told through the problems.
    round.hasRecord = anySaveKey;
    round.brickCount = store->GetInt(GDM::C_BRICKCOUNT);
    round.score = store->GetInt(GDM::C_SCORE);
    round.maxScore = store->GetInt(GDM::C_MAXSCORE);
    round.downValue = store->GetFloat(GDM::C_DOWNVALUE);
    round.money = store->GetInt(GDM::C_MONEY);
    // Without bricks there is no board to check, and the columns stay empty from the reset above.
    if (round.brickCount > 0)
        CheckSnapshot(*store, round, problems);
    return problems;
}
