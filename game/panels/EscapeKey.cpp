/*
 * Reads the Escape key from the current app context's input, and reports no press when either of
 * them is missing.
 */
#include "game/panels/EscapeKey.h"

#include "engine/app/context.h"
#include "engine/input/input.h"
#include "game/panels/GameShow.h"

bool EscapeWentDown() {
    const engine::Input* input = engine::HasCurrent() ? engine::Current().input : nullptr;
    return input != nullptr && input->KeyWentDown("escape");
}

bool EscapeCloses(const GameShow& panel) {
    return panel.UIState() && !panel.Tweener() && EscapeWentDown();
}
