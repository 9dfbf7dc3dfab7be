/*
 * Prints rounds from the stored record book as JSON lines, either one whole record or a ranking
 * per mode. An unreadable book or an unknown id gives exit code 1.
 */
#include "app/ranking_mode.h"

#include <iostream>
#include <string>

#include "app/stored_book.h"
#include "game/records/RecordText.h"

namespace tumblorax {

int RunRankingMode(const Options& options) {
    const std::optional<records::RecordBook> book = ReadStoredBook(options);
    if (!book)
        return 1;
    // The option parser refuses ids below 1, so 0 can stand for no --export.
    if (options.replayId != 0) {
        const auto record = book->Find(options.replayId);
        if (!record) {
            std::cerr << "tumblorax: ranking: the book holds no round " << options.replayId << "\n";
            return 1;
        }
        std::cout << records::RecordText(*record) << "\n";
        return 0;
    }
    for (int mode = 0; mode < records::RecordBook::kModes; ++mode) {
        // The game mode defaults to 0, so without the flag a plain run would list mode 0 only.
        if (options.modeGiven && mode != options.gameMode)
            continue;
        // Ranks start again at 1 in each mode.
        int rank = 0;
        for (const records::RoundRecord& r : book->Top(mode)) {
            std::cout << "{\"rank\":" << ++rank << ",\"mode\":" << r.mode
                      << ",\"score\":" << r.score << ",\"largest\":" << r.largest
                      << ",\"shots\":" << r.shots << ",\"seconds\":" << r.seconds
                      << ",\"date\":" << r.date << ",\"id\":" << r.id << "}\n";
        }
    }
    return 0;
}

}  // namespace tumblorax
