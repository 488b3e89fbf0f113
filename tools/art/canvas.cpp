// Rasterising of signed-distance shapes into a supersampled canvas, resampling and PNG writing.
#include "canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace pl::art {

// Shape builders pair a bounding box with a function giving the signed distance to the edge,
// negative inside, and paints give a colour for a scene point. Canvas drawing calls map the box to
// supersampled pixels, evaluate the distance at pixel centres, turn it into coverage and blend
// into a premultiplied float buffer. The view set by SetView is shared state, so it must be in
// place before the calls that should use it. Resolve then averages the buffer down to an 8-bit
// image with straight alpha, the form Resize and SavePng take.
Color Hex(uint32_t rgb, float alpha) {
  return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, alpha};
}

// The weight is clamped, so values outside 0 to 1 give an end colour. Alpha is blended like the
// other channels.
Color Mix(Color a, Color b, double t) {
  const float u = float(Clamp01(t));
  return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u};
}

Color WithAlpha(Color c, double alpha) {
  c.a = float(alpha);
  return c;
}

Color Lighter(Color c, double amount) {
  // White takes the alpha of c, so mixing towards it leaves the transparency unchanged.
  Color w{1, 1, 1, c.a};
  return Mix(c, w, amount);
}

Color Darker(Color c, double amount) {
  Color k{0, 0, 0, c.a};
  return Mix(c, k, amount);
}

// ---------------------------------------------------------------------------------------------
// Shapes

namespace {

double Len(double x, double y) { return std::sqrt(x * x + y * y); }

Box Inflate(Box b, double by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }

}  // namespace

Shape Circle(double cx, double cy, double r) {
  return {{cx - r, cy - r, cx + r, cy + r}, [=](double x, double y) { return Len(x - cx, y - cy) - r; }};
}

Shape Ellipse(double cx, double cy, double rx, double ry) {
  // Nearly equal radii use the circle, whose distance is exact; the general formula below is an
  // approximation.
  if (std::fabs(rx - ry) < 1e-9) return Circle(cx, cy, rx);
  return {{cx - rx, cy - ry, cx + rx, cy + ry}, [=](double x, double y) {
            const double px = (x - cx), py = (y - cy);
            const double k0 = Len(px / rx, py / ry);
            // k0 is 1 on the edge, and k0 / k1 scales the excess back to scene units. With rx = 4,
            // ry = 2 and a point 6 right of the centre, k0 = 1.5 and k1 = 0.375, giving 1.5 * 0.5
            // / 0.375 = 2.
            const double k1 = Len(px / (rx * rx), py / (ry * ry));
            // At the centre both lengths are zero, so the division is skipped and the depth to the
            // nearest edge is returned.
            if (k1 < 1e-12) return -std::min(rx, ry);
            return k0 * (k0 - 1.0) / k1;
          }};
}

Shape Rect(double x, double y, double w, double h) { return RoundRect(x, y, w, h, 0); }

Shape RoundRect(double x, double y, double w, double h, double radius) {
  const double hx = w / 2, hy = h / 2, cx = x + hx, cy = y + hy;
  // The radius is capped at half the shorter side, so a 10 by 4 box asked for radius 5 gets 2 and
  // becomes a pill.
  const double r = std::min({radius, hx, hy});
  return {{x, y, x + w, y + h}, [=](double px, double py) {
            // Distances are measured from the box shrunk by r, then r is taken off at the end,
            // which rounds the corners. In a 10 by 4 box with r = 2, the middle of the top edge
            // has qx = -3 and qy = 2, so the result is 2 + 0 - 2 = 0.
            const double qx = std::fabs(px - cx) - (hx - r);
            const double qy = std::fabs(py - cy) - (hy - r);
            const double outside = Len(std::max(qx, 0.0), std::max(qy, 0.0));
            const double inside = std::min(std::max(qx, qy), 0.0);
            return outside + inside - r;
          }};
}

