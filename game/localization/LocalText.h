#pragma once

#include <string>
#include <string_view>

// The text of `key` of sheet 0 in the device's language, Korean included, with "{0}" replaced
// by `value`: for texts that code builds rather than a label following its key. The key itself
// when no table has it.
std::string LocalText(std::string_view key, std::string_view value = {});
