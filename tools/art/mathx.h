// Deterministic maths for the asset generator: own sin/cos/exp, a seeded PRNG and string hashes.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

namespace pl::art {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTau = 2.0 * kPi;

// Polynomial sine after range reduction; only +,-,*,/ and floor, so results never depend on libm.
inline double Sin(double x) {
  double k = std::floor(x / kTau + 0.5);
  x -= k * kTau;                       // now in [-pi, pi]
  if (x > kPi / 2) x = kPi - x;        // fold into [-pi/2, pi/2]
  if (x < -kPi / 2) x = -kPi - x;
  const double x2 = x * x;
  // Taylor series to x^15: error below 1e-12 on [-pi/2, pi/2].
  double term = x, sum = x;
  for (int n = 1; n <= 7; ++n) {
    term *= -x2 / double((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}
inline double Cos(double x) { return Sin(x + kPi / 2); }

inline double Exp(double x) {
  if (x < -700) return 0.0;
  if (x > 700) x = 700;
  const double ln2 = 0.69314718055994530942;
  const double k = std::floor(x / ln2 + 0.5);
  const double r = x - k * ln2;        // |r| <= ln2/2
  double term = 1.0, sum = 1.0;
  for (int n = 1; n <= 16; ++n) {
    term *= r / n;
    sum += term;
  }
  return std::ldexp(sum, int(k));
}

inline double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline double Clamp01(double v) { return Clamp(v, 0.0, 1.0); }
inline double Lerp(double a, double b, double t) { return a + (b - a) * t; }
inline double SmoothStep(double e0, double e1, double x) {
  const double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
inline double Fract(double v) { return v - std::floor(v); }

// splitmix64: tiny, fast and identical on every platform.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0,1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  int Int(int lo, int hi) { return lo + int(Next() % uint64_t(hi - lo + 1)); }  // inclusive
  bool Chance(double p) { return Uniform() < p; }

 private:
  uint64_t state_;
};

inline uint64_t Hash(std::string_view s, uint64_t seed = 0xcbf29ce484222325ull) {
  uint64_t h = seed;
  for (unsigned char c : s) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

// Smooth 1-D value noise in [0,1), periodic with the given integer period.
inline double Noise1(double x, uint64_t seed, int period = 1 << 20) {
  auto at = [&](int64_t i) {
    i %= period;
    if (i < 0) i += period;
    Rng r(seed ^ (uint64_t(i) * 0x9E3779B97F4A7C15ull));
    return r.Uniform();
  };
  const double f = std::floor(x);
  const double t = x - f;
  const double s = t * t * (3 - 2 * t);
  return Lerp(at(int64_t(f)), at(int64_t(f) + 1), s);
}

}  // namespace pl::art
