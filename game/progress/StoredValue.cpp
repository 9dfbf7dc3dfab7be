/*
 * Reads single settings as int, float or text, with a default when the stored value is missing or
 * does not fit. The three public readers share Read and differ only in the conversion and the
 * wording they pass to it. A missing key is silent, while a value of the wrong kind may be logged.
 */
#include "game/progress/StoredValue.h"

#include <cmath>
#include <optional>

#include "engine/store/settings_store.h"
#include "game/core/debug_manager.h"

namespace {

// convert returns nullopt to refuse a value, which leads to the default just as a missing key
// does.
template <typename T, typename Convert>
T Read(const engine::SettingsStore& store, const char* key, T def, const char* wanted,
       Convert convert) {
    const std::optional<engine::Value> value = store.GetValue(key);
    if (!value)
        return def;
    if (const std::optional<T> read = convert(*value))
        return *read;
    // The message is logged only when KeepAside returns true, because it tells the reader that the
    // value was kept.
    if (store.KeepAside(key)) {
        DebugManager::Instance()->LogError(
            std::string("GameDataManager.Load stored \"") + key + "\" = \"" +
            engine::LoggedText(engine::ValueText(*value)) + "\" is not " + wanted +
            "; the default is used and the stored value is kept aside");
    }
    return def;
}

}  // namespace

int StoredInt(const engine::SettingsStore& store, const char* key, int def) {
    return Read<int>(store, key, def, "a whole number in range",
                     [](const engine::Value& v) { return engine::AsInt(v); });
}

float StoredFloat(const engine::SettingsStore& store, const char* key, float def) {
    return Read<float>(store, key, def, "a finite number", [](const engine::Value& v) {
        const std::optional<float> number = engine::AsFloat(v);
        // NaN and infinity are refused here, so that they cannot spread through later arithmetic.
        return number && std::isfinite(*number) ? number : std::nullopt;
    });
}

std::string StoredString(const engine::SettingsStore& store, const char* key,
                         const std::string& def) {
    return Read<std::string>(store, key, def, "a text",
                             [](const engine::Value& v) -> std::optional<std::string> {
                                 if (const std::string* text = std::get_if<std::string>(&v))
                                     return *text;
                                 // An int is accepted as its text, so a list of one number, such
                                 // as the column "8", can be read even when the store holds it as
                                 // a number.
                                 if (std::holds_alternative<int>(v))
                                     return engine::ValueText(v);
                                 return std::nullopt;
                             });
}
