#pragma once

// The packaged JSON tables, named as their files are.
enum class JsonEnum {
    ColorData = 0,
    LocalizationData0 = 1,
    Level = 2,
};
