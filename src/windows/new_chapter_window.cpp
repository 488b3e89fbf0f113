// NewChapterWindow: the announcement card: the chapter's icon and a small heading above the
// number and the name.
#include "windows/new_chapter_window.h"

#include "phone/android_back_button.h"
#include "phone/phone_theme.h"

namespace pl {

NewChapterWindow::NewChapterWindow(Screen& screen, const PhoneLook& look) : View(screen), look_(look) {
  ModalWindow = &Add<::pl::ModalWindow>();
  ::pl::ModalWindow& modal = *ModalWindow;
  modal.Card().SetColor(Color::White());
  modal.Card().SetPadding(Insets{28, 26, 28, 24});
  modal.Card().SetSpacing(10);
  modal.TitleLabel().SetColor(theme::kAccent);
  modal.TitleLabel().SetFontSize(54);
  modal.DescriptionLabel().SetColor(theme::kBubbleText);
  modal.DescriptionLabel().SetFontSize(24);
  modal.DescriptionLabel().SetBold(true);

  // The icon and the heading go above the number.
  View& top = modal.Content();
  top.MoveToStart();
  auto& column = static_cast<VerticalStack&>(top);
  column.SetSpacing(12);
  icon_ = &column.Add<Image>();
  icon_->SetSize({96, 96});
  icon_->SetLayoutAlign(LayoutAlign::Center);
  icon_->SetFit(ImageFit::Cover);
  icon_->SetCornerRadius(22);
  heading_ = &column.Add<Label>("", theme::kSmallStyle.size);
  heading_->SetAlign(TextAlign::Center);
  heading_->SetColor(theme::kSecondaryText);
  heading_->SetBold(true);
  heading_->SetAutoHeight(true);
  look.Localize(*heading_, "chapter.new");

  // A little more room above the button than between the texts.
  auto& gap = modal.Card().Add<View>();
  gap.SetHeight(10);
  gap.SetSiblingIndex(modal.CloseButton().SiblingIndex());

  Button& close = modal.CloseButton();
  close.SetColor(theme::kAccent);
  close.SetCircle(true);
  close.SetHeight(52);
  close.SetFontSize(18);
  close.SetBold(true);
  look.Localize(close, "common.ok");
  modal.AddComponent<AndroidBackButton>();
}

void NewChapterWindow::ShowNewChapter(const Chapter& chapter) {
  ::pl::ModalWindow& modal = *ModalWindow;
  modal.SetTitle(chapter.Number);
  look_.ShowNames(modal.DescriptionLabel(), NamesOf(chapter));
  icon_->SetPicture(chapter.Icon);
  icon_->SetShown(!chapter.Icon.empty());
  modal.Open();
  modal.Refresh();
}

}  // namespace pl
