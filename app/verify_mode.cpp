/*
 * Replays recorded rounds through records::Verify and turns the verdicts into JSON lines on stdout
 * and an exit code, with reading trouble kept on stderr. A given file wins over the save; within
 * the save a nonzero id picks one round, otherwise the whole book is walked.
 */
#include "app/verify_mode.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "app/stored_book.h"
#include "game/records/RecordText.h"
#include "game/records/ReplayCheck.h"

namespace tumblorax {
namespace {

// Drops control characters, so a line break in a reason cannot split the one-line output; `a"b`
// comes out as `"a\"b"`.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        // Without the cast, UTF-8 bytes from 0x80 up are negative where char is signed and would
        // be dropped too.
        if (static_cast<unsigned char>(c) >= 0x20)
            out += c;
    }
    return out + "\"";
}

bool PrintVerdict(const records::RoundRecord& record) {
    const records::Verdict verdict = records::Verify(record);
    std::cout << "{\"id\":" << record.id
              << ",\"verified\":" << (verdict.verified ? "true" : "false")
              << ",\"score\":" << verdict.score << ",\"steps\":" << verdict.steps
              << ",\"reason\":" << JsonString(verdict.reason) << "}\n";
    return verdict.verified;
}

// The file's text when it is at most `bound` bytes; nullopt with `why` set otherwise.
std::optional<std::string> ReadBounded(const std::string& path, size_t bound, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot open " + path;
        return std::nullopt;
    }
    // One byte more than allowed is asked for, which tells a full file from a longer one without
    // reading the rest: with a bound of 10, an 11-byte file fills 11 and is refused.
    std::string text(bound + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > bound) {
        why = path + " is longer than a round's record can be";
        return std::nullopt;
    }
    return text;
}

int VerifyFile(const std::string& path) {
    std::string why;
    const auto text = ReadBounded(path, records::kMaxRecordText, why);
    const auto record = text ? records::ReadRecordText(*text, why) : std::nullopt;
    if (!record) {
        // When reading failed, `why` already names the path, so the prefix is added only for text
        // that did not parse.
        std::cerr << "tumblorax: verify: " << (text ? path + " is not a round's record: " : "")
                  << why << "\n";
        return 1;
    }
    return PrintVerdict(*record) ? 0 : 1;
}

}  // namespace

int RunVerifyMode(const Options& options) {
    if (!options.verifyFile.empty())
        return VerifyFile(options.verifyFile);
    const std::optional<records::RecordBook> book = ReadStoredBook(options);
    if (!book)
        return 1;
    if (options.replayId != 0) {
        const auto record = book->Find(options.replayId);
        if (!record) {
            std::cerr << "tumblorax: verify: the book holds no round " << options.replayId << "\n";
            return 1;
        }
        return PrintVerdict(*record) ? 0 : 1;
    }
    bool all = true;
    // PrintVerdict stands left of && so that later rounds are still checked and printed after one
    // fails.
    for (const auto& [id, record] : book->Rounds())
        all = PrintVerdict(record) && all;
    return all ? 0 : 1;
}

}  // namespace tumblorax
