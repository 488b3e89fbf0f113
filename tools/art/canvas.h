// Supersampled RGBA canvas with anti-aliased signed-distance shapes, gradients and PNG output.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mathx.h"

namespace pl::art {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;  // straight (not premultiplied) alpha, 0..1
};

Color Hex(uint32_t rgb, float alpha = 1.0f);
Color Mix(Color a, Color b, double t);
Color WithAlpha(Color c, double alpha);
Color Lighter(Color c, double amount);  // towards white
Color Darker(Color c, double amount);   // towards black

struct Vec2 {
  double x = 0, y = 0;
};

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  static Box Everything() { return {-1e9, -1e9, 1e9, 1e9}; }
};

// A region of the plane: a bounding box and a signed distance (negative inside), in scene units.
struct Shape {
  Box box;
  std::function<double(double, double)> dist;
};

Shape Circle(double cx, double cy, double r);
Shape Ellipse(double cx, double cy, double rx, double ry);
Shape Rect(double x, double y, double w, double h);
Shape RoundRect(double x, double y, double w, double h, double radius);
Shape Polygon(std::vector<Vec2> points);
Shape Capsule(Vec2 a, Vec2 b, double radius);           // a thick line with round ends
Shape Ring(double cx, double cy, double r, double halfWidth);
Shape HalfPlane(Vec2 point, Vec2 inwardNormal);
// Everything below the curve y = top(x) for x in [x0, x1] down to y = bottom.
Shape Below(double x0, double x1, double bottom, std::function<double(double)> top);
Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Rotated(Shape s, double cx, double cy, double angle);  // angle in radians
Shape Grown(Shape s, double by);                           // outset (negative: inset)
Shape Heart(double cx, double cy, double size);
Shape Star(double cx, double cy, double outer, double inner, int points, double rotation = 0);

using Paint = std::function<Color(double, double)>;
Paint Solid(Color c);
Paint Linear(Vec2 a, Color ca, Vec2 b, Color cb);
Paint Linear3(Vec2 a, Color ca, Color cm, Vec2 b, Color cb);  // cm at the middle
Paint Radial(Vec2 c, double r, Color inner, Color outer);

// 8-bit straight-alpha RGBA pixels.
struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  bool Opaque() const;
};

Image Resize(const Image& src, int w, int h);  // area-averaging resample
bool SavePng(const Image& img, const std::string& path);

class Canvas {
 public:
  // A canvas of w×h output pixels, stored supersampled ss×ss per pixel.
  Canvas(int w, int h, int ss = 2);

  int W() const { return w_; }
  int H() const { return h_; }

  // Camera: scene point `center` appears at the canvas centre, magnified by `zoom`.
  void SetView(Vec2 center, double zoom, double rotation = 0);
  void ResetView();

  void Clear(Color c);
  void FillAll(const Paint& p);
  // Paints the shape with the paint; `soft` blurs the edge over that many scene units.
  void Fill(const Shape& s, const Paint& p, double soft = 0, double opacity = 1);
  void Fill(const Shape& s, Color c, double soft = 0) { Fill(s, Solid(c), soft, 1); }
  // A soft drop shadow of the shape.
  void Shadow(const Shape& s, double dx, double dy, double blur, double alpha);
  // Removes what lies under the shape (cuts holes into transparent art).
  void Erase(const Shape& s, double soft = 0);
  // Keeps only what lies under the shape.
  void Mask(const Shape& s, double soft = 0);
  // Draws UTF-8 text centred at (cx, cy) with the DejaVu font file given; size in scene units.
  void Text(const std::string& utf8, const std::string& fontFile, double size, double cx, double cy, const Paint& p);

  Image Resolve() const;

 private:
  template <typename F>
  void ForEach(const Box& sceneBox, F&& f);
  Vec2 ToScene(double px, double py) const;
  Box ToPixels(const Box& b) const;

  int w_, h_, ss_, pw_, ph_;
  std::vector<float> px_;  // premultiplied RGBA, pw_×ph_
  Vec2 viewCenter_{0, 0};
  double zoom_ = 1, rot_ = 0;
  bool hasView_ = false;
};

}  // namespace pl::art
