/*
 * Turns the command line into Options, or into an error text for the caller to print with the
 * usage. A leading command word sets the mode, one pass over the remaining arguments fills the
 * fields, and the checks after the loop judge combinations. Those checks wait until the end
 * because options may come in any order. The first problem found ends the parse.
 */
#include "app/options.h"

#include <charconv>
#include <filesystem>

#include "game/localization/DeviceLanguage.h"

namespace tumblorax {
namespace {

// Accepts text only when the whole of it is a number: "12x" stops at the x and fails, as do empty
// text and a value too large for T. An unsigned T also refuses a minus sign, which is how --seed
// rejects -1. After a failure `out` may already hold the leading digits, so callers must give up
// rather than read it.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

const char* UsageText() {
    return "usage: tumblorax [--offscreen | --headless] [--data-dir DIR] [--assets DIR]\n"
           "                 [--seed N] [--lang CODE] [--script FILE] [--frames N]\n"
           "                 [--dump-state] [--screenshot OUT.png] [--display-rate HZ] [--debug]\n"
           "                 [--autoplay [--rounds N] [--mode M] [--fast]] [--challenge CODE]\n"
           "                 [--daily [--mode M]] [--board URL]\n"
           "       tumblorax store [--data-dir DIR] list | get KEY |\n"
           "                 set KEY int|float|string VALUE | delete KEY | clear\n"
           "       tumblorax sim [--mode M] [--rounds N] [--seed S] [--bot random|greedy|search]\n"
           "                 [--depth N] [--csv FILE] [--assets DIR] [--fast]\n"
           "       tumblorax ranking [--data-dir DIR] [--mode M] [--export ID]\n"
           "       tumblorax verify [--data-dir DIR] [--id ID] | verify FILE\n"
           "       tumblorax replay [--data-dir DIR] --id ID [--headless | --offscreen]\n"
           "                 [--dump-state] [--assets DIR]\n"
           "       tumblorax world top --board URL --mode M --period daily|weekly|all [--n N]\n"
           "       tumblorax world submit --data-dir DIR --board URL\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    Options& o = result.options;
    size_t i = 0;
    if (!args.empty() && args[0] == "store") {
        o.mode = Options::Mode::Store;
        i = 1;
    } else if (!args.empty() && args[0] == "sim") {
        o.mode = Options::Mode::Sim;
        i = 1;
    } else if (!args.empty() && args[0] == "ranking") {
        o.mode = Options::Mode::Ranking;
        i = 1;
    } else if (!args.empty() && args[0] == "verify") {
        o.mode = Options::Mode::Verify;
        i = 1;
    }
    // Replay is a flag beside the mode, not a mode: it starts as a window run, and --headless or
    // --offscreen can still change that.
    bool replay = false;
    if (!args.empty() && args[0] == "replay") {
        replay = true;
        i = 1;
    }
    // Returns a copy of the result with the error set; the options read so far stay in it but are
    // not meant to be used.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps `i` onto the value, so the loop's own increment then passes it. The next argument
        // is taken whatever it looks like: in "--seed --debug" the text "--debug" becomes the
        // seed's value and fails as a number.
        auto value = [&]() -> const std::string* {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        // The store command's words are kept untouched and in order, so a value such as -5 in "set
        // KEY int -5" is not mistaken for an option.
        if (o.mode == Options::Mode::Store && a != "--data-dir") {
            o.storeArgs.push_back(a);
            continue;
        }
        // Options listed here have their value read before the mode is considered, so the branches
        // below may use `v` without a null check. A new option that takes a value must be added
        // here as well as to the chain.
        const bool takesValue =
            a == "--data-dir" || a == "--assets" || a == "--seed" || a == "--lang" ||
            a == "--script" || a == "--frames" || a == "--screenshot" || a == "--rounds" ||
            a == "--mode" || a == "--bot" || a == "--depth" || a == "--csv" || a == "--id" ||
            a == "--challenge" || a == "--export" || a == "--board" || a == "--display-rate";
        const std::string* v = nullptr;
        if (takesValue && (v = value()) == nullptr)
            return fail(a + " needs a value");
        // True for window, offscreen and headless runs, replay included. An option that does not
        // suit the mode matches no branch and ends as an unknown option: "sim --daily" is refused
        // that way.
        const bool playing = o.mode != Options::Mode::Ranking && o.mode != Options::Mode::Sim &&
                             o.mode != Options::Mode::Verify;
        if (a == "--offscreen" && playing) {
            o.mode = Options::Mode::Offscreen;
        } else if (a == "--id" && (replay || o.mode == Options::Mode::Verify)) {
            if (!ParseNumber(*v, o.replayId) || o.replayId < 1)
                return fail("--id needs a positive round id");
        } else if (a == "--export" && o.mode == Options::Mode::Ranking) {
            if (!ParseNumber(*v, o.replayId) || o.replayId < 1)
                return fail("--export needs a positive round id");
        } else if (o.mode == Options::Mode::Verify && !a.starts_with("-") && o.verifyFile.empty()) {
            o.verifyFile = a;
        } else if (a == "--headless" && playing) {
            o.mode = Options::Mode::Headless;
        } else if (a == "--dump-state") {
            o.dumpState = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--data-dir" && o.mode != Options::Mode::Sim) {
            o.dataDir = *v;
        } else if (a == "--assets") {
            // With the error code overload, a path that cannot be examined counts as no folder
            // instead of throwing.
            std::error_code error;
            if (!std::filesystem::is_directory(*v, error))
                return fail("--assets: " + *v + " is not a folder");
            o.assetsDir = *v;
        } else if (a == "--lang") {
            if (ParseLanguageTag(*v) == SystemLanguage::Other)
                return fail("--lang needs en, zh-Hans, zh-Hant or ko");
            o.language = *v;
        } else if (a == "--script") {
            o.scriptPath = *v;
        } else if (a == "--screenshot") {
            o.screenshotPath = *v;
        } else if (a == "--seed") {
            if (!ParseNumber(*v, o.seed))
                return fail("--seed needs a non-negative integer");
            // The seed alone cannot tell whether it was given, since --seed 1 equals the default;
            // the checks against --challenge and --daily need this flag.
            o.seedGiven = true;
        } else if (a == "--frames") {
            if (!ParseNumber(*v, o.frames) || o.frames < 0) {
                return fail("--frames needs a non-negative integer");
            }
        } else if (a == "--display-rate" && playing) {
            if (!ParseNumber(*v, o.displayRate) || o.displayRate < 1 || o.displayRate > 1000)
                return fail("--display-rate needs frames a second, 1 to 1000");
        } else if (a == "--rounds") {
            if (!ParseNumber(*v, o.rounds) || o.rounds < 1) {
                return fail("--rounds needs a positive integer");
            }
        } else if (a == "--mode") {
            if (!ParseNumber(*v, o.gameMode) || o.gameMode < 0 || o.gameMode > kLastGameMode) {
                return fail("--mode needs 0 (normal), 1 (hard) or 2 (levels)");
            }
            o.modeGiven = true;
        } else if (a == "--challenge" && o.mode != Options::Mode::Sim) {
            o.challenge = records::DecodeChallenge(*v);
            if (!o.challenge)
                return fail("--challenge needs a challenge code (a wrong letter or digit?)");
        } else if (a == "--bot" && o.mode == Options::Mode::Sim) {
            if (*v != "random" && *v != "greedy" && *v != "search")
                return fail("--bot needs random, greedy or search");
            o.bot = *v;
            // The search plays on copies of the round session: its rounds are the fast ones.
            o.fast = o.fast || o.bot == "search";
        } else if (a == "--depth" && o.mode == Options::Mode::Sim) {
            if (!ParseNumber(*v, o.searchDepth) || o.searchDepth < 1 ||
                o.searchDepth > kMaxSearchDepth)
                return fail("--depth needs 1 to " + std::to_string(kMaxSearchDepth));
        } else if (a == "--daily" && playing) {
            o.daily = true;
        } else if (a == "--board" && playing) {
            if (!v->starts_with("http://") && !v->starts_with("https://"))
                return fail("--board needs the board's address (http://HOST:PORT or https://...)");
            o.board = *v;
            while (o.board.back() == '/')
                o.board.pop_back();
        } else if (a == "--fast") {
            o.fast = true;
        } else if (a == "--csv" && o.mode == Options::Mode::Sim) {
            o.csvPath = *v;
        } else {
            return fail("unknown option " + a);
        }
    }
    // A file is checked by itself, so neither --id nor --data-dir may come with it. An id of 0
    // means none was given, as the parser accepts only ids from 1 up.
    if (o.mode == Options::Mode::Verify && !o.verifyFile.empty() &&
        (o.replayId != 0 || !o.dataDir.empty()))
        return fail("verify checks either a file or the rounds of a data directory");
    if (o.mode == Options::Mode::Store && o.storeArgs.empty())
        return fail("store needs a command");
    if (replay && o.replayId == 0)
        return fail("replay needs --id");
    if (replay && (o.autoplay || !o.scriptPath.empty()))
        return fail("replay plays its recorded round only");
    // Must come before the check for runs without a window: "replay --id 5 --headless" has no
    // frame count, script or autoplay and would be refused there.
    if (replay)
        return result;  // the replay ends the run when it ends
    if (o.autoplay && o.mode != Options::Mode::Headless)
        return fail("--autoplay needs --headless");
    // From here on, fast implies either sim or a headless autoplay, which the next check builds
    // on.
    if (o.fast && o.mode != Options::Mode::Sim && !o.autoplay)
        return fail("--fast needs sim or --autoplay");
    if (o.fast && o.challenge)
        return fail("--challenge plays through the game, not with --fast");
    if (o.daily && (o.challenge || o.seedGiven || o.fast))
        return fail(
            "--daily plays today's seed through the game: no --challenge, --seed or --fast");
    // Checked here and not at --daily, because --mode may follow it on the command line.
    if (o.daily && o.gameMode > 1)
        return fail("--daily plays mode 0 (normal) or 1 (hard)");
    if (o.seedGiven && o.challenge)
        return fail("--challenge plays the challenge's own seed; give no --seed with it");
    if (o.displayRate > 0 && o.mode != Options::Mode::Offscreen)
        return fail(
            "--display-rate times the frames of --offscreen (a window follows its display)");
    // Nothing ends a run without a window but its frame count, its script or its rounds.
    const bool windowless = o.mode == Options::Mode::Headless || o.mode == Options::Mode::Offscreen;
    // The default of -1 frames means no count was given; --frames 0 is a count and passes.
    if (windowless && o.frames < 0 && o.scriptPath.empty() && !o.autoplay) {
        return fail("a run without a window needs --frames, --script or --autoplay to end");
    }
    return result;
}

}  // namespace tumblorax
