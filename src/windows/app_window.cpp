// AppWindow: the apps' page, filled as it shows and emptied as it hides.
#include "windows/app_window.h"

#include "windows/app_look.h"

namespace pl {

AppWindow::AppWindow(Screen& screen, const PhoneLook& look, const std::string& titleKey)
    : ScrollingPage(screen, look, titleKey, apps::kPageBackground), look(look) {
  SetBlocksTaps(true);
  Body().SetPadding(Insets{0, 12, 0, 24});
  Body().SetSpacing(0);
}

void AppWindow::OnShow() {
  Fill();
  Scroll().ScrollToTop();
}

void AppWindow::OnHide() { Clear(); }

}  // namespace pl