Shape Polygon(std::vector<Vec2> pts) {
  // The box starts inverted so the first point sets all four sides. With no points it stays
  // inverted and Fill returns early.
  Box b{1e18, 1e18, -1e18, -1e18};
  for (const Vec2& p : pts) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return {b, [pts = std::move(pts)](double x, double y) {
            const size_t n = pts.size();
            double d = 1e18;
            bool inside = false;
            // j trails i and starts at the last point, so the closing edge is included without
            // repeating the first point.
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
              const double ex = pts[j].x - pts[i].x, ey = pts[j].y - pts[i].y;
              const double wx = x - pts[i].x, wy = y - pts[i].y;
              // Clamping keeps the nearest point on the segment, and the lower limit on the
              // divisor lets two equal neighbouring points act as a single point.
              const double t = Clamp01((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-18));
              const double bx = wx - ex * t, by = wy - ey * t;
              d = std::min(d, bx * bx + by * by);
              // Counts edges crossed at this height. One end is compared inclusively and the other
              // exclusively, so a vertex exactly at height y is not counted twice. The rule is
              // even-odd: areas enclosed twice by a self-crossing outline become holes.
              const bool c1 = y >= pts[i].y, c2 = y < pts[j].y, c3 = ex * wy > ey * wx;
              if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
            }
            // Squared distances are compared in the loop, so one root here is enough.
            const double s = std::sqrt(d);
            return inside ? -s : s;
          }};
}

Shape Capsule(Vec2 a, Vec2 b, double r) {
  Box box{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r};
  return {box, [=](double x, double y) {
            const double px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
            // h is the position of the nearest point along the segment. If a and b coincide it is
            // 0 and the capsule becomes a circle.
            const double h = Clamp01((px * bx + py * by) / std::max(bx * bx + by * by, 1e-18));
            return Len(px - bx * h, py - by * h) - r;
          }};
}

// r is the middle of the band: r = 10 with halfWidth = 2 fills from radius 8 to 12.
Shape Ring(double cx, double cy, double r, double halfWidth) {
  const double o = r + halfWidth;
  return {{cx - o, cy - o, cx + o, cy + o},
          [=](double x, double y) { return std::fabs(Len(x - cx, y - cy) - r) - halfWidth; }};
}

Shape HalfPlane(Vec2 p, Vec2 n) {
  // n points into the filled side. It must not be zero, since its length is divided out to keep
  // the distance in scene units.
  const double l = Len(n.x, n.y);
  const double nx = n.x / l, ny = n.y / l;
  return {Box::Everything(), [=](double x, double y) { return -((x - p.x) * nx + (y - p.y) * ny); }};
}

// Fills between the curve and bottom, with y growing downwards. top is also called at x values
// outside x0 to x1, so it must accept them.
Shape Below(double x0, double x1, double bottom, std::function<double(double)> top) {
  double minTop = bottom;
  // The highest point is found by sampling 401 positions; the 2 extra units in the box leave room
  // for a peak that lies between samples.
  for (int i = 0; i <= 400; ++i) minTop = std::min(minTop, top(Lerp(x0, x1, i / 400.0)));
  return {{x0, minTop - 2, x1, bottom}, [=](double x, double y) {
            const double h = top(x);
            const double e = 0.5;
            const double slope = (top(x + e) - top(x - e)) / (2 * e);
            // Dividing the vertical gap by the slope's length approximates the perpendicular
            // distance, so steep parts get an edge as thin as flat ones. A gap of 10 at slope 1
            // becomes about 7.07.
            const double dv = (h - y) / std::sqrt(1 + slope * slope);
            double d = std::max(dv, y - bottom);
            d = std::max(d, std::max(x0 - x, x - x1));
            return d;
          }};
}

Shape Union(Shape a, Shape b) {
  Box box{std::min(a.box.x0, b.box.x0), std::min(a.box.y0, b.box.y0), std::max(a.box.x1, b.box.x1),
          std::max(a.box.y1, b.box.y1)};
  return {box, [a = std::move(a.dist), b = std::move(b.dist)](double x, double y) { return std::min(a(x, y), b(x, y)); }};
}

