#pragma once

#include "engine/scene/component.h"
#include "game/feedback/TextMesh.h"

// Extra letter spacing for the text label on its object: character n moves n * _textSpacing
// to the right. The label draws with the spacing while this modifier is active.
class TextSpacing : public engine::Copyable<TextSpacing, engine::Behaviour> {
  public:
    float _textSpacing = 1.0f;

    void OnEnable() override { ApplyToLabel(_textSpacing); }
    void OnDisable() override { ApplyToLabel(0); }

    // Shifts the characters of a text mesh; nothing while inactive, and nothing for a text of
    // one character.
    void ModifyMesh(TextMeshBuilder& vh) const;

  private:
    void ApplyToLabel(float spacing);
};
