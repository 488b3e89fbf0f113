// KeysWindow: the card of the keys.
#include "windows/keys_window.h"

#include "phone/android_back_button.h"
#include "phone/phone_theme.h"

namespace pl {

KeysWindow::KeysWindow(Screen& screen, const PhoneLook& look) : ModalWindow(screen) {
  Card().SetColor(Color::White());
  Card().SetPadding(Insets::All(24));
  Card().SetSpacing(14);
  TitleLabel().SetColor(theme::kBubbleText);
  TitleLabel().SetFontSize(24);
  DescriptionLabel().SetColor(theme::kBubbleText);
  DescriptionLabel().SetFontSize(17);
  Button& close = CloseButton();
  close.SetHeight(52);
  close.SetCircle(true);
  close.SetColor(theme::kAccent);
  close.SetTextColor(Color::White());
  close.SetFontSize(18);
  close.SetBold(true);
  look.Localize(TitleLabel(), "keys.title");
  look.Localize(DescriptionLabel(), "keys.text");
  look.Localize(close, "common.close");
  AddComponent<AndroidBackButton>();
}

}  // namespace pl
