#pragma once
// A label of the styled-text display: a read-only paragraph registered on a range of
// frames of one clip and shown only while that clip is on one of those frames.

#include "pack/ContentSet.h"

#include <string>

namespace sullam::display {

struct TextStyle {
    std::string family = "Verdana";  // resolved by fontconfig when drawn
    double size = 15;
    pack::Color color;
    bool bold = false;
    bool italic = false;
    enum class Align { Left, Center, Right } align = Align::Center;
    bool rightToLeft = false;
    double lineHeight = 1.0;  // multiple of the font's natural line height
    double margin = 0;        // inner margin on each of the four sides
};

struct TextLabel {
    std::string text;       // UTF-8
    double x = 0, y = 0;    // the label's origin in its clip
    double w = 0, h = 0;    // its box from the origin
    TextStyle style;
    int firstFrame = 1, lastFrame = 1;

    bool existsOn(int frame) const { return frame >= firstFrame && frame <= lastFrame; }
};

}  // namespace sullam::display
