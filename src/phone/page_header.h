// PageHeader: the accent bar at the top of a full-screen phone page, under the status bar,
// with a back control at its left and the page's title, kept in the current language.
#pragma once

#include <string>

#include "phone/phone_look.h"
#include "phone/phone_theme.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"

namespace pl {

class PageHeader : public Panel {
 public:
  PageHeader(Screen& screen, const PhoneLook& look, std::string titleKey);

  // The bar's height: the status bar and the header row.
  static constexpr float kBarHeight = theme::kStatusBarHeight + theme::kHeaderHeight;

  Label& Title() const { return *title_; }
  ::pl::Button& BackControl() const { return *back_; }

 protected:
  void LayoutChildren() override;

 private:
  ::pl::Button* back_;
  Label* title_;
};

// The back control at the left of a header bar (this one or the chat window's), under the
// status bar. Returns it.
::pl::Button& AddBackControl(View& header, const PhoneLook& look);

}  // namespace pl
