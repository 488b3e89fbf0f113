// Animator: named boolean flags, each playing a short motion of its view when it changes
// (slide in from an edge, fade, grow, or a function of the progress of your own).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/signal.h"
#include "platform/ui/curve.h"
#include "platform/ui/view.h"

namespace pl {

enum class Motion { Fade, SlideFromTop, SlideFromBottom, SlideFromLeft, SlideFromRight, Grow, Custom };

// How one flag moves its view between "off" (progress 0) and "on" (progress 1).
struct FlagMotion {
  Motion motion = Motion::Fade;
  double seconds = 0.25;
  // Slide distance in layout units; 0 slides the view just off the logical screen.
  float distance = 0;
  // Maps the linear progress to the drawn one.
  Curve easing = Curve::EaseInOut();
  // On by default: when the flag turns off the view is hidden once it is fully out, and
  // turning the flag on shows it first. Build such a view hidden (the flag starts off).
  bool hideWhenOff = true;
  // Motion::Custom: called with the eased progress on every step.
  std::function<void(float)> apply;
};

// Flags without a motion of their own fade. Motions of several flags combine: offsets add
// up, fades and growth multiply. The view's offset, alpha and scale belong to the animator.
class Animator : public ViewComponent {
 public:
  explicit Animator(View& view);

  void Configure(const std::string& flag, FlagMotion motion);
  // Starts the motion towards the new value; setting the value a flag has does nothing.
  void SetBool(const std::string& flag, bool value);
  bool GetBool(const std::string& flag) const;
  // Jumps to the end of the motion at once (a view built already shown, say).
  void SetBoolImmediate(const std::string& flag, bool value);
  bool IsAnimating() const;

  // A flag's motion reached its end: the flag and its value.
  Signal<const std::string&, bool> OnFinished;

  void Update() override;

 protected:
  void OnShow() override { Apply(); }

 private:
  struct Flag {
    FlagMotion motion;
    bool value = false;
    float progress = 0;  // 0 off, 1 on
  };
  Flag& Get(const std::string& flag);
  void Apply();
  std::map<std::string, Flag> flags_;
};

}  // namespace pl