Shape Intersect(Shape a, Shape b) {
  // Shapes that lie apart give an inverted box, which Fill drops unless its margin bridges the
  // gap.
  Box box{std::max(a.box.x0, b.box.x0), std::max(a.box.y0, b.box.y0), std::min(a.box.x1, b.box.x1),
          std::min(a.box.y1, b.box.y1)};
  return {box, [a = std::move(a.dist), b = std::move(b.dist)](double x, double y) { return std::max(a(x, y), b(x, y)); }};
}

Shape Subtract(Shape a, Shape b) {
  // Negating b swaps its inside and outside. The box of a still fits, because cutting cannot
  // enlarge it.
  return {a.box, [a = std::move(a.dist), b = std::move(b.dist)](double x, double y) { return std::max(a(x, y), -b(x, y)); }};
}

Shape Rotated(Shape s, double cx, double cy, double angle) {
  const double c = Cos(angle), sn = Sin(angle);
  // Bounding box of the rotated box corners.
  Box out{1e18, 1e18, -1e18, -1e18};
  const double xs[2] = {s.box.x0, s.box.x1}, ys[2] = {s.box.y0, s.box.y1};
  for (double x : xs)
    for (double y : ys) {
      const double rx = cx + (x - cx) * c - (y - cy) * sn;
      const double ry = cy + (x - cx) * sn + (y - cy) * c;
      out = {std::min(out.x0, rx), std::min(out.y0, ry), std::max(out.x1, rx), std::max(out.y1, ry)};
    }
  // The sample point is turned by the opposite angle and looked up in the unrotated shape. A
  // positive angle therefore turns the shape clockwise on screen, as y points down.
  return {out, [d = std::move(s.dist), cx, cy, c, sn](double x, double y) {
            const double ux = cx + (x - cx) * c + (y - cy) * sn;
            const double uy = cy - (x - cx) * sn + (y - cy) * c;
            return d(ux, uy);
          }};
}

Shape Grown(Shape s, double by) {
  // A negative amount shrinks the shape but leaves the box as it was, which is larger than needed
  // and still valid.
  return {Inflate(s.box, std::max(by, 0.0)), [d = std::move(s.dist), by](double x, double y) { return d(x, y) - by; }};
}

Shape Heart(double cx, double cy, double size) {
  // L is the side of the tilted square, and the lobes are circles of diameter L on its upper
  // sides. The total width is 2 * (0.3536 + 0.5) * L = 1.7071 * L, so size is the full width.
  const double L = size / 1.7071;
  // The heart reaches 0.854 L above the square's centre and 0.707 L below it, so moving down by
  // half the difference centres it on cy.
  const double ccy = cy + 0.073 * L;
  const double q = L / (2 * std::sqrt(2.0)), h = L / std::sqrt(2.0);
  Shape diamond = Polygon({{cx, ccy - h}, {cx + h, ccy}, {cx, ccy + h}, {cx - h, ccy}});
  Shape lobes = Union(Circle(cx - q, ccy - q, L / 2), Circle(cx + q, ccy - q, L / 2));
  return Union(std::move(diamond), std::move(lobes));
}

Shape Star(double cx, double cy, double outer, double inner, int points, double rotation) {
  std::vector<Vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    // Starts at the top and alternates outer and inner corners; five points make ten corners 36
    // degrees apart.
    const double a = rotation - kPi / 2 + kPi * i / points;
    const double r = (i % 2 == 0) ? outer : inner;
    pts.push_back({cx + r * Cos(a), cy + r * Sin(a)});
  }
  return Polygon(std::move(pts));
}

// ---------------------------------------------------------------------------------------------
// Paints

Paint Solid(Color c) {
  return [c](double, double) { return c; };
}

Paint Linear(Vec2 a, Color ca, Vec2 b, Color cb) {
  // The lower limit avoids a division by zero when a and b coincide; the paint is then ca
  // everywhere.
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = std::max(dx * dx + dy * dy, 1e-12);
  return [=](double x, double y) { return Mix(ca, cb, ((x - a.x) * dx + (y - a.y) * dy) / l2); };
}

