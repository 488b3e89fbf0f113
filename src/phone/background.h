// Background: the phone's wallpaper, a picture or, before any is chosen, a soft gradient.
#pragma once

#include "platform/ui/image.h"

namespace pl {

class Background : public Image {
 public:
  explicit Background(Screen& screen);

  // Shows `image` untinted.
  void SetBackground(const std::string& image);

 protected:
  void Draw(const Painter& painter) const override;
};

}  // namespace pl
