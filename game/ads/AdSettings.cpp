/*
 * Loads the packaged ad table, falling back to default settings whose empty ids start no network.
 */
#include "game/ads/AdSettings.h"

#include "engine/base/log.h"
#include "game/core/read_json.h"

AdSettings LoadAdSettings() {
    auto table = ReadJson::GetT<AdSettings>("AdSettings");
    if (!table) {
        engine::log::Error("AdSettings: no ad configuration; ads stay off");
        return {};
    }
    return *table;
}
