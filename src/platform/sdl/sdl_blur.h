// The blur behind a blur panel, on the CPU: the pixels under the panel are averaged down in
// blocks, smoothed, coloured, and handed back small; the renderer scales them up with linear
// filtering. Reading each pixel once and smoothing a picture an eighth of the size keeps a
// full-screen blur to a millisecond or two even in the software renderer.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/geometry.h"

namespace pl {

struct SmallPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // SDL_PIXELFORMAT_ARGB8888, row by row
};

// `pixels` is width × height ARGB8888 with `pitch` bytes a row. The block is a third of the
// radius, so that the smoothing and the upscale together spread each pixel over the radius.
// Colours become c × multiply + additive × additive's opacity; the result is opaque.
void BlurDown(const std::uint32_t* pixels, int width, int height, int pitch, float radiusPixels,
              Color additive, Color multiply, SmallPicture& out);

}  // namespace pl
