#pragma once

#include <string_view>

#include "engine/store/settings_store.h"

// The running app's settings store, or null after an error naming `owner` when there is none
// (a scene built without an app, as some tests do).
engine::SettingsStore* CurrentStoreOrLog(std::string_view owner);
