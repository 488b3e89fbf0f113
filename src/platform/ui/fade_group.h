// FadeGroup: an opacity that multiplies a view's whole subtree, and flags that stop its taps.
#pragma once

#include "platform/ui/view.h"

namespace pl {

class FadeGroup : public ViewComponent {
 public:
  explicit FadeGroup(View& view, float opacity = 1);

  float Opacity() const { return opacity_; }
  // Clamped to 0..1.
  void SetOpacity(float opacity);
  // While off, no control in the subtree takes a tap; presses still stop at the subtree's
  // panels unless BlocksTaps is off too.
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // While off, presses pass through the subtree to the views beneath it.
  bool BlocksTaps() const { return blocksTaps_; }
  void SetBlocksTaps(bool blocks);

 private:
  float opacity_;
  bool interactable_ = true;
  bool blocksTaps_ = true;
};

}  // namespace pl
