#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/scene_draw_list.h"
#include "engine/scene/scene.h"
#include "tests/game/skins/colour_metrics.h"

namespace engine {
class SdlBackend;
class SdlScreenCapture;
}  // namespace engine

// Reads how well every text and meaningful icon of the screen stands out from what is drawn
// behind it: the WCAG 2 contrast ratio of its rendered colour against the rendered frame behind
// its box, which must be at least 4.5:1 (3:1 for text of 36 units and up, and for icons).
namespace contrast_reading {

// A canvas frame, top row first.
struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    colour_metrics::Rgb8 At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

struct Reading {
    std::string name;  // the object's path and its text
    double ratio;      // 1 when it is not drawn
    double needed;
    bool drawn;  // false: it left no mark on the canvas (a screen in front of it covers it)
};

// Reads every readable of the scene as it stands, drawing it with `draw` once without any of
// them and once with each. A label that leaves no mark is not read; the bottom line, which
// must show wherever it is, is read as not drawn.
std::vector<Reading> ReadScreen(engine::Scene& scene, const std::function<Frame()>& draw);

// Draws scenes of any app (one on the headless backend too) with SDL's offscreen software
// renderer, exactly as a window draws them, and reads the canvas back.
class OffscreenPainter {
  public:
    OffscreenPainter();
    ~OffscreenPainter();
    OffscreenPainter(const OffscreenPainter&) = delete;
    OffscreenPainter& operator=(const OffscreenPainter&) = delete;
    // Empty when SDL could not be set up (`Error` says why).
    bool Ready() const { return backend_ != nullptr; }
    const std::string& Error() const { return error_; }
    Frame Draw(engine::Scene& scene, const engine::render::DrawSettings& settings);

  private:
    std::string error_;
    std::unique_ptr<engine::SdlBackend> backend_;
    std::unique_ptr<engine::SdlScreenCapture> capture_;
};

}  // namespace contrast_reading
