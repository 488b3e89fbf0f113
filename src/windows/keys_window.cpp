// KeysWindow: the card of the keys.
#include "windows/keys_window.h"

#include "phone/android_back_button.h"
#include "phone/phone_theme.h"
#include "windows/app_look.h"

namespace pl {

// Words and styles the modal card once; the whole list of keys is the single text under keys.text,
// so a changed key means editing that text, not this class. No tap handler is connected here:
// closing is left to ModalWindow and AndroidBackButton.
KeysWindow::KeysWindow(Screen& screen, const PhoneLook& look) : ModalWindow(screen) {
  Card().SetColor(Color::White());
  Card().SetPadding(Insets::All(24));
  Card().SetSpacing(14);
  TitleLabel().SetColor(theme::kBubbleText);
  TitleLabel().SetFontSize(24);
  DescriptionLabel().SetColor(theme::kBubbleText);
  DescriptionLabel().SetFontSize(17);
  apps::DressCardButton(CloseButton(), theme::kAccent, Color::White());
  look.Localize(TitleLabel(), "keys.title");
  look.Localize(DescriptionLabel(), "keys.text");
  look.Localize(CloseButton(), "common.close");
  AddComponent<AndroidBackButton>();
}

}  // namespace pl
