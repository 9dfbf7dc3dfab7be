/*
 * Draws the mouse cursor as a scene image that is moved on every update. Set finds or creates the
 * named object and its two components, so repeated calls reuse one cursor, and Update places it
 * from the input's pointer position.
 */
#include "game/unreached/SoftwareCursor.h"

#include "engine/app/context.h"
#include "engine/assets/sprite.h"
#include "engine/input/input.h"
#include "engine/scene/image.h"
#include "engine/scene/scene.h"

SoftwareCursor& SoftwareCursor::Set(engine::Scene& scene,
                                    std::shared_ptr<const engine::Sprite> picture,
                                    engine::Vec2 hotSpot) {
    // Inactive objects are searched too, so a deactivated cursor is reused instead of a second one
    // being created.
    engine::SceneObject* object = scene.FindIncludingInactive(kObjectName);
    if (object == nullptr)
        object = &scene.CreateObject(kObjectName);
    auto* image = object->GetComponent<engine::Image>();
    if (image == nullptr) {
        image = &object->AddComponent<engine::Image>();
        // The picture lies on top at the pointer and would otherwise catch the raycasts meant for
        // what is below it.
        image->raycastTarget = false;
    }
    // The size has to be read before the picture is moved into the image. A null picture keeps the
    // old size and clears the sprite, which Update then draws with alpha 0.
    if (picture)
        image->size = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
    image->sprite = std::move(picture);
    auto* cursor = object->GetComponent<SoftwareCursor>();
    if (cursor == nullptr)
        cursor = &object->AddComponent<SoftwareCursor>();
    cursor->hotSpot_ = hotSpot;
    return *cursor;
}

void SoftwareCursor::Update(float) {
    if (!engine::HasCurrent() || engine::Current().input == nullptr)
        return;
    const engine::Input& input = *engine::Current().input;
    auto* image = Owner().GetComponent<engine::Image>();
    if (image == nullptr)
        return;
    // Drawn or not with the cursor, but the object stays active so it keeps following.
    image->color.a = input.CursorVisible() && image->sprite ? 1.0f : 0.0f;
    // Example: a 32 by 32 picture with hot spot (0, 0) and the pointer at (100, 50) is centred at
    // (116, 34), which puts its top-left corner on the pointer.
    const engine::Vec2 pointer = input.ScreenToCanvas(input.PointerPosition());
    // The picture is centred on its object; move it so the hot spot sits on the pointer.
    Owner().SetLocalPosition({pointer.x + image->size.x / 2 - hotSpot_.x,
                              pointer.y - (image->size.y / 2 - hotSpot_.y), 0});
    // Repeated on each update, since siblings added later would otherwise cover the cursor.
    Owner().SetAsLastSibling();
}
