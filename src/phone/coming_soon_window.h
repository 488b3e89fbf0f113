// ComingSoonWindow: the card shown once the story has run out for now, with the story's
// "comingSoon.title" and "comingSoon.text" over a close control.
#pragma once

#include "phone/phone_look.h"
#include "platform/ui/modal_window.h"

namespace pl {

class ComingSoonWindow : public ModalWindow {
 public:
  ComingSoonWindow(Screen& screen, const PhoneLook& look);

  // Opens the card; its texts follow the language while it is open.
  void Present() { Open(); }
};

}  // namespace pl