Paint Linear3(Vec2 a, Color ca, Color cm, Vec2 b, Color cb) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = std::max(dx * dx + dy * dy, 1e-12);
  return [=](double x, double y) {
    const double t = Clamp01(((x - a.x) * dx + (y - a.y) * dy) / l2);
    // Each half of the range is stretched to 0 to 1, so t = 0.75 is an even mix of cm and cb.
    return t < 0.5 ? Mix(ca, cm, t * 2) : Mix(cm, cb, t * 2 - 1);
  };
}

Paint Radial(Vec2 c, double r, Color inner, Color outer) {
  return [=](double x, double y) { return Mix(inner, outer, Len(x - c.x, y - c.y) / r); };
}

// ---------------------------------------------------------------------------------------------
// Images

bool Image::Opaque() const {
  // Alpha is the fourth byte of a pixel. An image without pixels counts as opaque.
  for (size_t i = 3; i < px.size(); i += 4)
    if (px[i] != 255) return false;
  return true;
}

namespace {

// Area-averaging weights of source samples for each destination sample along one axis.
struct Tap {
  int index;
  double weight;
};

std::vector<std::vector<Tap>> AreaTaps(int src, int dst) {
  std::vector<std::vector<Tap>> taps(dst);
  const double scale = double(src) / dst;
  for (int o = 0; o < dst; ++o) {
    const double a = o * scale, b = (o + 1) * scale;
    if (scale <= 1.0) {  // upscaling: linear interpolation
      const double c = (o + 0.5) * scale - 0.5;
      const int i0 = std::clamp(int(std::floor(c)), 0, src - 1);
      const int i1 = std::min(i0 + 1, src - 1);
      const double f = Clamp01(c - std::floor(c));
      taps[o] = {{i0, 1 - f}, {i1, f}};
      continue;
    }
    // Weights are the share of the destination span each source sample covers. Going from 5 to 2
    // samples, the first span is 0 to 2.5, so samples 0, 1 and 2 get 0.4, 0.4 and 0.2.
    for (int i = int(std::floor(a)); i < int(std::ceil(b)) && i < src; ++i) {
      const double w = std::min(b, double(i + 1)) - std::max(a, double(i));
      if (w > 0) taps[o].push_back({i, w / scale});
    }
  }
  return taps;
}

}  // namespace

Image Resize(const Image& src, int w, int h) {
  // Work in premultiplied floats so transparent edges do not darken.
  std::vector<double> pre(size_t(src.w) * src.h * 4);
  for (size_t i = 0; i < size_t(src.w) * src.h; ++i) {
    const double a = src.px[i * 4 + 3] / 255.0;
    for (int c = 0; c < 3; ++c) pre[i * 4 + c] = src.px[i * 4 + c] / 255.0 * a;
    pre[i * 4 + 3] = a;
  }
  const auto tx = AreaTaps(src.w, w), ty = AreaTaps(src.h, h);
  // Rows are resized first, so this buffer has the new width but the old height; the second pass
  // then combines its rows.
  std::vector<double> mid(size_t(w) * src.h * 4, 0.0);
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < w; ++x)
      for (const Tap& t : tx[x])
        for (int c = 0; c < 4; ++c) mid[(size_t(y) * w + x) * 4 + c] += pre[(size_t(y) * src.w + t.index) * 4 + c] * t.weight;
  Image out{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double v[4] = {0, 0, 0, 0};
      for (const Tap& t : ty[y])
        for (int c = 0; c < 4; ++c) v[c] += mid[(size_t(t.index) * w + x) * 4 + c] * t.weight;
      const double a = Clamp01(v[3]);
      uint8_t* p = &out.px[(size_t(y) * w + x) * 4];
      // Colour is divided by alpha to return to straight alpha. Fully transparent pixels become
      // black instead of dividing by zero.
      for (int c = 0; c < 3; ++c) p[c] = uint8_t(std::floor(Clamp01(a > 0 ? v[c] / a : 0) * 255.0 + 0.5));
      p[3] = uint8_t(std::floor(a * 255.0 + 0.5));
    }
  return out;
}

