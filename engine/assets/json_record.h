#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/json_document.h"
#include "engine/base/log.h"

namespace engine::json {

class RecordReader;

// A record lists its members once, by the names they carry in JSON:
//   struct Row {
//       int m_Type = 0;
//       std::vector<Item> List;
//       template <class V> void Visit(V& v) { v("m_Type", m_Type); v("List", List); }
//   };
template <class T>
concept JsonRecord = requires(T& record, RecordReader& reader) {
    record.Visit(reader);
};

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};

// Fills a record's members from a JSON object by member name. Members the object lacks (or
// holds as null) keep the record's values; members the record does not name are ignored; a
// member of the wrong type keeps the record's value and logs a warning naming it. Supported
// members: bool, integers (in range), floating point, std::string, enums (as their integer
// value), nested records, and std::vector / std::optional of any of these.
class RecordReader {
  public:
    RecordReader(JsonValue object, std::string_view source, std::string path = {})
        : object_(object), source_(source), path_(std::move(path)) {}

    template <class M>
    void operator()(std::string_view name, M& member) {
        const auto value = object_.Member(name);
        if (!value || value->IsNull())
            return;
        std::string memberPath = path_ + std::string(name);
        if (!Read(*value, member, memberPath)) {
            log::Warn("JSON " + std::string(source_) + ": member \"" + memberPath +
                      "\" has the wrong type; kept its default");
        }
    }

  private:
    // Reads `value` into `out`; on a type mismatch returns false and leaves `out` as it was.
    template <class M>
    bool Read(JsonValue value, M& out, const std::string& path) {
        if constexpr (std::is_same_v<M, bool>) {
            return Assign(value.AsBool(), out);
        } else if constexpr (std::is_enum_v<M>) {
            std::underlying_type_t<M> raw{};
            if (!Read(value, raw, path))
                return false;
            out = static_cast<M>(raw);
            return true;
        } else if constexpr (std::is_integral_v<M>) {
            const auto number = value.AsInteger();
            if (!number || !std::in_range<M>(*number))
                return false;
            out = static_cast<M>(*number);
            return true;
        } else if constexpr (std::is_floating_point_v<M>) {
            const auto number = value.AsNumber();
            if (!number)
                return false;
            out = static_cast<M>(*number);
            return true;
        } else if constexpr (std::is_same_v<M, std::string>) {
            const auto text = value.AsString();
            if (!text)
                return false;
            out.assign(*text);
            return true;
        } else if constexpr (IsOptional<M>::value) {
            typename M::value_type inner = out.value_or(typename M::value_type{});
            if (!Read(value, inner, path))
                return false;
            out = std::move(inner);
            return true;
        } else if constexpr (IsVector<M>::value) {
            if (!value.IsArray())
                return false;
            M elements(value.Size());
            for (size_t i = 0; i < elements.size(); ++i) {
                if (!Read(value.At(i), elements[i], path + "[" + std::to_string(i) + "]")) {
                    return false;
                }
            }
            out = std::move(elements);
            return true;
        } else if constexpr (JsonRecord<M>) {
            if (!value.IsObject())
                return false;
            RecordReader nested(value, source_, path + ".");
            out.Visit(nested);
            return true;
        } else {
            static_assert(sizeof(M) == 0, "this member type cannot be read from JSON");
        }
    }

    template <class V, class M>
    static bool Assign(const std::optional<V>& v, M& out) {
        if (!v)
            return false;
        out = *v;
        return true;
    }

    JsonValue object_;
    std::string_view source_;
    std::string path_;
};

// Maps a JSON text onto a new record of type T (starting from T's defaults). None, with an
// error naming `source`, when the text is malformed or its top level is not an object.
template <JsonRecord T>
std::optional<T> ReadRecord(std::string_view text, std::string_view source) {
    const auto document = JsonDocument::Parse(text, source);
    if (!document)
        return std::nullopt;
    const JsonValue root = document->Root();
    if (!root.IsObject()) {
        log::Error("JSON " + std::string(source) + ": the top level is not an object");
        return std::nullopt;
    }
    T record{};
    RecordReader reader(root, source);
    record.Visit(reader);
    return record;
}

}  // namespace engine::json
