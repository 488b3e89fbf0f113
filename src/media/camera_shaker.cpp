// CameraShaker: two sines of the drift's clock, scaled by the strength curve.
#include "media/camera_shaker.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/screen.h"

namespace pl {

CameraShaker::CameraShaker(View& view)
    : ViewComponent(view),
      // A breath that swells and settles over about forty seconds of drift.
      ShakeForce({{0, 0.35f}, {2, 0.6f}, {4, 0.4f}, {6, 0.35f}}, CurveInterpolation::Smooth) {}

Vec2 CameraShaker::Reach() const {
  float strongest = 0;
  for (const Keyframe& key : ShakeForce.Keys()) strongest = std::max(strongest, std::abs(key.value));
  // A smooth curve may overshoot its keys a little between them.
  strongest *= 1.1f;
  return {MaxOffset.x * strongest, MaxOffset.y * strongest * std::abs(factorY_)};
}

void CameraShaker::Update() {
  if (GetView().GetScreen().ReducedMotion()) {
    GetView().SetOffset({});
    return;
  }
  if (isPaused) timeOffset -= Loop().FrameTime();
  const double t = Time() + timeOffset;
  const float a = ShakeForce.Evaluate(static_cast<float>(t * 0.15));
  GetView().SetOffset({static_cast<float>(std::sin(1.45 * t)) * a * MaxOffset.x,
                       static_cast<float>(std::sin(1.65 * t + 0.75)) * a * MaxOffset.y * factorY_});
}

}  // namespace pl
