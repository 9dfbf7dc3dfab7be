#pragma once

#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

// Drags the store's cards up and down. A press inside this object's image (the viewport) starts
// a drag; the content's local y follows the pointer, from 0 (top) to the content's overflow.
// The mouse wheel scrolls it too, and keyboard focus scrolls the focused card into view.
class StoreScroll : public engine::Copyable<StoreScroll, engine::Behaviour> {
  public:
    engine::SceneObject* m_Content = nullptr;
    float m_ContentHeight = 0;

    // How far the content can scroll: its height beyond the viewport's.
    float MaxScroll() const;
    // Scrolls the least that shows all of `item` (an object of the content with an image).
    void ScrollToShow(const engine::SceneObject& item);
    void Update(float deltaTime) override;
    void OnDisable() override { m_Dragging = false; }

  private:
    bool m_Dragging = false;
    float m_StartPointerY = 0;
    float m_StartContentY = 0;
};
