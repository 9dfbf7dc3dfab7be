/*
 * Turns the settings into one JSON text and back. Encoding writes each value as key, type name and
 * value text; decoding runs the last two through ParseTypeName and ParseValue. A document of the
 * wrong shape yields nothing, while a bad entry inside a good one is set aside as a line and the
 * rest still load.
 */
#include "engine/backend/web/store_record.h"

#include <cstdio>

#include "engine/assets/json_document.h"

namespace engine::web {
namespace {

constexpr int kFormat = 1;

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and be taken for
        // control characters below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;  // UTF-8 passes through
        }
    }
    out += '"';
}

std::optional<std::string_view> StringAt(const json::JsonValue& array, size_t index) {
    return index < array.Size() ? array.At(index).AsString() : std::nullopt;
}

}  // namespace

std::string EncodeStoreRecord(const StoreValues& values) {
    std::string out = "{\"format\":" + std::to_string(kFormat) + ",\"entries\":[";
    bool first = true;
    for (const auto& [key, value] : values) {
        out += first ? "[" : ",[";
        first = false;
        AppendJsonString(out, key);
        out += ',';
        AppendJsonString(out, TypeName(TypeOf(value)));
        out += ',';
        AppendJsonString(out, ValueText(value));
        out += ']';
    }
    out += "]}";
    return out;
}

std::optional<DecodedRecord> DecodeStoreRecord(std::string_view text) {
    const auto document = json::JsonDocument::Parse(text, "the stored settings");
    if (!document)
        return std::nullopt;
    const json::JsonValue root = document->Root();
    const auto format = root.Member("format");
    const auto entries = root.Member("entries");
    if (!format || format->AsInteger() != kFormat || !entries || !entries->IsArray())
        return std::nullopt;
    DecodedRecord record;
    for (size_t i = 0; i < entries->Size(); ++i) {
        const json::JsonValue entry = entries->At(i);
        const auto key = StringAt(entry, 0);
        const auto typeName = StringAt(entry, 1);
        const auto valueText = StringAt(entry, 2);
        const auto type = typeName ? ParseTypeName(*typeName) : std::nullopt;
        // Exactly three parts are required, so ["KEY","int","3","x"] is unusable even though its
        // first three are well formed.
        auto value = entry.Size() == 3 && key && type && valueText ? ParseValue(*type, *valueText)
                                                                   : std::nullopt;
        if (!value) {
            const auto part = [](const std::optional<std::string_view>& piece) {
                return piece ? EscapedText(*piece) : std::string("(not a text)");
            };
            record.unusable.push_back(part(key) + "\t" + part(typeName) + "\t" + part(valueText));
            continue;
        }
        // For a repeated key the last usable entry wins: int 3 and then int 4 leaves 4.
        record.values.insert_or_assign(std::string(*key), std::move(*value));
    }
    return record;
}

}  // namespace engine::web
