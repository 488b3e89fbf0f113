// DrawRecord: pixel rectangles, command identity, merging damage and matching two frames.
#include "platform/sdl/draw_record.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace pl {

PixelRect PixelRect::Intersect(const PixelRect& o) const {
  const int left = std::max(x, o.x), top = std::max(y, o.y);
  const int right = std::min(Right(), o.Right()), bottom = std::min(Bottom(), o.Bottom());
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

PixelRect PixelRect::Union(const PixelRect& o) const {
  if (Empty()) return o;
  if (o.Empty()) return *this;
  const int left = std::min(x, o.x), top = std::min(y, o.y);
  return {left, top, std::max(Right(), o.Right()) - left, std::max(Bottom(), o.Bottom()) - top};
}

bool PixelRect::Contains(const PixelRect& o) const {
  return o.Empty() || (o.x >= x && o.y >= y && o.Right() <= Right() && o.Bottom() <= Bottom());
}

PixelRect PixelRect::Around(const Rect& p, int margin) {
  if (!(p.w > 0 && p.h > 0)) return {};
  const int left = static_cast<int>(std::floor(p.x)) - margin;
  const int top = static_cast<int>(std::floor(p.y)) - margin;
  const int right = static_cast<int>(std::ceil(p.x + p.w)) + margin;
  const int bottom = static_cast<int>(std::ceil(p.y + p.h)) + margin;
  return {left, top, right - left, bottom - top};
}

namespace {

void Mix(std::size_t& hash, std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); }
void Mix(std::size_t& hash, float value) { Mix(hash, std::hash<float>{}(value)); }
void Mix(std::size_t& hash, int value) { Mix(hash, static_cast<std::size_t>(static_cast<unsigned>(value))); }
void Mix(std::size_t& hash, const Rect& r) {
  for (float v : {r.x, r.y, r.w, r.h}) Mix(hash, v);
}
void Mix(std::size_t& hash, const PixelRect& r) {
  for (int v : {r.x, r.y, r.w, r.h}) Mix(hash, v);
}
void Mix(std::size_t& hash, const Color& c) {
  for (float v : {c.r, c.g, c.b, c.a}) Mix(hash, v);
}

}  // namespace

void DrawCommand::Seal() {
  std::size_t h = static_cast<std::size_t>(kind);
  Mix(h, clip);
  Mix(h, bounds);
  Mix(h, pixels);
  Mix(h, source);
  Mix(h, color);
  Mix(h, multiply);
  Mix(h, radius);
  Mix(h, std::hash<std::string>{}(key));
  hash = h;
}

bool DrawCommand::SameDrawing(const DrawCommand& o) const {
  return hash == o.hash && kind == o.kind && clip == o.clip && bounds == o.bounds && pixels == o.pixels &&
         source == o.source && color == o.color && multiply == o.multiply && radius == o.radius && key == o.key;
}

PixelRect DrawCommand::Covers() const {
  if (!opaque) return {};
  // A whole start is kept, a fractional one is cut towards zero (one way or the other), and
  // the size is cut on its own: the span starts at most a pixel after the start's floor and
  // ends no sooner than that floor plus the size's.
  auto span = [](float start, float size) {
    const float first = std::floor(start);
    const int end = static_cast<int>(first) + static_cast<int>(std::floor(size));
    return std::pair{static_cast<int>(first) + (first == start ? 0 : 1), end};
  };
  const auto [left, right] = span(pixels.x, pixels.w);
  const auto [top, bottom] = span(pixels.y, pixels.h);
  if (right <= left || bottom <= top) return {};
  return PixelRect{left, top, right - left, bottom - top}.Intersect(clip);
}

void Damage::Add(const PixelRect& added) {
  if (added.Empty()) return;
  PixelRect rect = added;
  // Merging may make the rectangle overlap one it did not before: repeat until it stands alone.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = rects_.begin(); it != rects_.end();) {
      if (it->Intersects(rect)) {
        rect = rect.Union(*it);
        it = rects_.erase(it);
        merged = true;
      } else {
        ++it;
      }
    }
  }
  rects_.push_back(rect);
  if (rects_.size() > kMaxRects) {
    PixelRect all;
    for (const PixelRect& r : rects_) all = all.Union(r);
    rects_ = {all};
  }
}

bool Damage::Intersects(const PixelRect& rect) const {
  return std::any_of(rects_.begin(), rects_.end(), [&](const PixelRect& r) { return r.Intersects(rect); });
}

bool Damage::Holds(const PixelRect& rect) const {
  return std::any_of(rects_.begin(), rects_.end(), [&](const PixelRect& r) { return r.Contains(rect); });
}

void HoldWholeCommands(const std::vector<DrawCommand>& commands, Damage& damage) {
  // Each added rectangle may reach further whole commands; every pass adds at least one.
  for (bool grew = true; grew;) {
    grew = false;
    for (const DrawCommand& c : commands) {
      if (!c.whole || c.bounds.Empty() || !damage.Intersects(c.bounds) || damage.Holds(c.bounds)) continue;
      damage.Add(c.bounds);
      grew = true;
    }
  }
}

void FindDamage(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after, Damage& damage) {
  // The commands of `before` as (identity, place in drawing order), sorted: one array made
  // each frame, where a map of lists would allocate for every command.
  std::vector<std::pair<std::size_t, std::size_t>> earlier;
  earlier.reserve(before.size());
  for (std::size_t i = 0; i < before.size(); ++i) earlier.emplace_back(before[i].hash, i);
  std::sort(earlier.begin(), earlier.end());
  std::vector<bool> matched(before.size(), false);
  // Greedy in drawing order, each match after the previous one: the matched commands keep
  // their order in both frames.
  std::size_t next = 0;  // the first command of `before` a match may take
  for (const DrawCommand& c : after) {
    bool found = false;
    for (auto at = std::lower_bound(earlier.begin(), earlier.end(), std::pair{c.hash, next});
         at != earlier.end() && at->first == c.hash; ++at) {
      if (!before[at->second].SameDrawing(c)) continue;
      matched[at->second] = true;
      next = at->second + 1;
      found = true;
      break;
    }
    if (!found) damage.Add(c.bounds);
  }
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!matched[i]) damage.Add(before[i].bounds);
  HoldWholeCommands(after, damage);
}

void FindHidden(const std::vector<DrawCommand>& commands, const PixelRect& area, std::vector<char>& hidden) {
  hidden.assign(commands.size(), 0);
  // The largest few covers met so far, walking back from the last command: one cover mostly
  // hides all (the picture of a video, a window's background).
  constexpr std::size_t kCovers = 4;
  std::vector<PixelRect> covers;
  auto size = [](const PixelRect& r) { return static_cast<long long>(r.w) * r.h; };
  for (std::size_t i = commands.size(); i-- > 0;) {
    const DrawCommand& c = commands[i];
    const PixelRect part = c.bounds.Intersect(area);
    if (part.Empty()) continue;
    if (std::any_of(covers.begin(), covers.end(), [&](const PixelRect& r) { return r.Contains(part); })) {
      hidden[i] = 1;
      continue;
    }
    if (c.kind == DrawCommand::Kind::Blur) covers.clear();
    const PixelRect cover = c.Covers().Intersect(area);
    if (cover.Empty()) continue;
    if (covers.size() < kCovers) {
      covers.push_back(cover);
    } else {
      auto smallest = std::min_element(covers.begin(), covers.end(),
                                       [&](const PixelRect& a, const PixelRect& b) { return size(a) < size(b); });
      if (size(*smallest) < size(cover)) *smallest = cover;
    }
  }
}

}  // namespace pl
