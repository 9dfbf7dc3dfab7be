#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/json_record.h"

// Loads packaged JSON tables.
class ReadJson {
  public:
    // Maps the packaged text "Json/<name>" onto a new T on every call (nothing is cached).
    // Null when there is no such resource or its text is malformed (both logged).
    template <engine::json::JsonRecord T>
    static std::unique_ptr<T> GetT(std::string_view name) {
        const std::string path = "Json/" + std::string(name);
        const auto text = LoadText(path);
        if (!text)
            return nullptr;
        auto record = engine::json::ReadRecord<T>(*text, path);
        if (!record)
            return nullptr;
        return std::make_unique<T>(std::move(*record));
    }

  private:
    static std::optional<std::string> LoadText(const std::string& path);
};
