/*
 * Hands the picture and hot spot to SoftwareCursor once, at Start; later field changes have no
 * effect here.
 */
#include "game/ads/myControl.h"

#include "engine/scene/scene_object.h"
#include "game/ads/SoftwareCursor.h"

void myControl::Start() {
    SoftwareCursor::Set(Owner().GetScene(), cursorTexture, hotSpot);
}
