#pragma once

// What a Korean text control puts its text on; only text_2d does anything.
enum class localType : int {
    text = 0,
    text_2d = 1,
    image = 2,
    image_2d = 3,
};
