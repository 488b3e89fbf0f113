// AppWindow: the header bar and the scrolling body.
#include "windows/app_window.h"

#include "phone/android_back_button.h"
#include "phone/contacts_window.h"
#include "phone/phone_theme.h"
#include "windows/app_look.h"

namespace pl {

AppWindow::AppWindow(Screen& screen, const PhoneLook& look, const std::string& titleKey)
    : View(screen), look(look) {
  FillParent();
  Hide();
  SetBlocksTaps(true);
  auto& background = Add<Panel>(apps::kPageBackground);
  background.FillParent();

  scroll_ = &Add<ScrollView>();
  Body().SetPadding(Insets{0, 12, 0, 24});
  Body().SetSpacing(0);

  header_ = &Add<Panel>(theme::kAccent);
  back_ = &AddBackControl(*header_, look);
  backTap_ = back_->OnClick.Connect([this] { Hide(); });
  title_ = &header_->Add<Label>("", theme::kTitleStyle.size);
  title_->SetBold(true);
  title_->SetColor(theme::kHeaderText);
  title_->SetVerticalAlign(VerticalAlign::Middle);
  title_->SetWrap(false);
  look.Localize(*title_, titleKey);

  AddComponent<AndroidBackButton>();
}

void AppWindow::OnShow() {
  Fill();
  scroll_->ScrollToTop();
}

void AppWindow::OnHide() { Clear(); }

void AppWindow::LayoutChildren() {
  View::LayoutChildren();
  const float top = theme::kStatusBarHeight;
  header_->SetRect({0, 0, Width(), top + theme::kHeaderHeight});
  back_->SetRect({6, top + 6, 52, 52});
  title_->SetRect({66, top, Width() - 80, theme::kHeaderHeight});
  scroll_->SetRect({0, header_->Height(), Width(), Height() - header_->Height()});
}

}  // namespace pl