bool SavePng(const Image& img, const std::string& path) {
  // An opaque image is written as 24-bit RGB, without an alpha channel.
  const bool opaque = img.Opaque();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.w, img.h, opaque ? 24 : 32,
                                                  opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  SDL_LockSurface(s);
  for (int y = 0; y < img.h; ++y) {
    // Rows are located by pitch because SDL may pad them beyond width times bytes per pixel.
    auto* row = static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch;
    for (int x = 0; x < img.w; ++x) {
      const uint8_t* p = &img.px[(size_t(y) * img.w + x) * 4];
      if (opaque) {
        row[x * 3 + 0] = p[0];
        row[x * 3 + 1] = p[1];
        row[x * 3 + 2] = p[2];
      } else {
        for (int c = 0; c < 4; ++c) row[x * 4 + c] = p[c];
      }
    }
  }
  SDL_UnlockSurface(s);
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// ---------------------------------------------------------------------------------------------
// Canvas

Canvas::Canvas(int w, int h, int ss)
    : w_(w), h_(h), ss_(ss), pw_(w * ss), ph_(h * ss), px_(size_t(pw_) * ph_ * 4, 0.0f) {
  ResetView();
}

// Affects later drawing only; pixels already in the buffer stay put. The given centre lands in the
// middle of the canvas, and zoom must not be zero because ToScene divides by it.
void Canvas::SetView(Vec2 center, double zoom, double rotation) {
  viewCenter_ = center;
  zoom_ = zoom;
  rot_ = rotation;
}

void Canvas::ResetView() { SetView({w_ / 2.0, h_ / 2.0}, 1.0, 0.0); }

// Undoes ToPixels in reverse order. On a canvas 100 wide with ss = 2, zoom 2 and centre 50, buffer
// x 120 becomes 60, then 10 from the middle, then 5 after unzooming, so scene x is 55. The two
// methods must be changed together.
Vec2 Canvas::ToScene(double px, double py) const {
  double x = px / ss_ - w_ / 2.0, y = py / ss_ - h_ / 2.0;
  x /= zoom_;
  y /= zoom_;
  if (rot_ != 0) {
    const double c = Cos(-rot_), s = Sin(-rot_);
    const double rx = x * c - y * s, ry = x * s + y * c;
    x = rx;
    y = ry;
  }
  return {x + viewCenter_.x, y + viewCenter_.y};
}

Box Canvas::ToPixels(const Box& b) const {
  // Practically unbounded boxes map to the whole buffer, which also keeps huge values out of the
  // integer conversion in ForEach.
  if (b.x0 < -1e8 || b.x1 > 1e8 || b.y0 < -1e8 || b.y1 > 1e8) return {0, 0, double(pw_), double(ph_)};
  Box out{1e18, 1e18, -1e18, -1e18};
  const double c = Cos(rot_), s = Sin(rot_);
  const double xs[2] = {b.x0, b.x1}, ys[2] = {b.y0, b.y1};
  for (double x : xs)
    for (double y : ys) {
      double rx = x - viewCenter_.x, ry = y - viewCenter_.y;
      const double ux = rx * c - ry * s, uy = rx * s + ry * c;
      const double px = (ux * zoom_ + w_ / 2.0) * ss_, py = (uy * zoom_ + h_ / 2.0) * ss_;
      out = {std::min(out.x0, px), std::min(out.y0, py), std::max(out.x1, px), std::max(out.y1, py)};
    }
  return out;
}

// Passes f the four floats of a buffer pixel and the scene position of its centre, for pixels in
// or near the box.
template <typename F>
void Canvas::ForEach(const Box& sceneBox, F&& f) {
  const Box pb = ToPixels(sceneBox);
  // Two spare pixels absorb rounding, and clamping to the buffer keeps the pointer in range. A box
  // off the canvas gives an empty loop.
  const int x0 = std::max(0, int(std::floor(pb.x0)) - 2), x1 = std::min(pw_, int(std::ceil(pb.x1)) + 2);
  const int y0 = std::max(0, int(std::floor(pb.y0)) - 2), y1 = std::min(ph_, int(std::ceil(pb.y1)) + 2);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Vec2 p = ToScene(x + 0.5, y + 0.5);
      f(&px_[(size_t(y) * pw_ + x) * 4], p.x, p.y);
    }
}

