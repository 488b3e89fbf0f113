// KeysWindow: the keyboard's keys, listed over the phone (F1, or Keys in the settings); the
// close button and the back key close it.
#pragma once

#include "phone/phone_look.h"
#include "platform/ui/modal_window.h"

namespace pl {

class KeysWindow : public ModalWindow {
 public:
  KeysWindow(Screen& screen, const PhoneLook& look);
};

}  // namespace pl
