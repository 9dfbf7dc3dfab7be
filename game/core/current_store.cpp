/*
 * Looks up the running app's store afresh at each call, logging an error each time it returns
 * null.
 */
#include "game/core/current_store.h"

#include <string>

#include "engine/app/context.h"
#include "engine/base/log.h"

engine::SettingsStore* CurrentStoreOrLog(std::string_view owner) {
    if (engine::HasCurrent() && engine::Current().store != nullptr)
        return engine::Current().store;
    engine::log::Error(std::string(owner) + ": no settings store");
    return nullptr;
}
