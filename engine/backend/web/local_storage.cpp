/*
 * Wraps the page's storage calls in C++ types. Strings the page returns pass through Take, which
 * copies and frees them, and status codes become an optional Failure where empty means success.
 */
#include <cstdlib>

#include "engine/backend/web/page_storage.h"
#include "engine/backend/web/web_js.h"

namespace engine::web {
namespace {

// Takes a malloc'd string from the page's side.
std::string Take(char* text) {
    // Copied before the free; a null pointer gives an empty string, and freeing null does nothing.
    std::string result = text != nullptr ? text : "";
    std::free(text);
    return result;
}

}  // namespace

std::optional<PageStorage::Failure> LocalStorage::Probe() {
    char* message = nullptr;
    const int status = tx_store_probe(&message);
    std::string why = Take(message);
    if (status == 0)
        return std::nullopt;
    // Status 2 is reported as full; other non-zero codes are plain failures.
    return Failure{status == 2, std::move(why)};
}

std::optional<std::string> LocalStorage::Get(const std::string& key) {
    char* value = tx_store_get(key.c_str());
    // Null means no value, which stays distinct from a stored empty string.
    if (value == nullptr)
        return std::nullopt;
    return Take(value);
}

std::optional<PageStorage::Failure> LocalStorage::Set(const std::string& key,
                                                      const std::string& value) {
    char* message = nullptr;
    const int status = tx_store_set(key.c_str(), value.c_str(), &message);
    std::string why = Take(message);
    if (status == 0)
        return std::nullopt;
    return Failure{status == 2, std::move(why)};
}

}  // namespace engine::web
