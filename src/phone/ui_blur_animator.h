// UIBlurAnimator: lets an animation or a window drive the blur of a panel. Its three values
// go into the blur material of the image it sits on ("_Size", "_AdditiveColor",
// "_MultiplyColor") whenever one of them is set.
#pragma once

#include "platform/ui/image.h"
#include "platform/ui/modal_window.h"
#include "platform/ui/view.h"

namespace pl {

class UIBlurAnimator : public ViewComponent {
 public:
  // `view` must be an Image; on any other view the values go nowhere.
  explicit UIBlurAnimator(View& view);

  void SetSize(float size);
  void SetAdditiveColor(Color color);
  void SetMultiplyColor(Color color);
  float Size() const { return size_; }
  Color AdditiveColor() const { return additive_; }
  Color MultiplyColor() const { return multiply_; }

  Image* Target;

 private:
  void Apply();
  float size_ = 1;
  Color additive_{0, 0, 0, 1};
  Color multiply_{1, 1, 1, 1};
};

// Makes the window blur and darken what it covers instead of only dimming it.
void BlurBehind(ModalWindow& window);

}  // namespace pl
