// Points, rectangles, insets and colours of the view tree, in layout units of the logical screen.
#pragma once

#include <algorithm>

namespace pl {

// Small value types for layout and painting, passed by value or const reference and compared field
// by field. Rectangles are stored as origin and size, with the far edges computed on demand, and y
// grows downwards. Float comparison is exact, so setters that compare values treat even a tiny
// difference as a change.
struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  // Multiplies per component, so it scales each axis separately; it is not a dot product.
  friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2, Vec2) = default;
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  float Right() const { return x + w; }
  float Bottom() const { return y + h; }
  Vec2 Origin() const { return {x, y}; }
  Vec2 Size() const { return {w, h}; }
  Vec2 Center() const { return {x + w / 2, y + h / 2}; }
  // The left and top edges are inside, the right and bottom ones are not, so a point on the border
  // of two adjoining rectangles belongs to just one.
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  bool Empty() const { return w <= 0 || h <= 0; }
  // Rectangles that do not overlap give a size of 0, never a negative one: x 0 to 10 against x 20
  // to 25 gives x 20 and width 0, which Empty() reports.
  Rect Intersect(const Rect& o) const {
    const float l = std::max(x, o.x), t = std::max(y, o.y);
    const float r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
    return {l, t, std::max(0.f, r - l), std::max(0.f, b - t)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
  static constexpr Insets All(float v) { return {v, v, v, v}; }
  static constexpr Insets Symmetric(float horizontal, float vertical) {
    return {horizontal, vertical, horizontal, vertical};
  }
  friend bool operator==(const Insets&, const Insets&) = default;
};

// Red, green, blue and opacity, each 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // Channels are given as 0 to 255 but the opacity as 0 to 1; neither is clamped.
  static constexpr Color Rgb(int r, int g, int b, float a = 1) {
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f,
            static_cast<float>(b) / 255.f, a};
  }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Multiplies per channel, opacity included, so opaque white leaves the other colour unchanged.
  friend Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace pl
