// Background: the picture or the gradient.
#include "phone/background.h"

#include "phone/phone_theme.h"

namespace pl {

// Draws the chosen picture, or a vertical gradient of flat bands while the picture's name is
// empty.
Background::Background(Screen& screen) : Image(screen) { SetFit(ImageFit::Cover); }

void Background::SetBackground(const std::string& image) {
  SetPicture(image);
  SetColor(Color::White());
}

void Background::Draw(const Painter& painter) const {
  if (!Picture().empty()) {
    Image::Draw(painter);
    return;
  }
  // Bands fine enough that the steps do not show.
  constexpr int kBands = 64;
  const float band = Height() / kBands;
  for (int i = 0; i < kBands; ++i) {
    // Dividing by 63 rather than 64 makes t exactly 0 in the first band and 1 in the last.
    const float t = static_cast<float>(i) / (kBands - 1);
    const Color top = theme::kWallpaperTop, bottom = theme::kWallpaperBottom;
    const Color color{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                      top.b + (bottom.b - top.b) * t, 1};
    // The extra unit of height overlaps the next band, so rounding leaves no gap between them.
    painter.FillRect({0, band * static_cast<float>(i), Width(), band + 1}, color);
  }
}

}  // namespace pl
