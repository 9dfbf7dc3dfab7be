#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::json {

// A read-only view of one value inside a JsonDocument; valid while the document lives.
// Every accessor answers "none" for a value of another kind instead of throwing.
class JsonValue {
  public:
    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;

    // A member of an object, or none (also when this is no object).
    std::optional<JsonValue> Member(std::string_view name) const;
    // Number of elements of an array (0 for anything else) and one element of it;
    // `index` must be below Size().
    size_t Size() const;
    JsonValue At(size_t index) const;

    std::optional<bool> AsBool() const;
    // Integral numbers only, within the range of int64_t.
    std::optional<int64_t> AsInteger() const;
    // Any number.
    std::optional<double> AsNumber() const;
    std::optional<std::string_view> AsString() const;

  private:
    friend class JsonDocument;
    explicit JsonValue(const void* node) : node_(node) {}
    const void* node_;  // the parsed value, of the parser's own type
};

// A parsed JSON text. The parser stays behind this class, so headers that map records do not
// pull it in.
class JsonDocument {
  public:
    // None, with an error naming `sourceName` and the parser's message, for malformed text.
    static std::optional<JsonDocument> Parse(std::string_view text, std::string_view sourceName);

    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    JsonValue Root() const;

  private:
    struct Impl;
    explicit JsonDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::json
