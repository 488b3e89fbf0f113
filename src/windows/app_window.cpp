// AppWindow: the header bar and the scrolling body.
#include "windows/app_window.h"

#include "phone/android_back_button.h"
#include "phone/page_header.h"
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

  header_ = &Add<PageHeader>(look, titleKey);
  backTap_ = header_->BackControl().OnClick.Connect([this] { Hide(); });

  AddComponent<AndroidBackButton>();
}

void AppWindow::OnShow() {
  Fill();
  scroll_->ScrollToTop();
}

void AppWindow::OnHide() { Clear(); }

void AppWindow::LayoutChildren() {
  View::LayoutChildren();
  header_->SetRect({0, 0, Width(), PageHeader::Height()});
  scroll_->SetRect({0, header_->Height(), Width(), Height() - header_->Height()});
}

}  // namespace pl
