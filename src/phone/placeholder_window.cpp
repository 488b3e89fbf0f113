// PlaceholderWindow: the card and its two controls.
#include "phone/placeholder_window.h"

#include "phone/android_back_button.h"
#include "phone/phone_theme.h"

namespace pl {

// Builds a reusable modal card once and refills it on each Present. The constructor styles the
// inherited labels, adds the picture and the action button, and keeps the localized text handles
// so that Present can change keys later. Present sets the title, picture and action before it
// opens the window. A tap on the action runs the stored callback and then closes the window.
PlaceholderWindow::PlaceholderWindow(Screen& screen, const PhoneLook& look)
    : ModalWindow(screen) {
  Card().SetColor(Color::White());
  Card().SetPadding(Insets::All(22));
  Card().SetSpacing(16);
  TitleLabel().SetColor(theme::kBubbleText);
  TitleLabel().SetFontSize(24);
  DescriptionLabel().SetColor(theme::kSecondaryText);
  DescriptionLabel().SetFontSize(theme::kBubbleStyle.size);
  DescriptionLabel().Hide();
  picture_ = &Content().Add<Image>();
  picture_->SetFit(ImageFit::Contain);
  picture_->SetHeight(300);
  picture_->SetCornerRadius(12);
  // The cast is unchecked: it relies on ModalWindow's content being a VerticalStack.
  auto& content = static_cast<VerticalStack&>(Content());
  content.SetSpacing(12);
  action_ = &content.Add<Button>();
  action_->SetHeight(52);
  action_->SetCircle(true);
  action_->SetColor(theme::kLive);
  action_->SetFontSize(18);
  action_->SetBold(true);
  actionTap_ = action_->OnClick.Connect([this] {
    // The callback runs while the window is still open, and Close follows whether or not there was
    // one.
    if (onAction_) onAction_();
    Close();
  });
  CloseButton().SetColor(theme::kAccent);
  CloseButton().SetCircle(true);
  CloseButton().SetHeight(52);
  CloseButton().SetFontSize(18);
  AddComponent<AndroidBackButton>();
  titleText_ = &look.Localize(TitleLabel(), "");
  descriptionText_ = &look.Localize(DescriptionLabel(), "");
  actionText_ = &look.Localize(*action_, "");
  // The close label's key never changes here, so its handle is not kept.
  look.Localize(CloseButton(), "common.close");
}

void PlaceholderWindow::Present(std::string titleKey, const std::string& picture,
                                std::string actionKey, std::function<void()> action) {
  titleText_->SetKey(std::move(titleKey));
  picture_->SetPicture(picture);
  picture_->SetShown(!picture.empty());
  onAction_ = std::move(action);
  actionText_->SetKey(std::move(actionKey));
  // Reads onAction_, not `action`, which has been moved from by now. Without a callback the button
  // is hidden.
  action_->SetShown(static_cast<bool>(onAction_));
  Open();
}

}  // namespace pl
