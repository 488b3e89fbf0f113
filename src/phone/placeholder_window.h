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

  // Opens with the title of `titleKey`, the picture (none: no picture) and an optional
  // action labelled `actionKey`, which closes the window after it ran. The texts follow the
  // language while the window is open.
  void Present(std::string titleKey, const std::string& picture = {}, std::string actionKey = {},
               std::function<void()> action = {});

  Image& Picture() const { return *picture_; }
  Button& Action() const { return *action_; }
  // The description's text (hidden until shown): a key or a record in the six languages.
  LocalizedUI& DescriptionText() const { return *descriptionText_; }

 private:
  Image* picture_;
  LocalizedUI* titleText_;
  LocalizedUI* descriptionText_;
  LocalizedUI* actionText_;
  Button* action_;
  std::function<void()> onAction_;
  Connection actionTap_;
};

}  // namespace pl
