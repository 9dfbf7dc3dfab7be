/*
 * Copies a list only when its frame must be drawn, so a repeated frame costs no copy.
 */
#include "engine/render/repeated_frames.h"

namespace engine::render {

bool RepeatedFrames::Repeats(const DrawList& list, Vec2 outputSize) {
    if (valid_ && outputSize == outputSize_ && list == last_)
        return true;
    last_ = list;
    outputSize_ = outputSize;
    valid_ = true;
    return false;
}

}  // namespace engine::render
