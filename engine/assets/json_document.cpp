/*
 * Parses JSON text with nlohmann::json and hands out light views of the result. Parse fills a
 * heap-held root through a SAX builder, and Root wraps that root's address in a JsonValue. Member
 * and At step from there to child nodes, and the As accessors check a node's kind before reading
 * it. Views share the document's tree, so nothing is copied while walking it.
 */
#include "engine/assets/json_document.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"

namespace engine::json {
namespace {
const nlohmann::json& Node(const void* node) {
    return *static_cast<const nlohmann::json*>(node);
}

// Builds the document and keeps the parser's message for malformed text instead of throwing
// it, so the reader works the same in a build without exceptions.
class DocumentBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
  public:
    // The false turns off the base parser's own throwing on errors.
    explicit DocumentBuilder(nlohmann::json& document) : json_sax_dom_parser(document, false) {}

    // Hides the base's handler; sax_parse calls it through the builder's static type, so no
    // virtual is needed. Returning false stops the parse.
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        message = error.what();
        return false;
    }

    std::optional<std::string> message;
};
}  // namespace

bool JsonValue::IsNull() const {
    return Node(node_).is_null();
}
bool JsonValue::IsObject() const {
    return Node(node_).is_object();
}
bool JsonValue::IsArray() const {
    return Node(node_).is_array();
}

std::optional<JsonValue> JsonValue::Member(std::string_view name) const {
    const auto& node = Node(node_);
    if (!node.is_object())
        return std::nullopt;
    const auto it = node.find(name);
    if (it == node.end())
        return std::nullopt;
    return JsonValue(&*it);
}

size_t JsonValue::Size() const {
    const auto& node = Node(node_);
    return node.is_array() ? node.size() : 0;
}

// The index is not checked here.
JsonValue JsonValue::At(size_t index) const {
    return JsonValue(&Node(node_)[index]);
}

std::optional<bool> JsonValue::AsBool() const {
    const auto& node = Node(node_);
    if (!node.is_boolean())
        return std::nullopt;
    return node.get<bool>();
}

std::optional<int64_t> JsonValue::AsInteger() const {
    const auto& node = Node(node_);
    // Tested first because is_number_integer is also true for unsigned values. 9223372036854775808
    // is one past the limit and gives none, while -3 takes the signed branch below.
    if (node.is_number_unsigned()) {
        const auto value = node.get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return std::nullopt;
        return static_cast<int64_t>(value);
    }
    if (node.is_number_integer())
        return node.get<int64_t>();
    return std::nullopt;
}

// Integers convert too, but beyond 2^53 they may round: 9007199254740993 reads as
// 9007199254740992.
std::optional<double> JsonValue::AsNumber() const {
    const auto& node = Node(node_);
    if (!node.is_number())
        return std::nullopt;
    return node.get<double>();
}

std::optional<std::string_view> JsonValue::AsString() const {
    const auto& node = Node(node_);
    if (!node.is_string())
        return std::nullopt;
    // Points into the document's own string, so copy it to keep it longer.
    return std::string_view(node.get_ref<const std::string&>());
}

struct JsonDocument::Impl {
    nlohmann::json root;
};

JsonDocument::JsonDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
// Defaulted here, where Impl is complete, as unique_ptr needs to delete it.
JsonDocument::~JsonDocument() = default;

// Moving the document leaves Impl at its address, so existing views stay valid; a moved-from
// document has no root to view.
JsonValue JsonDocument::Root() const {
    return JsonValue(&impl_->root);
}

std::optional<JsonDocument> JsonDocument::Parse(std::string_view text,
                                                std::string_view sourceName) {
    auto impl = std::make_unique<Impl>();
    DocumentBuilder builder(impl->root);
    nlohmann::json::sax_parse(text, &builder);
    if (builder.message) {
        log::Error(std::string("JSON ") + std::string(sourceName) +
                   ": malformed text: " + log::LoggedText(*builder.message, 300));
        return std::nullopt;
    }
    return JsonDocument(std::move(impl));
}

}  // namespace engine::json
