#pragma once

#include <string>

namespace engine {
class SettingsStore;
}

// Reads of the progress record's values that keep what they cannot use. A value stored in
// another form of the same thing is read as that thing (an int from the float 4321.0 or the
// text "4321", a float from an int, a text from an int). A value that is not one is kept aside
// by the store, where the next save cannot overwrite it, and logged the first time it is kept;
// the default is used.
int StoredInt(const engine::SettingsStore& store, const char* key, int def);
// NaN and infinities are not used either: the default is.
float StoredFloat(const engine::SettingsStore& store, const char* key, float def);
std::string StoredString(const engine::SettingsStore& store, const char* key,
                         const std::string& def);
