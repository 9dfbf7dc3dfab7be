/*
 * Colours one label or image from a skin's colour row, with the field chosen by name at run time.
 */
#include "game/skins/SkinTextColor.h"

#include <optional>
#include <string_view>

#include "engine/base/log.h"
#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/skins/ColorData.h"
#include "game/skins/HexColor.h"

namespace {

// The colour text of the row's field named `name`, or none when the row has no such field.
std::optional<std::string> FieldText(ColorData row, std::string_view name) {
    std::optional<std::string> found;
    auto visit = [&](std::string_view field, const std::string& value) {
        if (field == name)
            found = value;
    };
    // Visit is not const, which is why the row is taken by value; the caller's row stays
    // untouched.
    row.Visit(visit);
    return found;
}

}  // namespace

void SkinTextColor::Apply(const ColorData& row) {
    auto* label = Owner().GetComponent<engine::TextLabel>();
    // The image is looked up only when there is no label, so a label wins on an object that has
    // both.
    auto* image = label == nullptr ? Owner().GetComponent<engine::Image>() : nullptr;
    if (label == nullptr && image == nullptr)
        return;
    if (const auto text = FieldText(row, m_Field)) {
        engine::Color& colour = label != nullptr ? label->color : image->color;
        // A malformed colour text still sets opaque white here, while an unknown field name leaves
        // the colour as it was.
        colour = tool::HexcolorTofloat(*text);
    } else {
        engine::log::Error("SkinTextColor: the colour table has no field " + m_Field);
    }
}
