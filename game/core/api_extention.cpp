/*
 * Strips carriage returns from text and picks the generator that shuffles draw from when the
 * caller passes none.
 */
#include "game/core/api_extention.h"

#include <algorithm>

#include "engine/app/context.h"
#include "engine/base/log.h"

std::string APIExtention::CorrectString(std::string_view input) {
    std::string out(input);
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
    return out;
}

engine::Random& APIExtention::CurrentRandom() {
    if (engine::HasCurrent() && engine::Current().random != nullptr) {
        return *engine::Current().random;
    }
    engine::log::Error("APIExtention.Shuffle: no random source is running; using a fixed one");
    // Built at first need, then shared by later calls that find no source.
    static engine::Random fallback;
    return fallback;
}
