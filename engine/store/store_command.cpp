#include "engine/store/store_command.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string_view>

#include "engine/store/data_dir_lock.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"

namespace engine {
namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

constexpr std::string_view kUsage =
    "usage: store list\n"
    "       store get KEY\n"
    "       store set KEY int|float|string VALUE\n"
    "       store delete KEY\n"
    "       store clear\n";

// Holds references only, so it must not outlive the RunStoreCommand call that builds it. `args`
// still has the command's name at index 0; operands start at 1.
struct Invocation {
    SettingsStore& store;
    const std::vector<std::string>& args;
    std::ostream& out;
    std::ostream& err;
};

int BadUsage(std::ostream& err, const std::string& message) {
    err << "store: " << message << "\n" << kUsage;
    return kBadUsage;
}

int Failed(std::ostream& err, const std::string& message) {
    err << "store: " << message << "\n";
    return kFailed;
}

// Only for commands with a KEY operand, since it reads args[1].
int NoKey(Invocation& call) {
    return Failed(call.err, "no key '" + EscapedText(call.args[1]) + "'");
}

int List(Invocation& call) {
    for (const StoreEntry& entry : call.store.Entries()) {
        call.out << EscapedText(entry.key) << '\t' << TypeName(entry.type) << '\t'
                 << EscapedText(entry.value) << '\n';
    }
    return kDone;
}

int Get(Invocation& call) {
    std::optional<Value> value = call.store.GetValue(call.args[1]);
    if (!value)
        return NoKey(call);
    call.out << EscapedText(ValueText(*value)) << '\n';
    return kDone;
}

// The value of `set TYPE VALUE`, or nullopt with the usage problem in `problem`.
std::optional<Value> SetValueOf(const std::vector<std::string>& args, std::string& problem) {
    std::optional<ValueType> type = ParseTypeName(args[2]);
    if (!type) {
        problem = "unknown type '" + args[2] + "' (int, float or string)";
        return std::nullopt;
    }
    std::optional<Value> value = ParseValue(*type, args[3]);
    if (!value) {
        problem = "'" + LoggedText(EscapedText(args[3]), 80) + "' is not a valid " +
                  std::string(TypeName(*type));
    } else if (const float* number = std::get_if<float>(&*value);
               number && !std::isfinite(*number)) {
        // The game reads no such number back: it would take the default and keep this aside.
        problem = "'" + args[3] + "' is not a finite float";
        value.reset();
    }
    return value;
}

// A dry run of SetValueOf that keeps only the problem, empty when the operands are good. Through
// it a bad type or value is refused before a directory is locked or a store opened.
std::string CheckSet(const std::vector<std::string>& args) {
    std::string problem;
    SetValueOf(args, problem);
    return problem;
}

int Set(Invocation& call) {
    const std::string& key = call.args[1];
    std::string problem;
    std::optional<Value> value = SetValueOf(call.args, problem);
    if (!value)
        return BadUsage(call.err, problem);
    if (!call.store.SetValue(key, std::move(*value))) {
        return Failed(call.err, "could not write '" + EscapedText(key) + "'");
    }
    return kDone;
}

int Delete(Invocation& call) {
    const std::string& key = call.args[1];
    // Asked first so that a missing key gets its own message instead of passing for a failed
    // write; both exit with 1.
    if (!call.store.HasKey(key))
        return NoKey(call);
    if (!call.store.DeleteKey(key)) {
        return Failed(call.err, "could not delete '" + EscapedText(key) + "'");
    }
    return kDone;
}

int Clear(Invocation& call) {
    // Counted before the deletion, as there is nothing left to count after it.
    const size_t count = call.store.Entries().size();
    if (!call.store.DeleteAll())
        return Failed(call.err, "could not delete the keys");
    call.out << "deleted " << count << (count == 1 ? " key\n" : " keys\n");
    return kDone;
}

int Help(Invocation& call) {
    call.out << kUsage;
    return kDone;
}

// Decides which store RunStoreCommandIn opens and whether it takes the lock. A handler that
// changes the store must be marked Writes: under Reads its change would stay in the memory of the
// read-only view and be lost.
enum class Uses { Nothing, Reads, Writes };

struct Command {
    std::string_view name;
    std::string_view operands;  // as shown in messages; empty for none
    size_t operandCount;
    Uses uses;
    int (*run)(Invocation&);
    // The usage problem of the operands, or "" (for commands whose operands have a form).
    std::string (*check)(const std::vector<std::string>&) = nullptr;
};

// Each count must cover the highest index its handler reads: `set` has 3 operands and uses args[1]
// to args[3]. kUsage is separate text and has to be kept in step by hand.
constexpr std::array<Command, 6> kCommands = {{
    {"list", "", 0, Uses::Reads, List},
    {"get", "KEY", 1, Uses::Reads, Get},
    {"set", "KEY int|float|string VALUE", 3, Uses::Writes, Set, CheckSet},
    {"delete", "KEY", 1, Uses::Writes, Delete},
    {"clear", "", 0, Uses::Writes, Clear},
    {"help", "", 0, Uses::Nothing, Help},
}};

// The command `args` names with well-formed operands; null after the usage on `err`.
const Command* Parse(const std::vector<std::string>& args, std::ostream& err) {
    if (args.empty()) {
        BadUsage(err, "no command given");
        return nullptr;
    }
    for (const Command& command : kCommands) {
        if (command.name != args[0])
            continue;
        // The name itself is not an operand: `set volume int 5` has size 4 and so 3 operands. The
        // subtraction cannot wrap, as empty `args` returned above.
        if (args.size() - 1 != command.operandCount) {
            std::string takes = command.operands.empty() ? std::string("no arguments")
                                                         : std::string(command.operands);
            BadUsage(err, "'" + args[0] + "' takes " + takes);
            return nullptr;
        }
        // Must stay after the count test, because the check indexes the operands.
        if (std::string problem = command.check ? command.check(args) : ""; !problem.empty()) {
            BadUsage(err, problem);
            return nullptr;
        }
        return &command;
    }
    BadUsage(err, "unknown command '" + args[0] + "'");
    return nullptr;
}

}  // namespace