namespace {

// Coverage of a pixel whose centre lies `d` scene units from the edge.
double Coverage(double d, double pixelsPerUnit, double soft) {
  const double dpx = d * pixelsPerUnit;
  // A hard edge fades over one buffer pixel, with half coverage exactly on the edge. A soft one
  // fades over soft units on both sides: soft = 3 at 2 pixels per unit gives a width of 12.
  const double width = std::max(1.0, 2.0 * soft * pixelsPerUnit);
  double t = Clamp01(0.5 - dpx / width);
  // Eases both ends of the ramp so a blurred edge shows no visible crease.
  if (soft > 0) t = t * t * (3 - 2 * t);
  return t;
}

// c has straight alpha while dst is premultiplied, hence colour is multiplied by a here but dst
// only by 1 - a.
void Over(float* dst, Color c, double cov) {
  const float a = float(c.a * cov);
  if (a <= 0) return;
  dst[0] = c.r * a + dst[0] * (1 - a);
  dst[1] = c.g * a + dst[1] * (1 - a);
  dst[2] = c.b * a + dst[2] * (1 - a);
  dst[3] = a + dst[3] * (1 - a);
}

}  // namespace

// Replaces the pixels instead of blending, premultiplying the colour as the buffer requires.
void Canvas::Clear(Color c) {
  for (size_t i = 0; i < px_.size(); i += 4) {
    px_[i] = c.r * c.a;
    px_[i + 1] = c.g * c.a;
    px_[i + 2] = c.b * c.a;
    px_[i + 3] = c.a;
  }
}

void Canvas::FillAll(const Paint& p) {
  ForEach(Box::Everything(), [&](float* d, double x, double y) { Over(d, p(x, y), 1.0); });
}

void Canvas::Fill(const Shape& s, const Paint& p, double soft, double opacity) {
  const double ppu = ss_ * zoom_;
  Box b = s.box;
  // The box grows by the reach of the soft edge plus two buffer pixels, converted to scene units;
  // otherwise the fade would be cut off straight.
  const double m = soft + 2.0 / ppu;
  b = {b.x0 - m, b.y0 - m, b.x1 + m, b.y1 + m};
  if (b.x1 <= b.x0 || b.y1 <= b.y0) return;
  ForEach(b, [&](float* d, double x, double y) {
    const double cov = Coverage(s.dist(x, y), ppu, soft) * opacity;
    // The paint is evaluated only where there is coverage.
    if (cov > 0) Over(d, p(x, y), cov);
  });
}

void Canvas::Shadow(const Shape& s, double dx, double dy, double blur, double alpha) {
  // The lambda refers to s instead of copying it, which holds only because moved is used up within
  // this call.
  Shape moved{{s.box.x0 + dx, s.box.y0 + dy, s.box.x1 + dx, s.box.y1 + dy},
              [&s, dx, dy](double x, double y) { return s.dist(x - dx, y - dy); }};
  Fill(moved, Solid(Color{0.18f, 0.12f, 0.2f, float(alpha)}), blur);
}

void Canvas::Erase(const Shape& s, double soft) {
  const double ppu = ss_ * zoom_;
  const double m = soft + 2.0 / ppu;
  Box b{s.box.x0 - m, s.box.y0 - m, s.box.x1 + m, s.box.y1 + m};
  ForEach(b, [&](float* d, double x, double y) {
    const float keep = float(1.0 - Coverage(s.dist(x, y), ppu, soft));
    // All four channels shrink together because the buffer is premultiplied; scaling alpha alone
    // would brighten what remains.
    for (int c = 0; c < 4; ++c) d[c] *= keep;
  });
}

void Canvas::Mask(const Shape& s, double soft) {
  const double ppu = ss_ * zoom_;
  // Visits the whole canvas, not just the shape's box, since pixels far outside the shape are the
  // ones to be cleared.
  ForEach(Box::Everything(), [&](float* d, double x, double y) {
    const float keep = float(Coverage(s.dist(x, y), ppu, soft));
    for (int c = 0; c < 4; ++c) d[c] *= keep;
  });
}

