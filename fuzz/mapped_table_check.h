#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "fuzz/fuzz_check.h"
#include "game/core/data_json_base.h"

// Checks one mapped row against the JSON object it was read from: every member the object holds
// with the member's own type (and in its range) must have been taken over exactly.
class MappedRowCheck {
  public:
    MappedRowCheck(const nlohmann::json& object, std::string where)
        : object_(object), where_(std::move(where)) {}

    template <class M>
    void operator()(std::string_view name, M& member) {
        const auto it = object_.find(name);
        if (it == object_.end() || it->is_null())
            return;
        const std::string what = where_ + "." + std::string(name);
        if constexpr (std::is_same_v<M, std::string>) {
            if (it->is_string())
                Require(member == it->template get_ref<const std::string&>(), what);
        } else if constexpr (std::is_same_v<M, bool>) {
            if (it->is_boolean())
                Require(member == it->template get<bool>(), what);
        } else if constexpr (std::is_enum_v<M>) {
            auto raw = static_cast<std::underlying_type_t<M>>(member);
            CheckInteger(*it, raw, what);
        } else if constexpr (std::is_integral_v<M>) {
            CheckInteger(*it, member, what);
        } else if constexpr (std::is_floating_point_v<M>) {
            if (it->is_number()) {
                const double value = it->template get<double>();
                if (value >= std::numeric_limits<M>::lowest() &&
                    value <= std::numeric_limits<M>::max()) {
                    Require(member == static_cast<M>(value), what);
                }
            }
        }
    }

  private:
    template <class M>
    static void CheckInteger(const nlohmann::json& value, M member, const std::string& what) {
        if (value.is_number_unsigned()) {
            const auto number = value.get<uint64_t>();
            if (std::in_range<M>(number))
                Require(std::cmp_equal(member, number), what);
        } else if (value.is_number_integer()) {
            const auto number = value.get<int64_t>();
            if (std::in_range<M>(number))
                Require(std::cmp_equal(member, number), what);
        }
    }

    const nlohmann::json& object_;
    std::string where_;
};

// Checks what a table loader returned for `text` against an independent parse of it: no table
// for malformed text or a top level that is no object; no rows without a "Data" array of
// objects; else one row per element, each holding the element's well-typed members.
template <class Row>
void RequireMappedTable(const DataJsonBase<Row>* table, std::string_view text,
                        const std::string& name) {
    const auto root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        Require(table == nullptr, name + ": a table from text that is no JSON object");
        return;
    }
    Require(table != nullptr, name + ": no table from a JSON object");
    const auto data = root.find("Data");
    const bool rows = data != root.end() && data->is_array() &&
                      std::all_of(data->begin(), data->end(),
                                  [](const nlohmann::json& row) { return row.is_object(); });
    if (!rows) {
        Require(!table->Data, name + ": rows without a \"Data\" array of objects");
        return;
    }
    Require(table->Data && table->Data->size() == data->size(), name + ": row count");
    for (size_t i = 0; i < data->size(); ++i) {
        Row row = (*table->Data)[i];
        MappedRowCheck check((*data)[i], name + ".Data[" + std::to_string(i) + "]");
        row.Visit(check);
    }
}
