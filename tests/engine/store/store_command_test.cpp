/*
 * Runs store command lines and checks the exit code, both output streams and what the store holds
 * afterwards. The table of cases goes through RunStoreCommand on an in-memory store filled with
 * the same three entries, while the directory tests go through RunStoreCommandIn, which finds or
 * refuses the settings file itself. Across both, 0 means done, 1 means a well-formed command that
 * could not be carried out (missing key, failed write, directory in use) and 2 means a usage
 * error. Successful directory writes are checked through a later open, so the value has to outlive
 * the call that wrote it.
 */
#include "engine/store/store_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "engine/store/data_dir_lock.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

using namespace store_test;

// One command line run on the seed entries, with everything it should leave behind. The name also
// becomes part of the test's name, so it must be unique and made of letters and digits.
struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string out;          // exactly
    std::string errContains;  // empty: nothing on err
    // The whole store in key order, not just the entry touched, so a failing command has to list
    // the seed here again.
    std::vector<StoreEntry> after;
};
// GoogleTest finds this through the argument's namespace and prints the case name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

// Kept in key order, because the results are compared as vectors, where order counts.
const std::vector<StoreEntry> kSeed = {{"DOWNSPEED", ValueType::Float, "2.4"},
                                       {"MONEY", ValueType::Int, "1200"},
                                       {"USESKIN", ValueType::String, "NOTEBOOK"}};

