// ScrollingPage: the background, the header bar over the body, and their layout.
#include "phone/scrolling_page.h"

#include "phone/android_back_button.h"

namespace pl {

// Stacks a background, a scroll view and a header, and starts hidden until a caller shows the
// page. The header's back control hides it again through backTap_.
ScrollingPage::ScrollingPage(Screen& screen, const PhoneLook& look, const std::string& titleKey,
                             Color background)
    : View(screen) {
  FillParent();
  Hide();
  Add<Panel>(background).FillParent();
  scroll_ = &Add<ScrollView>();
  header_ = &Add<PageHeader>(look, titleKey);
  backTap_ = header_->BackControl().OnClick.Connect([this] { Hide(); });
  AddComponent<AndroidBackButton>();
}

void ScrollingPage::LayoutChildren() {
  View::LayoutChildren();
  // Placed after the base layout, so these rectangles have the last word: the body takes the
  // height left under the bar.
  header_->SetRect({0, 0, Width(), PageHeader::kBarHeight});
  scroll_->SetRect({0, PageHeader::kBarHeight, Width(), Height() - PageHeader::kBarHeight});
}

}  // namespace pl
