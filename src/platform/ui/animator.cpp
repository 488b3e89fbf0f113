// Animator: advancing each flag's progress and writing the combined motion into the view.
#include "platform/ui/animator.h"

#include <algorithm>
#include <vector>

#include "platform/ui/screen.h"

namespace pl {

// Moves each flag's linear progress towards 0 or 1 and rebuilds the view's offset, alpha and scale
// from all flags together. SetBool normally just records the target and marks the screen dirty;
// Update then advances the progress by the frame time, and Apply eases and combines it. Apply
// starts from neutral values each time, so nothing accumulates between frames. Hiding the view and
// emitting OnFinished wait until the final pose has been written.
Animator::Animator(View& view) : ViewComponent(view) {}

Animator::Flag& Animator::Get(const std::string& flag) { return flags_[flag]; }

// Keeps the flag's value and progress; a new flag is off at progress 0, so the view takes its off
// pose at once.
void Animator::Configure(const std::string& flag, FlagMotion motion) {
  Get(flag).motion = std::move(motion);
  Apply();
}

bool Animator::GetBool(const std::string& flag) const {
  auto it = flags_.find(flag);
  return it != flags_.end() && it->second.value;
}

// Progress is left alone, so a flag reversed halfway turns back from where it is: switched off at
// 0.6, it runs down from 0.6.
void Animator::SetBool(const std::string& name, bool value) {
  Flag& flag = Get(name);
  if (flag.value == value) return;
  flag.value = value;
  // Must come before the visibility test below, or a view hidden by its own flag would jump to the
  // end instead of moving in.
  if (value && flag.motion.hideWhenOff) GetView().Show();
  GetView().GetScreen().MarkDirty();
  // A view that is not on screen has nothing to watch: it lands at the end.
  if (!GetView().IsVisible()) SetBoolImmediate(name, value);
}

// Shows before applying and hides after. Progress is already at its end, so Update skips the flag
// and OnFinished is not emitted.
void Animator::SetBoolImmediate(const std::string& name, bool value) {
  Flag& flag = Get(name);
  flag.value = value;
  flag.progress = value ? 1.f : 0.f;
  if (value && flag.motion.hideWhenOff) GetView().Show();
  Apply();
  if (!value && flag.motion.hideWhenOff) GetView().Hide();
}

bool Animator::IsAnimating() const {
  return std::any_of(flags_.begin(), flags_.end(), [](const auto& entry) {
    // Exact comparison works because Update clamps progress to exactly 0 or 1.
    return entry.second.progress != (entry.second.value ? 1.f : 0.f);
  });
}

void Animator::Update() {
  const float dt = static_cast<float>(Loop().FrameTime());
  std::vector<std::pair<std::string, bool>> finished;
  bool moved = false;
  for (auto& [name, flag] : flags_) {
    const float target = flag.value ? 1.f : 0.f;
    if (flag.progress == target) continue;
    // With reduced motion every motion lands in one step: slides and bounces become cuts.
    const bool cut = flag.motion.seconds <= 0 || GetView().GetScreen().ReducedMotion();
    // With 0.25 seconds and a frame of 0.016, the step is 0.064: the sixteenth frame would reach
    // 1.024 and is clamped to 1.
    const float step = cut ? 1.f : dt / static_cast<float>(flag.motion.seconds);
    flag.progress = flag.value ? std::min(1.f, flag.progress + step) : std::max(0.f, flag.progress - step);
    moved = true;
    if (flag.progress == target) finished.emplace_back(name, flag.value);
  }
  if (!moved) return;
  Apply();
  for (const auto& [name, value] : finished) {
    if (!value && Get(name).motion.hideWhenOff) GetView().Hide();
    OnFinished.Emit(name, value);
  }
}

void Animator::Apply() {
  View& view = GetView();
  // Slides are measured from where the layout puts the view, without the animator's offset.
  const Rect rest = [&] {
    Rect r = view.ScreenRect();
    r.x -= view.Offset().x;
    r.y -= view.Offset().y;
    return r;
  }();
  Vec2 offset;
  float alpha = 1;
  float scale = 1;
  for (auto& [name, flag] : flags_) {
    // An easing curve that overshoots is cut to 0..1, so a slide does not pass its resting place.
    const float eased = std::clamp(flag.motion.easing.Evaluate(flag.progress), 0.f, 1.f);
    const float out = 1 - eased;
    const float d = flag.motion.distance;
    switch (flag.motion.motion) {
      case Motion::Fade: alpha *= eased; break;
      // With no distance set, a resting bottom edge at 60 gives an offset of -60 when fully out,
      // just above the screen, and -30 when half eased.
      case Motion::SlideFromTop: offset.y -= out * (d > 0 ? d : rest.Bottom()); break;
      case Motion::SlideFromBottom: offset.y += out * (d > 0 ? d : GetView().GetScreen().Size().y - rest.y); break;
      case Motion::SlideFromLeft: offset.x -= out * (d > 0 ? d : rest.Right()); break;
      case Motion::SlideFromRight: offset.x += out * (d > 0 ? d : GetView().GetScreen().Size().x - rest.x); break;
      case Motion::Grow: scale *= eased; break;
      case Motion::Custom:
        if (flag.motion.apply) flag.motion.apply(eased);
        break;
    }
  }
  view.SetOffset(offset);
  view.SetAlpha(alpha);
  view.SetScale({scale, scale});
}

}  // namespace pl