// Drops the key if the seed has it, appends the new entry and sorts again. MONEY is replaced and
// leaves three entries; BRICKNUMDIC is new, so there are four and it moves from the end to the
// front.
std::vector<StoreEntry> SeedWith(std::string_view key, ValueType type, std::string value) {
    std::vector<StoreEntry> entries = kSeed;
    std::erase_if(entries, [&](const StoreEntry& e) { return e.key == key; });
    entries.push_back({std::string(key), type, std::move(value)});
    std::sort(entries.begin(), entries.end(),
              [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
    return entries;
}

// Removing from a sorted list keeps it sorted, so no second sort is needed. A key the seed lacks
// gives the seed back unchanged.
std::vector<StoreEntry> SeedWithout(std::string_view key) {
    std::vector<StoreEntry> entries = kSeed;
    std::erase_if(entries, [&](const StoreEntry& e) { return e.key == key; });
    return entries;
}

class StoreCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(StoreCommand, Runs) {
    const CommandCase& c = GetParam();
    MemoryStore store;
    // The parse result is dereferenced unchecked, so each seed text must be valid for its type.
    for (const StoreEntry& entry : kSeed)
        store.SetValue(entry.key, *ParseValue(entry.type, entry.value));
    std::ostringstream out, err;
    EXPECT_EQ(RunStoreCommand(store, c.args, out, err), c.exitCode);
    EXPECT_EQ(out.str(), c.out);
    // Searching for an empty text succeeds in any output, so the cases that expect silence need an
    // exact comparison.
    if (c.errContains.empty()) {
        EXPECT_EQ(err.str(), "");
    } else {
        EXPECT_NE(err.str().find(c.errContains), std::string::npos) << err.str();
    }
    // A usage error must show the usage text as well as its own message.
    if (c.exitCode == 2) {
        EXPECT_NE(err.str().find("usage: store"), std::string::npos);
    }
    // This also proves that rejected commands changed nothing: after "12abc" MONEY must still be
    // 1200.
    EXPECT_EQ(store.Entries(), c.after);
}

// The refused values cover trailing text, a number beyond int (99999999999 against a maximum of
// 2147483647) and text that is no number. SetFloatOverAnInt shows that a set replaces the type
// along with the value.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreCommand,
    ::testing::Values(
        CommandCase{"List",
                    {"list"},
                    0,
                    "DOWNSPEED\tfloat\t2.4\nMONEY\tint\t1200\nUSESKIN\tstring\tNOTEBOOK\n",
                    "",
                    kSeed},
        CommandCase{"Get", {"get", "MONEY"}, 0, "1200\n", "", kSeed},
        CommandCase{"GetMissing", {"get", "SCORE"}, 1, "", "no key 'SCORE'", kSeed},
        CommandCase{"SetInt",
                    {"set", "MONEY", "int", "-50"},
                    0,
                    "",
                    "",
                    SeedWith("MONEY", ValueType::Int, "-50")},
        CommandCase{"SetFloatOverAnInt",
                    {"set", "MONEY", "float", "2.5"},
                    0,
                    "",
                    "",
                    SeedWith("MONEY", ValueType::Float, "2.5")},
        CommandCase{"SetString",
                    {"set", "BRICKNUMDIC", "string", "2:4 8"},
                    0,
                    "",
                    "",
                    SeedWith("BRICKNUMDIC", ValueType::String, "2:4 8")},
        CommandCase{"SetEmptyString",
                    {"set", "USESKIN", "string", ""},
                    0,
                    "",
                    "",
                    SeedWith("USESKIN", ValueType::String, "")},
        CommandCase{"SetIntWithTrailingText",
                    {"set", "MONEY", "int", "12abc"},
                    2,
                    "",
                    "'12abc' is not a valid int",
                    kSeed},
        CommandCase{"SetIntOutOfRange",
                    {"set", "MONEY", "int", "99999999999"},
                    2,
                    "",
                    "not a valid int",
                    kSeed},
        CommandCase{"SetFloatNotANumber",
                    {"set", "DOWNSPEED", "float", "fast"},
                    2,
                    "",
                    "'fast' is not a valid float",
                    kSeed},
        CommandCase{
            "SetUnknownType", {"set", "AUDIO", "bool", "1"}, 2, "", "unknown type 'bool'", kSeed},
        CommandCase{"SetWithoutValue",
                    {"set", "MONEY", "int"},
                    2,
                    "",
                    "'set' takes KEY int|float|string VALUE",
                    kSeed},
        CommandCase{"Delete", {"delete", "MONEY"}, 0, "", "", SeedWithout("MONEY")},
        CommandCase{"DeleteMissing", {"delete", "SCORE"}, 1, "", "no key 'SCORE'", kSeed},
        CommandCase{"Clear", {"clear"}, 0, "deleted 3 keys\n", "", {}},
        CommandCase{"NoCommand", {}, 2, "", "no command given", kSeed},
        CommandCase{"UnknownCommand", {"wipe"}, 2, "", "unknown command 'wipe'", kSeed},
        CommandCase{
            "ListWithAnArgument", {"list", "MONEY"}, 2, "", "'list' takes no arguments", kSeed},
        CommandCase{"GetWithoutKey", {"get"}, 2, "", "'get' takes KEY", kSeed}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(StoreCommandOutput, EscapesSoEveryEntryTakesOneLine) {
    MemoryStore store;
    // The length 17 counts the 16 written characters plus the literal's terminating zero, so the
    // value ends in a real NUL byte, expected below as \x00.
    store.SetString("tab\tkey", std::string("two\nlines\\ and \x01", 17));
    std::ostringstream out, err;
    ASSERT_EQ(RunStoreCommand(store, {"list"}, out, err), 0);
    EXPECT_EQ(out.str(), "tab\\tkey\tstring\ttwo\\nlines\\\\ and \\x01\\x00\n");
    // Emptied so that the output of get is compared alone. The key is passed with its raw tab;
    // escaping applies to what is printed.
    out.str("");
    ASSERT_EQ(RunStoreCommand(store, {"get", "tab\tkey"}, out, err), 0);
    EXPECT_EQ(out.str(), "two\\nlines\\\\ and \\x01\\x00\n");
}

TEST(StoreCommandOutput, HelpPrintsTheUsage) {
    MemoryStore store;
    std::ostringstream out, err;
    EXPECT_EQ(RunStoreCommand(store, {"help"}, out, err), 0);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the text.
    EXPECT_EQ(out.str().rfind("usage: store list\n", 0), 0u);
    EXPECT_EQ(err.str(), "");
}

TEST(StoreCommandOutput, AFailedWriteExitsWithOne) {
    FlakyStore store;
    store.SetInt("MONEY", 1);
    // Switched on after MONEY is stored; otherwise delete would exit with 1 for a missing key
    // rather than for the failed write.
    store.failCommits = true;
    for (std::vector<std::string> args :
         {std::vector<std::string>{"set", "MONEY", "int", "2"}, {"delete", "MONEY"}, {"clear"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunStoreCommand(store, args, out, err), 1) << args[0];
        EXPECT_NE(err.str().find("store: could not"), std::string::npos) << err.str();
        // Even clear stays silent here: its count of deleted keys must not appear when the
        // deletion failed.
        EXPECT_EQ(out.str(), "");
    }
    // A refused commit must leave the old value readable from the store, not the 2 that was asked
    // for.
    EXPECT_EQ(store.GetInt("MONEY"), 1);
}

TEST(StoreCommandIn, WorksOnTheSettingsFileOfADirectory) {
    TempDir dir;
    std::ostringstream out, err;
    EXPECT_EQ(RunStoreCommandIn(dir.path(), {"set", "MONEY", "int", "40"}, out, err), 0);
    EXPECT_EQ(RunStoreCommandIn(dir.path(), {"get", "MONEY"}, out, err), 0);
    // Both commands share the stream, so this also shows that set printed nothing.
    EXPECT_EQ(out.str(), "40\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(SqliteStore::Open(dir.path())->GetInt("MONEY"), 40);
}

TEST(StoreCommandIn, RefusesWhenNoSettingsFileCanBeUsed) {
    TempDir dir;
    // A regular file stands where the data directory should be, so no settings file can exist
    // below it.
    WriteBytes(dir.path() / "plain-file", "x");
    LogCapture log;
    std::ostringstream out, err;
    EXPECT_EQ(RunStoreCommandIn(dir.path() / "plain-file", {"set", "MONEY", "int", "40"}, out, err),
              1);
    EXPECT_NE(err.str().find((dir.path() / "plain-file").string() + " is not a directory"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(ReadBytes(dir.path() / "plain-file"), "x");
}

// A usage error is reported before anything is created.
TEST(StoreCommandIn, AUsageErrorCreatesNothing) {
    TempDir dir;
    // Not created here, since the temporary directory itself already exists and could not show
    // whether a command made one.
    const fs::path data = dir.path() / "data";
    // The last two are texts a float parser may accept, yet the command takes only finite numbers.
    const std::vector<std::vector<std::string>> cases = {
        {"bogus"},
        {"get"},
        {"set", "MONEY", "int", "many"},
        {"set", "MONEY", "bool", "1"},
        {},
        {"set", "DOWNSPEED", "float", "nan"},
        {"set", "DOWNSPEED", "float", "-inf"},
    };
    for (const auto& args : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunStoreCommandIn(data, args, out, err), 2) << ::testing::PrintToString(args);
        EXPECT_NE(err.str().find("usage:"), std::string::npos);
        // Checked inside the loop, so a directory that appears is blamed on the command that made
        // it.
        EXPECT_FALSE(fs::exists(data)) << ::testing::PrintToString(args);
    }
}

// While a game holds the directory, writes are refused and reads still work.
TEST(StoreCommandIn, WhileAGameHoldsTheDirectoryOnlyReadsRun) {
    TempDir dir;
    std::ostringstream out, err;
    ASSERT_EQ(RunStoreCommandIn(dir.path(), {"set", "MONEY", "int", "40"}, out, err), 0);
    {
        // Held until the end of this block, whose closing brace is what lets the last write
        // through.
        DataDirLock::Attempt game = DataDirLock::Acquire(dir.path());
        ASSERT_TRUE(game.lock);
        for (const std::vector<std::string>& write :
             {std::vector<std::string>{"set", "MONEY", "int", "41"},
              std::vector<std::string>{"delete", "MONEY"}, std::vector<std::string>{"clear"}}) {
            std::ostringstream wout, werr;
            EXPECT_EQ(RunStoreCommandIn(dir.path(), write, wout, werr), 1) << write[0];
            EXPECT_NE(werr.str().find("is using the data directory"), std::string::npos)
                << werr.str();
            // The lock is taken by the test itself, so the holder named in the message is this
            // very process.
            EXPECT_NE(werr.str().find("process " + std::to_string(getpid())), std::string::npos)
                << werr.str();
        }
        std::ostringstream rout, rerr;
        EXPECT_EQ(RunStoreCommandIn(dir.path(), {"get", "MONEY"}, rout, rerr), 0) << rerr.str();
        EXPECT_EQ(rout.str(), "40\n");
        // The stream still holds the output of get, so list is judged by its exit code alone.
        EXPECT_EQ(RunStoreCommandIn(dir.path(), {"list"}, rout, rerr), 0) << rerr.str();
    }
    // Released: writes go through again.
    EXPECT_EQ(RunStoreCommandIn(dir.path(), {"set", "MONEY", "int", "42"}, out, err), 0);
    EXPECT_EQ(SqliteStore::Open(dir.path())->GetInt("MONEY"), 42);
}

}  // namespace
}  // namespace engine
