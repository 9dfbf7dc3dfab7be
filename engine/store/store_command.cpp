#include "engine/store/store_command.h"

#include <array>
#include <cstdio>
#include <ostream>
#include <string_view>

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

struct Invocation {
    SettingsStore& store;
    const std::vector<std::string>& args;
    std::ostream& out;
    std::ostream& err;
};

std::string Escaped(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    char code[5];
                    std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(c));
                    escaped += code;
                } else {
                    escaped += c;
                }
        }
    }
    return escaped;
}

int BadUsage(std::ostream& err, const std::string& message) {
    err << "store: " << message << "\n" << kUsage;
    return kBadUsage;
}

int Failed(std::ostream& err, const std::string& message) {
    err << "store: " << message << "\n";
    return kFailed;
}

int NoKey(Invocation& call) {
    return Failed(call.err, "no key '" + Escaped(call.args[1]) + "'");
}

int List(Invocation& call) {
    for (const StoreEntry& entry : call.store.Entries()) {
        call.out << Escaped(entry.key) << '\t' << TypeName(entry.type) << '\t'
                 << Escaped(entry.value) << '\n';
    }
    return kDone;
}

int Get(Invocation& call) {
    std::optional<Value> value = call.store.GetValue(call.args[1]);
    if (!value)
        return NoKey(call);
    call.out << Escaped(ValueText(*value)) << '\n';
    return kDone;
}

int Set(Invocation& call) {
    const std::string& key = call.args[1];
    std::optional<ValueType> type = ParseTypeName(call.args[2]);
    if (!type) {
        return BadUsage(call.err, "unknown type '" + call.args[2] + "' (int, float or string)");
    }
    std::optional<Value> value = ParseValue(*type, call.args[3]);
    if (!value) {
        return BadUsage(call.err,
                        "'" + call.args[3] + "' is not a valid " + std::string(TypeName(*type)));
    }
    if (!call.store.SetValue(key, std::move(*value))) {
        return Failed(call.err, "could not write '" + Escaped(key) + "'");
    }
    return kDone;
}

int Delete(Invocation& call) {
    const std::string& key = call.args[1];
    if (!call.store.HasKey(key))
        return NoKey(call);
    if (!call.store.DeleteKey(key)) {
        return Failed(call.err, "could not delete '" + Escaped(key) + "'");
    }
    return kDone;
}

int Clear(Invocation& call) {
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

struct Command {
    std::string_view name;
    std::string_view operands;  // as shown in messages; empty for none
    size_t operandCount;
    int (*run)(Invocation&);
};

constexpr std::array<Command, 6> kCommands = {{
    {"list", "", 0, List},
    {"get", "KEY", 1, Get},
    {"set", "KEY int|float|string VALUE", 3, Set},
    {"delete", "KEY", 1, Delete},
    {"clear", "", 0, Clear},
    {"help", "", 0, Help},
}};

}  // namespace

int RunStoreCommand(SettingsStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
    if (args.empty())
        return BadUsage(err, "no command given");
    for (const Command& command : kCommands) {
        if (command.name != args[0])
            continue;
        if (args.size() - 1 != command.operandCount) {
            std::string takes = command.operands.empty() ? std::string("no arguments")
                                                         : std::string(command.operands);
            return BadUsage(err, "'" + args[0] + "' takes " + takes);
        }
        Invocation call{store, args, out, err};
        return command.run(call);
    }
    return BadUsage(err, "unknown command '" + args[0] + "'");
}

int RunStoreCommandIn(const std::filesystem::path& directory, const std::vector<std::string>& args,
                      std::ostream& out, std::ostream& err) {
    std::unique_ptr<SettingsStore> store = SqliteStore::Open(directory);
    if (!store->Persistent()) {
        return Failed(
            err, "cannot use the settings file in '" + directory.string() + "' (the log says why)");
    }
    return RunStoreCommand(*store, args, out, err);
}

}  // namespace engine
