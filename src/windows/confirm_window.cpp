// ConfirmWindow: the card and its two buttons.
#include "windows/confirm_window.h"

#include "localization/localized_ui.h"
#include "phone/android_back_button.h"
#include "phone/phone_theme.h"
#include "windows/app_look.h"

namespace pl {

// Asks one question at a time on a card that is built once and reused. The constructor leaves the
// title, the text and the confirming word without keys; Ask fills them, stores the callback and
// opens the window. Cancelling leaves that callback stored until the next Ask replaces it.
ConfirmWindow::ConfirmWindow(Screen& screen, const PhoneLook& look) : ModalWindow(screen) {
  Card().SetColor(Color::White());
  Card().SetPadding(Insets::All(24));
  Card().SetSpacing(14);
  TitleLabel().SetColor(theme::kBubbleText);
  TitleLabel().SetFontSize(24);
  DescriptionLabel().SetColor(theme::kSecondaryText);
  DescriptionLabel().SetFontSize(17);
  confirm_ = &Content().Add<Button>();
  apps::DressCardButton(*confirm_, apps::kDanger, Color::White());
  apps::DressCardButton(CloseButton(), Color::Rgb(232, 236, 240), theme::kBubbleText);
  confirmTap_ = confirm_->OnClick.Connect([this] {
    // The callback is moved out before it runs, so it may call Ask again without overwriting
    // itself, and a second tap while the window closes finds nothing to run.
    std::function<void()> confirmed = std::move(onConfirm_);
    onConfirm_ = nullptr;
    Close();
    if (confirmed) confirmed();
  });
  titleText_ = &look.Localize(TitleLabel(), {});
  descriptionText_ = &look.Localize(DescriptionLabel(), {});
  confirmText_ = &look.Localize(*confirm_, {});
  look.Localize(CloseButton(), "common.cancel");
  AddComponent<AndroidBackButton>();
}

void ConfirmWindow::Ask(const std::string& titleKey, const std::string& textKey,
                        const std::string& confirmKey, std::function<void()> onConfirm) {
  titleText_->SetKey(titleKey);
  descriptionText_->SetKey(textKey);
  confirmText_->SetKey(confirmKey);
  onConfirm_ = std::move(onConfirm);
  Open();
}

}  // namespace pl
