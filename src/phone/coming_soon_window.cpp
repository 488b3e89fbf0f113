// ComingSoonWindow: the card and its close control.
#include "phone/coming_soon_window.h"

#include "phone/android_back_button.h"
#include "phone/phone_theme.h"

namespace pl {

// Styles the title, description and close control that ModalWindow supplies, as one white card,
// and gives each of the three its text key through the look, so no wording is fixed here. The
// window also receives an AndroidBackButton component.
ComingSoonWindow::ComingSoonWindow(Screen& screen, const PhoneLook& look) : ModalWindow(screen) {
  Card().SetColor(Color::White());
  Card().SetPadding(Insets::All(22));
  Card().SetSpacing(16);
  TitleLabel().SetColor(theme::kBubbleText);
  TitleLabel().SetFontSize(24);
  DescriptionLabel().SetColor(theme::kSecondaryText);
  DescriptionLabel().SetFontSize(theme::kBubbleStyle.size);
  CloseButton().SetColor(theme::kAccent);
  CloseButton().SetCircle(true);
  CloseButton().SetHeight(52);
  CloseButton().SetFontSize(18);
  AddComponent<AndroidBackButton>();
  look.Localize(TitleLabel(), "comingSoon.title");
  look.Localize(DescriptionLabel(), "comingSoon.text");
  look.Localize(CloseButton(), "common.close");
}

}  // namespace pl
