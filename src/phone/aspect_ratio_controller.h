// AspectRatioController and AspectRatioLimiter: the phone's shape on any window. The phone is a
// column of 9:16; a window wider than that gets bars left and right, a narrower (taller) one
// is used whole, the phone growing taller. The wallpaper keeps its picture's shape.
#pragma once

#include "platform/core/frame_loop.h"
#include "platform/ui/geometry.h"
#include "platform/ui/image.h"
#include "platform/ui/screen.h"

namespace pl {

class AspectRatioController : public Component {
 public:
  // The portrait phone's shape, width ÷ height.
  static constexpr float kPhoneShape = 0.5625f;

  AspectRatioController(FrameLoop& loop, Screen& screen);

  // Where the phone is drawn on a screen of width × height pixels, in fractions of it: the
  // whole screen when it is 9:16 or narrower, else a centred column.
  static Rect Viewport(int width, int height);

  // Every frame: when the output's size changed, the camera takes the new viewport and the
  // logical screen the height that fills it (540 wide, 960 or more high), laid out at once.
  void Update() override;

  int prevWidth = 0;
  int prevHeight = 0;

 private:
  Screen& screen_;
};

// On the wallpaper: keeps the view as high as its parent, centred, and as wide as its
// picture's shape asks; what sticks out is cut off by the parent.
class AspectRatioLimiter : public ViewComponent {
 public:
  explicit AspectRatioLimiter(View& view);
  Image* BackgroundImage;

 protected:
  void LateUpdate() override;
};

}  // namespace pl
