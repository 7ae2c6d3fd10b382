#pragma once
// How the stage sits in a target of device pixels: scaled to fit, keeping its aspect,
// centred between bars. The drawing and the window's pointer mapping both use this,
// so a click lands on what was drawn under it.

#include "display/Affine.h"

#include <optional>

namespace sullam::render {

struct Fit {
    double stageWidth = 0, stageHeight = 0;
    double scale = 0;                // device pixels per stage unit
    double offsetX = 0, offsetY = 0; // where the stage's origin lands in the target

    static Fit of(double stageWidth, double stageHeight, double targetWidth, double targetHeight);

    display::Point toTarget(display::Point onStage) const;
    // The stage point under a target point, or nothing when it falls in a bar.
    std::optional<display::Point> toStage(display::Point onTarget) const;
};

}  // namespace sullam::render
