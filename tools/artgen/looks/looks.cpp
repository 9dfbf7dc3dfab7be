/*
 * Turns a skin name into a newly built look by searching a table of factory functions; the match
 * is exact, including case, and a name outside the table gives a null pointer.
 */
#include "tools/artgen/looks/looks.h"

#include <utility>

namespace artgen {

std::unique_ptr<SkinLook> MakeLook(std::string_view skin) {
    const std::pair<std::string_view, std::unique_ptr<SkinLook> (*)()> factories[] = {
        {"DAY", MakeDayLook},
        {"NIGHT", MakeNightLook},
        {"NEON", MakeNeonLook},
        {"NOTEBOOK", MakeNotebookLook},
        {"CoolSummer", MakeCoolSummerLook},
        {"OuterSpace", MakeOuterSpaceLook},
        {"Wooden", MakeWoodenLook},
    };
    for (const auto& [name, make] : factories) {
        if (name == skin) {
            return make();
        }
    }
    return nullptr;
}

}  // namespace artgen
