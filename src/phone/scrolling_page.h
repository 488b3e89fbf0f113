// ScrollingPage: a full-screen page of the phone under the status bar: a background, the
// header bar (a back control and the page's title) and a scrolling body under it. The back
// control and the back key hide it. The contacts list and every app of the home screen are one.
#pragma once

#include <string>

#include "phone/page_header.h"
#include "phone/phone_look.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/view.h"

namespace pl {

class ScrollingPage : public View {
 public:
  // Starts hidden, filling its parent.
  ScrollingPage(Screen& screen, const PhoneLook& look, const std::string& titleKey, Color background);

  Label& Title() const { return header_->Title(); }
  ::pl::Button& BackControl() const { return header_->BackControl(); }
  ScrollView& Scroll() const { return *scroll_; }
  // The scrolling column the page's rows go into.
  VerticalStack& Body() const { return scroll_->Content(); }

 protected:
  void LayoutChildren() override;

 private:
  ScrollView* scroll_;
  PageHeader* header_;
  Connection backTap_;
};

}  // namespace pl
