/*
 * Derives one scale and two offsets, which toTarget applies and toStage inverts.
 */
#include "display/render/Fit.h"

#include <algorithm>

namespace sullam::render {

Fit Fit::of(double stageWidth, double stageHeight, double targetWidth, double targetHeight) {
    Fit fit;
    fit.stageWidth = stageWidth;
    fit.stageHeight = stageHeight;
    if (stageWidth <= 0 || stageHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) {
        return fit;  // scale 0: nothing of the stage shows, every point is in a bar
    }
    // The tighter side decides: 800 x 600 in 1000 x 600 gives min(1.25, 1) = 1, with offsets 100
    // and 0.
    fit.scale = std::min(targetWidth / stageWidth, targetHeight / stageHeight);
    fit.offsetX = (targetWidth - stageWidth * fit.scale) / 2;
    fit.offsetY = (targetHeight - stageHeight * fit.scale) / 2;
    return fit;
}

display::Point Fit::toTarget(display::Point onStage) const {
    return {offsetX + onStage.x * scale, offsetY + onStage.y * scale};
}

std::optional<display::Point> Fit::toStage(display::Point onTarget) const {
    if (scale <= 0) {
        return std::nullopt;
    }
    const display::Point p{(onTarget.x - offsetX) / scale, (onTarget.y - offsetY) / scale};
    // The far edges are excluded: in that example target x 100 maps to 0 and is on the stage,
    // while 900 maps to 800 and is in the bar.
    if (p.x < 0 || p.y < 0 || p.x >= stageWidth || p.y >= stageHeight) {
        return std::nullopt;
    }
    return p;
}

}  // namespace sullam::render
