// PlaceholderWindow: a plain window over the phone (title, a picture, a close control and
// at most one more action) for the windows that are not built yet.
#pragma once

#include <functional>
#include <string>

#include "phone/phone_look.h"
#include "platform/ui/image.h"
#include "platform/ui/modal_window.h"

namespace pl {

class PlaceholderWindow : public ModalWindow {
 public:
  PlaceholderWindow(Screen& screen, const PhoneLook& look);

  // Opens with `title`, the picture (none: no picture) and an optional action, which closes
  // the window after it ran.
  void Present(const std::string& title, const std::string& picture = {},
               const std::string& actionText = {}, std::function<void()> action = {});

  Image& Picture() const { return *picture_; }
  Button& Action() const { return *action_; }

 private:
  const PhoneLook& look_;
  Image* picture_;
  Button* action_;
  std::function<void()> onAction_;
  Connection actionTap_;
};

}  // namespace pl
