// BlurDown: block averages, three passes of a [1 2 1] filter each way, then the colouring.
#include "platform/sdl/sdl_blur.h"

#include <algorithm>
#include <cmath>

namespace pl {
namespace {

// One [1 2 1] / 4 pass along rows (step 1) or columns (step width), edges clamped.
void Smooth(std::vector<float>& channel, std::vector<float>& scratch, int width, int height, bool rows) {
  scratch.resize(channel.size());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int i = y * width + x;
      // At an edge the missing neighbour is replaced by the pixel itself: a row of 0, 4, 0 becomes
      // 1, 2, 1.
      const int before = rows ? (x > 0 ? i - 1 : i) : (y > 0 ? i - width : i);
      const int after = rows ? (x + 1 < width ? i + 1 : i) : (y + 1 < height ? i + width : i);
      scratch[i] = (channel[before] + 2 * channel[i] + channel[after]) * 0.25f;
    }
  // The result moves into channel by swapping, and the old values become scratch space for the
  // next pass without another allocation.
  channel.swap(scratch);
}

}  // namespace

void BlurDown(const std::uint32_t* pixels, int width, int height, int pitch, float radiusPixels,
              Color additive, Color multiply, SmallPicture& out) {
  // A radius of 24 gives blocks of 8. Three passes reach three blocks away, which is about the
  // radius again.
  const int block = std::clamp(static_cast<int>(std::lround(radiusPixels / 3)), 1, 64);
  // Rounded up: 100 pixels in blocks of 8 need 13 columns, the last covering 4 pixels.
  out.width = std::max(1, (width + block - 1) / block);
  out.height = std::max(1, (height + block - 1) / block);
  const std::size_t count = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height);
  std::vector<float> channels[3];
  for (auto& c : channels) c.assign(count, 0);
  // Blocks at the right and bottom edges may be cut short, so the pixels in each are counted to
  // get a true average.
  std::vector<float> weight(count, 0);

  const int stride = pitch / 4;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    const int sy = y / block;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      const std::size_t i = static_cast<std::size_t>(sy) * out.width + static_cast<std::size_t>(x / block);
      channels[0][i] += static_cast<float>((p >> 16) & 0xff);
      channels[1][i] += static_cast<float>((p >> 8) & 0xff);
      channels[2][i] += static_cast<float>(p & 0xff);
      weight[i] += 1;
    }
  }
  std::vector<float> scratch;
  for (auto& c : channels) {
    for (std::size_t i = 0; i < count; ++i) c[i] /= std::max(1.f, weight[i]);
    for (int pass = 0; pass < 3; ++pass) {
      Smooth(c, scratch, out.width, out.height, true);
      Smooth(c, scratch, out.width, out.height, false);
    }
  }
  // Multiply's opacity is not applied here; DrawBlurred uses it as the texture's alpha. Channels
  // run from 0 to 255, hence the factor on the additive part: 200 × 0.5 + 0.2 × 255 = 151 at full
  // additive opacity.
  const float mul[3] = {multiply.r, multiply.g, multiply.b};
  const float add[3] = {additive.r * additive.a * 255, additive.g * additive.a * 255,
                        additive.b * additive.a * 255};
  out.argb.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t p = 0xff000000u;
    for (int c = 0; c < 3; ++c) {
      const float v = std::clamp(channels[c][i] * mul[c] + add[c], 0.f, 255.f);
      p |= static_cast<std::uint32_t>(std::lround(v)) << (16 - 8 * c);
    }
    out.argb[i] = p;
  }
}

}  // namespace pl
