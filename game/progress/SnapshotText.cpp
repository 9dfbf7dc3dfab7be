/*
 * Turns the saved parts of a round (columns, brick counts per value, draw counters) into
 * colon-joined decimal text and back. The writers check nothing. The two brick readers give a
 * usable result for whatever text they get: they replace what they cannot use and log each kind of
 * repair at most once per text. The draws reader repairs nothing and logs nothing; it answers
 * nullopt and leaves the choice to its caller.
 */
#include "game/progress/SnapshotText.h"

#include <bit>
#include <charconv>
#include <optional>

#include "engine/store/store_value.h"
#include "game/core/debug_manager.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/StoredList.h"

namespace {

constexpr int kRepairBrickValue = 2;
// Steps of a round fit the int the board counts them in.
constexpr uint64_t kMostStoredSteps = 2147483647;

void LogRepair(std::string_view key, std::string_view text, std::string_view repair) {
    DebugManager::Instance()->LogError("GameDataManager.Load stored \"" + std::string(key) +
                                       "\" = \"" + engine::LoggedText(text) + "\" " +
                                       std::string(repair));
}

// All or nothing: one bad piece rejects the whole list, since dropping just that piece would move
// the later bricks to other rows.
std::optional<std::vector<int>> ParseList(std::string_view text) {
    std::vector<int> values;
    for (const std::string_view piece : SplitStoredList(text)) {
        const auto value = ParseStoredInt(piece);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

}  // namespace

bool IsBrickValue(int value) {
    // The test for 2 comes first because 1 also has a single bit set. 8 is binary 1000 and passes;
    // 6 is 110 and fails.
    return value == -1 || (value >= 2 && std::has_single_bit(static_cast<unsigned>(value)));
}

std::string ColumnText(const std::vector<int>& values) {
    return JoinStoredList(values);
}

std::string BrickNumText(const std::map<int, int>& counts) {
    std::vector<int> values;
    for (int k = 0; k < GameDataManager::kCountedValues; ++k) {
        // 2 << k walks the powers of two: k = 0 is 2, k = 12 is 8192. The value itself is not
        // written, only its position tells it, so the reader must walk the same way.
        const auto it = counts.find(2 << k);
        values.push_back(it == counts.end() ? 0 : it->second);
    }
    return JoinStoredList(values);
}

std::vector<int> ReadColumnText(std::string_view key, std::string_view text, int maxBricks) {
    auto values = ParseList(text);
    if (!values) {
        LogRepair(key, text, "is not a list of decimal integers; the column is left empty");
        return {};
    }
    bool replaced = false;
    for (int& value : *values) {
        if (!IsBrickValue(value)) {
            value = kRepairBrickValue;
            replaced = true;
        }
    }
    // Logged after the loop, so a column with several bad values gives one message. "8:6:2" is
    // read as 8, 2, 2.
    if (replaced) {
        LogRepair(key, text, "holds values that are no brick; they become 2");
    }
    if (values->size() > static_cast<size_t>(maxBricks)) {
        // Row 0 comes first in the text, so cutting the tail keeps the top: with maxBricks 2,
        // "8:4:2" keeps 8 and 4.
        values->resize(static_cast<size_t>(maxBricks));
        LogRepair(
            key, text,
            "is longer than the board; its top " + std::to_string(maxBricks) + " bricks are kept");
    }
    return *values;
}

std::map<int, int> ReadBrickNumText(std::string_view text) {
    std::map<int, int> counts;
    for (int k = 0; k < GameDataManager::kCountedValues; ++k)
        counts[2 << k] = 0;
    // No counts stored is a normal case; going on would log it as a text with too few counts.
    if (text.empty())
        return counts;

    const auto pieces = SplitStoredList(text);
    bool badPiece = false;
    // Unlike a column, a bad piece costs only its own count. "3:-1:5" gives 3 for value 2, 0 for
    // value 4 and 5 for value 8, and logs both the bad piece and the short list.
    for (size_t k = 0; k < pieces.size() && k < GameDataManager::kCountedValues; ++k) {
        const auto count = ParseStoredInt(pieces[k]);
        if (count && *count >= 0) {
            counts[2 << k] = *count;
        } else {
            badPiece = true;
        }
    }
    if (badPiece)
        LogRepair("BRICKNUMDIC", text, "holds pieces that are no count; they count 0");
    if (pieces.size() < GameDataManager::kCountedValues) {
        LogRepair("BRICKNUMDIC", text, "holds fewer than thirteen counts; the rest count 0");
    } else if (pieces.size() > GameDataManager::kCountedValues) {
        LogRepair("BRICKNUMDIC", text, "holds more than thirteen counts; the rest are ignored");
    }
    return counts;
}

std::string RoundDrawsText(const RoundDraws& draws) {
    return std::to_string(draws.seed) + ":" + std::to_string(draws.waitingBricks) + ":" +
           std::to_string(draws.coinDraws) + ":" + std::to_string(draws.steps);
}

std::optional<RoundDraws> ReadRoundDrawsText(std::string_view text) {
    // A round saved before its steps were kept has three numbers; it counts its steps from 0.
    const std::vector<std::string_view> pieces = SplitStoredList(text);
    if (pieces.size() != 3 && pieces.size() != 4)
        return std::nullopt;
    // Starting at zero gives a text of three pieces its step count of 0.
    uint64_t numbers[4] = {};
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view piece = pieces[i];
        const char* end = piece.data() + piece.size();
        const auto [ptr, error] = std::from_chars(piece.data(), end, numbers[i]);
        // from_chars stops at the first character it cannot use, so the end must be compared too,
        // or "12x" would pass as 12. It takes no minus sign for an unsigned type and reports
        // numbers over 64 bits as an error.
        if (piece.empty() || error != std::errc() || ptr != end)
            return std::nullopt;
    }
    if (numbers[0] == 0)
        return std::nullopt;
    if (numbers[3] > kMostStoredSteps)
        return std::nullopt;
    return RoundDraws{.seed = numbers[0],
                      .waitingBricks = numbers[1],
                      .coinDraws = numbers[2],
                      .steps = numbers[3]};
}
