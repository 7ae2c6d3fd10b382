#pragma once
// How much one pack may hold. A teacher edits these files and a file can come from
// anywhere, so the loader refuses what no real content comes near: past these sizes
// the display would nest, allocate or lay out without end. The real pack stays far
// below each of them (its longest clip has about 1,500 frames, its deepest nesting a
// handful of levels).

#include <cstdint>

namespace sullam::pack::loading {

// Frames of one symbol.
inline constexpr int kMaxFrames = 10000;
// Children of one symbol, counted after `repeat` has made its copies.
inline constexpr int kMaxChildren = 5000;
// Symbols inside symbols through instances: a symbol with no instances is one level.
inline constexpr int kMaxNesting = 24;
// Clips that one frame of a symbol creates, counting those inside its instances.
inline constexpr std::int64_t kMaxClipsPerFrame = 20000;

// The stage's width and height.
inline constexpr double kMaxStageSide = 8192;
// The box (w, h) of art, and a rect's corner radius.
inline constexpr double kMaxArtSide = 16384;
// A transform's x and y, and the size of a scale in either direction.
inline constexpr double kMaxCoordinate = 100000;
inline constexpr double kMaxScale = 100;
inline constexpr double kMaxStrokeWidth = 1000;
inline constexpr double kMaxTextSize = 1000;
inline constexpr double kMaxLineHeight = 10;

// Letters of one text, and of a run of letters without a space between them: the text
// shaper takes time that grows with the square of a word's length.
inline constexpr int kMaxTextLetters = 2000;
inline constexpr int kMaxWordLetters = 400;

// Elements of one SVG picture: the drawing library keeps a tree of them, and a
// picture of 100,000 shapes takes it well over a GB.
inline constexpr int kMaxSvgElements = 10000;

// Sizes of the files read.
inline constexpr std::uintmax_t kMaxTomlBytes = std::uintmax_t{4} << 20U;
inline constexpr std::uintmax_t kMaxSvgBytes = std::uintmax_t{16} << 20U;
inline constexpr std::uintmax_t kMaxSoundBytes = std::uintmax_t{64} << 20U;

}  // namespace sullam::pack::loading
