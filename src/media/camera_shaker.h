// CameraShaker: the slow hand-held drift of a view around its resting place, on a clock of
// its own that stands still while paused.
#pragma once

#include "platform/ui/curve.h"
#include "platform/ui/view.h"

namespace pl {

class CameraShaker : public ViewComponent {
 public:
  explicit CameraShaker(View& view);

  // Scale of the vertical movement; the live stream player matches it to its picture.
  float FactorY() const { return factorY_; }
  void SetFactorY(float factor) { factorY_ = factor; }
  // Strength of the drift over the drift's own time (× 0.15).
  Curve ShakeForce;
  // Largest displacement at strength 1, in layout units.
  Vec2 MaxOffset{28, 48};
  // The largest displacement the curve can reach, for pictures drawn larger than their mask.
  Vec2 Reach() const;

  void Pause() { isPaused = true; }
  void Resume() { isPaused = false; }
  bool IsPaused() const { return isPaused; }

  void Update() override;

 protected:
  void OnShow() override { isPaused = false; }

 private:
  float factorY_ = 1;
  bool isPaused = false;
  // Pause time taken off the app time; kept for the life of the component.
  double timeOffset = 0;
};

}  // namespace pl
