// PageHeader: the accent bar with a back control and a title.
#include "phone/page_header.h"

#include "phone/contacts_window.h"
#include "phone/phone_theme.h"

namespace pl {

PageHeader::PageHeader(Screen& screen, const PhoneLook& look, std::string titleKey)
    : Panel(screen, theme::kAccent) {
  back_ = &AddBackControl(*this, look);
  title_ = &Add<Label>("", theme::kTitleStyle.size);
  title_->SetBold(true);
  title_->SetColor(theme::kHeaderText);
  title_->SetVerticalAlign(VerticalAlign::Middle);
  title_->SetWrap(false);
  look.Localize(*title_, std::move(titleKey));
}

float PageHeader::Height() { return theme::kStatusBarHeight + theme::kHeaderHeight; }

void PageHeader::LayoutChildren() {
  View::LayoutChildren();
  const float top = theme::kStatusBarHeight;
  back_->SetRect({6, top + 6, 52, 52});
  title_->SetRect({66, top, Width() - 80, theme::kHeaderHeight});
}

}  // namespace pl
