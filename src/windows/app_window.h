// AppWindow: the page every phone app shares: a full screen under the status bar with a
// header bar (a back control and the app's title) over a scrolling body. The back control
// and the back key hide it; subclasses fill the body when it shows and empty it when it hides.
// Fixed words carry a LocalizedUI, so they follow a change of language at once.
#pragma once

#include <string>

#include "phone/page_header.h"
#include "phone/phone_look.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/view.h"

namespace pl {

class AppWindow : public View {
 public:
  // Starts hidden, filling its parent.
  AppWindow(Screen& screen, const PhoneLook& look, const std::string& titleKey);

  Label& Title() const { return header_->Title(); }
  Button& BackControl() const { return header_->BackControl(); }
  ScrollView& Scroll() const { return *scroll_; }
  // The scrolling column the app's rows go into.
  VerticalStack& Body() const { return scroll_->Content(); }

 protected:
  void OnShow() override;
  void OnHide() override;
  void LayoutChildren() override;
  // Each showing: fill the body from the progress and the settings.
  virtual void Fill() {}
  // Each hiding: destroy what Fill made.
  virtual void Clear() {}

  const PhoneLook& look;

 private:
  PageHeader* header_;
  ScrollView* scroll_;
  Connection backTap_;
};

}  // namespace pl
