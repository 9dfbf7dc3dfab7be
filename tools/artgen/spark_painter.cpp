#include "tools/artgen/spark_painter.h"

#include "tools/artgen/shape.h"

namespace artgen {

Canvas PaintSpark(int size) {
    Canvas canvas(size, size);
    const float half = static_cast<float>(size) / 2;
    const Vec2 centre{half, half};
    const Color white{1, 1, 1, 1};
    const Color clear{1, 1, 1, 0};
    // A bold four-point sparkle with a thinner diagonal cross and a bright core on a soft halo,
    // white so every burst tints it in its own colour.
    canvas.Fill(Circle(centre, half), RadialGradient(centre, half, {1, 1, 1, 0.7f}, clear));
    canvas.Fill(Star(centre, half * 0.98f, half * 0.24f, 4), white);
    canvas.Fill(Star(centre, half * 0.6f, half * 0.14f, 4, 0.785f), white, 0.85f);
    canvas.Fill(Circle(centre, half * 0.34f), RadialGradient(centre, half * 0.34f, white, clear));
    return canvas;
}

}  // namespace artgen
