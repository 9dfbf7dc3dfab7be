/*
 * Hands its picture and hot spot to the scene's one SoftwareCursor, replacing any picture set
 * before.
 */
#include "game/unreached/myControl.h"

#include "engine/scene/scene_object.h"
#include "game/unreached/SoftwareCursor.h"

void myControl::Start() {
    SoftwareCursor::Set(Owner().GetScene(), cursorTexture, hotSpot);
}