void Canvas::Text(const std::string& utf8, const std::string& fontFile, double size, double cx, double cy,
                  const Paint& p) {
  static std::mutex mutex;  // FreeType faces are not shared safely between threads
  static std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  // The size includes supersampling and zoom, so glyphs are rendered at buffer resolution. View
  // rotation moves the text's centre but does not turn the glyphs.
  const int pixelSize = std::max(4, int(std::lround(size * ss_ * zoom_)));
  std::lock_guard<std::mutex> lock(mutex);
  // The lookup creates a null entry for a new key. A failed open leaves it null, so nothing is
  // drawn and the next call tries again.
  TTF_Font*& font = fonts[{fontFile, pixelSize}];
  if (!font) font = TTF_OpenFont(fontFile.c_str(), pixelSize);
  if (!font) return;
  // Rendered in white because only the glyph alpha is used; the colour comes from the paint.
  SDL_Surface* raw = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!raw) return;
  // Fixes the byte order so that alphaAt finds alpha in the fourth byte.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return;
  // Centre the glyphs' ink box, not the line box, on (cx, cy).
  int minx = s->w, maxx = -1, miny = s->h, maxy = -1;
  SDL_LockSurface(s);
  auto alphaAt = [&](int x, int y) { return static_cast<uint8_t*>(s->pixels)[size_t(y) * s->pitch + x * 4 + 3]; };
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (alphaAt(x, y) > 0) {
        minx = std::min(minx, x);
        maxx = std::max(maxx, x);
        miny = std::min(miny, y);
        maxy = std::max(maxy, y);
      }
  // maxx stays -1 when there is no ink, as with a string of spaces, and nothing is drawn.
  if (maxx >= 0) {
    const Box pb = ToPixels({cx, cy, cx, cy});
    // The 1 is added because maxx is inclusive. Ink in columns 3 to 8 has its centre at 6, so for
    // a target of 100 the offset is 94.
    const int ox = int(std::lround(pb.x0 - (minx + maxx + 1) / 2.0));
    const int oy = int(std::lround(pb.y0 - (miny + maxy + 1) / 2.0));
    for (int y = miny; y <= maxy; ++y)
      for (int x = minx; x <= maxx; ++x) {
        const int tx = ox + x, ty = oy + y;
        if (tx < 0 || ty < 0 || tx >= pw_ || ty >= ph_) continue;
        const double a = alphaAt(x, y) / 255.0;
        if (a <= 0) continue;
        // The paint is sampled in scene coordinates, so a gradient lines up with shapes filled
        // under the same view.
        const Vec2 sp = ToScene(tx + 0.5, ty + 0.5);
        Over(&px_[(size_t(ty) * pw_ + tx) * 4], p(sp.x, sp.y), a);
      }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
}

Image Canvas::Resolve() const {
  Image out{w_, h_, std::vector<uint8_t>(size_t(w_) * h_ * 4)};
  const double n = double(ss_) * ss_;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      double v[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < ss_; ++sy)
        for (int sx = 0; sx < ss_; ++sx) {
          const float* p = &px_[(size_t(y * ss_ + sy) * pw_ + (x * ss_ + sx)) * 4];
          for (int c = 0; c < 4; ++c) v[c] += p[c];
        }
      // Averaging premultiplied samples keeps transparent ones from tinting the colour. With ss =
      // 2 and two of four samples opaque red, alpha is 0.5 and red is 2 / 4 / 0.5 = 1, stored as
      // 128 and 255.
      const double a = Clamp01(v[3] / n);
      uint8_t* o = &out.px[(size_t(y) * w_ + x) * 4];
      for (int c = 0; c < 3; ++c) o[c] = uint8_t(std::floor(Clamp01(a > 0 ? v[c] / n / a : 0) * 255.0 + 0.5));
      o[3] = uint8_t(std::floor(a * 255.0 + 0.5));
    }
  return out;
}

}  // namespace pl::art
