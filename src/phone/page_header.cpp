// PageHeader: the accent bar with a back control and a title.
#include "phone/page_header.h"

#include "phone/phone_theme.h"

namespace pl {

::pl::Button& AddBackControl(View& header, const PhoneLook& look) {
  // The glyph stands in only when the story has no icon; with an icon the text stays empty, so the
  // two never show together.
  auto& back = header.Add<::pl::Button>(look.icons.back.empty() ? "‹" : "");
  if (!look.icons.back.empty()) back.SetIcon(look.icons.back);
  // A clear surface lets the header's colour through, and a press lays a faint white over it.
  back.SetColor(Color::Clear());
  back.SetPressedColor(Color{1, 1, 1, 0.2f});
  back.SetCircle(true);
  back.SetFontSize(40);
  back.SetPadding(10);
  back.SetTextColor(theme::kHeaderText);
  return back;
}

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

void PageHeader::LayoutChildren() {
  View::LayoutChildren();
  const float top = theme::kStatusBarHeight;
  back_->SetRect({6, top + 6, 52, 52});
  // The back control ends at 58, so 8 units stay free before the title, and 14 after it.
  title_->SetRect({66, top, Width() - 80, theme::kHeaderHeight});
}

}  // namespace pl
