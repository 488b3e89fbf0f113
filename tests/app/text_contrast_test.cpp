// Every text of every screen reads well in every language: at least 4.5:1 against what is
// drawn behind it (the usual reading threshold), a control that cannot be used at least 3:1,
// and every text at 7:1 or more in high contrast.
// Each screen of the tour (tests/support/phone_tour.h) is drawn as it is and again without
// any text; a text's colour, as drawn with its opacity, is compared with every pixel behind
// its glyphs and two pixels around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>

#include "platform/ui/button.h"
#include "support/phone_tour.h"

namespace pl::testing {
namespace {

constexpr double kReadable = 4.5;
constexpr double kReadableInHighContrast = 7.0;
constexpr double kReadableWhenUnusable = 3.0;

struct Rgb {
  double r, g, b;
};

Rgb Unpack(std::uint32_t rgba) {
  return {(rgba >> 24 & 0xff) / 255.0, (rgba >> 16 & 0xff) / 255.0, (rgba >> 8 & 0xff) / 255.0};
}

double Linear(double channel) {
  return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const Rgb& c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The text's colour laid over `behind` with its opacity, against `behind`.
double ContrastOver(const Color& text, const Rgb& behind) {
  const auto mix = [&](double c, double b) { return c * text.a + b * (1 - text.a); };
  return Contrast(Luminance({mix(text.r, behind.r), mix(text.g, behind.g), mix(text.b, behind.b)}), Luminance(behind));
}

// A glyph shows here: more than a rounding's worth apart (a text under a window that is
// nearly opaque does not count).
bool Differs(std::uint32_t a, std::uint32_t b) {
  for (int shift : {24, 16, 8})
    if (std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)) > 24) return true;
  return false;
}

bool Unusable(const View* view) {
  const auto* button = dynamic_cast<const Button*>(view);
  return button && !button->IsUsable();
}

void ExpectReadableTexts(TextProbe& probe, Screen& screen, const std::string& where) {
  const PixelBuffer shown = probe.Draw(screen);
  const std::vector<SeenText> texts = probe.Seen();
  const PixelBuffer behind = probe.Draw(screen, TextProbe::Texts::LeftOut);
  const float scale = probe.PixelScale();
  for (const SeenText& text : texts) {
    const Rect r = text.ink.Intersect(text.clip);
    if (text.color.a <= 0.01f || r.Empty() || text.covered) continue;
    const int x0 = std::max(0, int(r.x * scale)), x1 = std::min(shown.width, int(std::ceil(r.Right() * scale)));
    const int y0 = std::max(0, int(r.y * scale)), y1 = std::min(shown.height, int(std::ceil(r.Bottom() * scale)));
    int left = x1, right = x0, top = y1, bottom = y0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (Differs(shown.At(x, y), behind.At(x, y))) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (left > right) continue;  // under an opaque view
    // Around the glyphs, but only where the text can show: a line cut off at the edge of a
    // scrolled list is not read against the bar beyond that edge.
    double worst = 1e9;
    for (int y = std::max(y0, top - 2); y <= std::min(y1 - 1, bottom + 2); ++y)
      for (int x = std::max(x0, left - 2); x <= std::min(x1 - 1, right + 2); ++x)
        worst = std::min(worst, ContrastOver(text.color, Unpack(behind.At(x, y))));
    const double needed = screen.GetAccessibility().text.highContrast ? kReadableInHighContrast
                          : Unusable(text.view)                        ? kReadableWhenUnusable
                                                                       : kReadable;
    if (worst < needed)
      ADD_FAILURE() << where << ": \"" << text.text << "\" reads at " << std::fixed << std::setprecision(1) << worst
                    << ":1, below " << needed << ":1";
  }
}

class TextContrast : public TourTest {};

TEST_P(TextContrast, EveryTextOfEveryScreenStandsOutFromWhatIsBehindIt) {
  VisitEveryStop([](Visit& visit, const std::string& where) {
    ExpectReadableTexts(visit.probe, visit.scene.GetScreen(), where);
  });
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextContrast, TourParameters(), TourParameterName);

}  // namespace
}  // namespace pl::testing
