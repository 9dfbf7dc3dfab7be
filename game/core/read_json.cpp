/*
 * Fetches the text of a packaged table for GetT, which parses it; a missing asset store and a
 * missing table are logged differently, but both come back as nullopt.
 */
#include "game/core/read_json.h"

#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/base/log.h"

std::optional<std::string> ReadJson::LoadText(const std::string& path) {
    if (!engine::HasCurrent() || engine::Current().assets == nullptr) {
        engine::log::Error("ReadJson: no packaged assets to load " + path + " from");
        return std::nullopt;
    }
    auto text = engine::Current().assets->LoadText(path);
    if (!text)
        engine::log::Warn("ReadJson: no packaged table " + path);
    return text;
}
