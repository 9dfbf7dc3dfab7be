/*
 * Turns the text of a play script into a list of commands. ParseScript cuts the text into lines,
 * drops comments, splits the rest into words and looks the first word up in kGrammar. The matching
 * row's argument code tells ParseArguments how many words must follow and which field of the
 * command they fill. The first line that fails ends the parse, and the commands read before it
 * stay in the result next to the error.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace tumblorax {
namespace {

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    // Extraction splits on whitespace of any kind and length, a trailing '\r' included, so lines
    // ending in "\r\n" give the same words as lines ending in '\n'.
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first character it cannot use, so "12x" converts to 12 but leaves
    // ptr short of end and is refused. A value too large for int sets ec.
    return ec == std::errc() && ptr == end;
}

bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars also accepts "inf" and "nan". A NaN would slip through the range tests in
    // ParseArguments, since every comparison with it is false.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A word of the script as an error message shows it: in quotes, printable ASCII as it is and
// any other byte as \xNN, at most 40 bytes of it.
std::string Quoted(std::string_view word) {
    constexpr size_t kShown = 40;
    std::string out = "'";
    for (const char c : word.substr(0, kShown)) {
        // Where char is signed, a byte such as 0xe9 is negative and would print as ffffffe9; the
        // cast keeps it to two digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '\\' && c != '\'') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    out += "'";
    if (word.size() > kShown)
        out += " (" + std::to_string(word.size()) + " bytes)";
    return out;
}

struct Grammar {
    const char* word;
    ScriptCommand::Kind kind;
    const char* arguments;  // "" none, "n" count, "s" seconds, "xy" position, "w" a word
};

// A new argument code needs its own branch in ParseArguments as well: without one the words are
// counted but stored nowhere.
constexpr Grammar kGrammar[] = {
    {"frames", ScriptCommand::Kind::Frames, "n"},
    {"wait", ScriptCommand::Kind::Wait, "s"},
    {"press", ScriptCommand::Kind::Press, "xy"},
    {"move", ScriptCommand::Kind::Move, "xy"},
    {"release", ScriptCommand::Kind::Release, ""},
    {"shoot", ScriptCommand::Kind::Shoot, "n"},
    {"key", ScriptCommand::Kind::Key, "w"},
    {"tap", ScriptCommand::Kind::Tap, "w"},
    {"app-pause", ScriptCommand::Kind::AppPause, ""},
    {"app-quit", ScriptCommand::Kind::AppQuit, ""},
    {"dump", ScriptCommand::Kind::Dump, ""},
    {"dump-store", ScriptCommand::Kind::DumpStore, ""},
};

// Fills the command's arguments from words[1..]; returns an error text or an empty string.
std::string ParseArguments(const Grammar& g, const std::vector<std::string>& words,
                           ScriptCommand& command) {
    const std::string_view args = g.arguments;
    // The length of the code is the number of arguments: "" takes 0, "n", "s" and "w" take 1, "xy"
    // takes 2.
    const size_t wanted = args == "xy" ? 2 : args.size();
    // ParseScript skips lines without words, so words[0] exists and the subtraction cannot wrap
    // around.
    if (words.size() - 1 != wanted) {
        return "'" + words[0] + "' takes " + std::to_string(wanted) + " argument(s)";
    }
    if (args == "n") {
        if (!ParseInt(words[1], command.count) || command.count < 0) {
            return "'" + words[1] + "' is not a non-negative integer";
        }
        // `shoot` shares the code "n" with `frames`, but its number is a column counted from 0: 4
        // passes, 5 is refused.
        if (command.kind == ScriptCommand::Kind::Shoot && command.count > 4) {
            return "column " + words[1] + " is outside 0-4";
        }
    } else if (args == "s") {
        if (!ParseFloat(words[1], command.seconds) || command.seconds < 0) {
            return "'" + words[1] + "' is not a non-negative number of seconds";
        }
        if (command.seconds > kLongestWaitSeconds) {
            return "'" + words[1] + "' seconds is too long (at most " +
                   std::to_string(static_cast<long>(kLongestWaitSeconds)) + ")";
        }
    } else if (args == "xy") {
        if (!ParseFloat(words[1], command.x) || !ParseFloat(words[2], command.y)) {
            return "'" + words[1] + " " + words[2] + "' is not a position";
        }
    } else if (args == "w") {
        command.name = words[1];
    }
    return "";
}

}  // namespace

ParsedScript ParseScript(std::string_view text) {
    ParsedScript result;
    int lineNumber = 0;
    size_t start = 0;
    // With `<=` a last line without '\n' is still read. "wait 1\n" has 7 characters: the second
    // pass starts at 7, finds an empty line and moves start to 8, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // The cut is made before the split into words, so '#' ends the line even inside a word:
        // "key a#b" gives the name "a".
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const auto words = Words(line);
        if (words.empty())
            continue;
        const Grammar* grammar = nullptr;
        for (const Grammar& g : kGrammar) {
            if (words[0] == g.word)
                grammar = &g;
        }
        if (grammar == nullptr) {
            result.error = ScriptError{lineNumber, "unknown command " + Quoted(words[0])};
            return result;
        }
        ScriptCommand command;
        command.kind = grammar->kind;
        // Kept with the command so that a failure while playing can still name its line.
        command.line = lineNumber;
        if (std::string problem = ParseArguments(*grammar, words, command); !problem.empty()) {
            result.error = ScriptError{lineNumber, problem};
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

}  // namespace tumblorax
