// Curve: linear and cubic Hermite interpolation between keyframes.
#include "platform/ui/curve.h"

#include <algorithm>

namespace pl {

Curve::Curve(std::vector<Keyframe> keys, CurveInterpolation interpolation)
    : interpolation_(interpolation) {
  for (const Keyframe& key : keys) AddKey(key);
}

void Curve::AddKey(Keyframe key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time)
    *it = key;
  else
    keys_.insert(it, key);
}

float Curve::Tangent(std::size_t i) const {
  // The end keys are flat, so a two-key curve eases in and out; inner keys take the slope
  // between their neighbours, which never overshoots a monotone run by much.
  if (i == 0 || i + 1 >= keys_.size()) return 0;
  const Keyframe& a = keys_[i - 1];
  const Keyframe& b = keys_[i + 1];
  return b.time > a.time ? (b.value - a.value) / (b.time - a.time) : 0;
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const std::size_t i1 = static_cast<std::size_t>(it - keys_.begin());
  const std::size_t i0 = i1 - 1;
  const Keyframe& k0 = keys_[i0];
  const Keyframe& k1 = keys_[i1];
  const float span = k1.time - k0.time;
  const float s = span > 0 ? (time - k0.time) / span : 0;
  if (interpolation_ == CurveInterpolation::Linear) return k0.value + (k1.value - k0.value) * s;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * k0.value + h10 * span * Tangent(i0) + h01 * k1.value + h11 * span * Tangent(i1);
}

}  // namespace pl
