#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <vector>

// A row of a JSON table: default-constructible, read by member name through Visit (see
// engine/assets/json_record.h), and able to clone itself member-wise.
template <class T>
concept CloneableRow = std::default_initializable<T> && requires(const T& row) {
    { row.Clone() } -> std::convertible_to<T>;
};

// The container of one JSON table: {"Data": [row, row, ...]}. `Data` holds the rows in file
// order and is absent when the file has no "Data" member. A table's container is this class
// itself under the table's name, e.g. `using ColorDataJson = DataJsonBase<ColorData>;`.
template <CloneableRow T>
class DataJsonBase {
  public:
    std::optional<std::vector<T>> Data;

    // Appends `obj` when it is a T (creating the list when absent); ignores any other object.
    template <class Object>
    void AddData(const Object& obj) {
        if constexpr (std::derived_from<Object, T>) {
            if (!Data)
                Data.emplace();
            Data->push_back(static_cast<const T&>(obj));
        }
    }

    // A new container holding a Clone() of every row, in order; null when there are no rows.
    std::unique_ptr<DataJsonBase> Clone() const {
        if (!Data || Data->empty())
            return nullptr;
        auto copy = std::make_unique<DataJsonBase>();
        copy->Data.emplace();
        copy->Data->reserve(Data->size());
        for (const T& row : *Data)
            copy->Data->push_back(row.Clone());
        return copy;
    }

    template <class V>
    void Visit(V& v) {
        v("Data", Data);
    }
};
