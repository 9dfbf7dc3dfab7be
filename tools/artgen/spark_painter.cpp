#include "tools/artgen/spark_painter.h"

#include "tools/artgen/shape.h"

namespace artgen {

Canvas PaintSpark(int size) {
    Canvas canvas(size, size);
    const float half = static_cast<float>(size) / 2;
    const Vec2 centre{half, half};
    const Color white{1, 1, 1, 1};
    const Color clear{1, 1, 1, 0};
    canvas.Fill(Circle(centre, half), RadialGradient(centre, half, {1, 1, 1, 0.55f}, clear));
    canvas.Fill(Star(centre, half * 0.95f, half * 0.16f, 4), white);
    canvas.Fill(Circle(centre, half * 0.3f), RadialGradient(centre, half * 0.3f, white, clear));
    return canvas;
}

}  // namespace artgen
