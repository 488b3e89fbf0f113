// ParentFitter: scales its view so that it fills its parent exactly (stretching when the
// shapes differ), checked after every frame's updates and whenever its own size changes. The
// emoji artwork is drawn at its picture's size and fitted to the bubble's frame this way.
#pragma once

#include "platform/ui/view.h"

namespace pl {

class ParentFitter : public ViewComponent {
 public:
  explicit ParentFitter(View& view) : ViewComponent(view) {}

  // Sets the scale to (parent width ÷ own width, parent height ÷ own height) when both own
  // sizes are above 0, unless the scale is already within a squared distance of 1e-10. The
  // view is centred on its parent first, since scales apply about its centre.
  void Fit();

 protected:
  void LateUpdate() override { Fit(); }
  void OnShow() override { Fit(); }
};

}  // namespace pl
