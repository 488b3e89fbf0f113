// ConfirmWindow: a question over the phone with a confirming and a cancelling button; the
// back key and the cancelling button close it without doing anything.
#pragma once

#include <functional>
#include <string>

#include "phone/phone_look.h"
#include "platform/ui/modal_window.h"

namespace pl {

class ConfirmWindow : public ModalWindow {
 public:
  ConfirmWindow(Screen& screen, const PhoneLook& look);

  // Opens with the texts of `titleKey`, `textKey` and `confirmKey`; `onConfirm` runs once
  // the confirming button is tapped, after the window started closing.
  void Ask(const std::string& titleKey, const std::string& textKey, const std::string& confirmKey,
           std::function<void()> onConfirm);

  Button& ConfirmButton() const { return *confirm_; }

 private:
  Button* confirm_;
  LocalizedUI* titleText_;
  LocalizedUI* descriptionText_;
  LocalizedUI* confirmText_;
  std::function<void()> onConfirm_;
  Connection confirmTap_;
};

}  // namespace pl
