// Curve: keyframed values evaluated at a time (temperature by hour, the strength of a drift).
#pragma once

#include <vector>

namespace pl {

struct Keyframe {
  float time = 0;
  float value = 0;
};

enum class CurveInterpolation {
  Linear,  // straight lines between keys
  Smooth,  // a cubic through every key with tangents from its neighbours
};

// Before the first key and after the last the curve holds the end values; a curve without
// keys is 0 everywhere.
class Curve {
 public:
  Curve() = default;
  Curve(std::vector<Keyframe> keys, CurveInterpolation interpolation = CurveInterpolation::Smooth);
  static Curve Constant(float value) { return Curve({{0, value}}); }
  static Curve Linear(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0}, {t1, v1}}, CurveInterpolation::Linear);
  }
  // Starts and ends flat: the usual easing of an animation from 0 to 1.
  static Curve EaseInOut() { return Curve({{0, 0}, {1, 1}}, CurveInterpolation::Smooth); }

  // Keys are kept sorted by time; a key at the time of another replaces it.
  void AddKey(Keyframe key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  CurveInterpolation Interpolation() const { return interpolation_; }

  float Evaluate(float time) const;

 private:
  float Tangent(std::size_t index) const;
  std::vector<Keyframe> keys_;
  CurveInterpolation interpolation_ = CurveInterpolation::Smooth;
};

}  // namespace pl