int RunStoreCommand(SettingsStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
    const Command* command = Parse(args, err);
    if (command == nullptr)
        return kBadUsage;
    Invocation call{store, args, out, err};
    return command->run(call);
}

int RunStoreCommandIn(const std::filesystem::path& directory, const std::vector<std::string>& args,
                      std::ostream& out, std::ostream& err) {
    const Command* command = Parse(args, err);
    if (command == nullptr)
        return kBadUsage;
    if (command->uses == Uses::Nothing) {
        MemoryStore none;
        return RunStoreCommand(none, args, out, err);
    }
    // Reads change nothing and take no lock, so that they never keep a game from starting;
    // they see the file as the game that may be running has committed it.
    if (command->uses == Uses::Reads) {
        std::string why;
        std::unique_ptr<SettingsStore> store = SqliteStore::ReadOnly(directory, why);
        if (!store)
            return Failed(err, why);
        return RunStoreCommand(*store, args, out, err);
    }
    // A running game writes its record back at its saves: a change made beside it would be
    // lost, so writes are refused while it holds the directory.
    const DataDirLock::Attempt lock = DataDirLock::Acquire(directory);
    if (lock.heldByAnother) {
        return Failed(err, lock.why + "; '" + args[0] +
                               "' is refused while it runs (quit the game, then try again)");
    }
    // Without the lock a game could start beside the change and write its record over it.
    if (!lock.lock)
        return Failed(err, lock.why + "; '" + args[0] + "' changes nothing without it");
    std::string why;
    std::unique_ptr<SettingsStore> store = SqliteStore::Open(directory, &why, lock.lock.get());
    if (!store->Persistent())
        return Failed(err, why);
    return RunStoreCommand(*store, args, out, err);
}

}  // namespace engine
