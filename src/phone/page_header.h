// PageHeader: the accent bar at the top of a full-screen phone page, under the status bar,
// with a back control at its left and the page's title, kept in the current language.
#pragma once

#include <string>

#include "phone/phone_look.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"

namespace pl {

class PageHeader : public Panel {
 public:
  PageHeader(Screen& screen, const PhoneLook& look, std::string titleKey);

  // The bar's height: the status bar and the header row.
  static float Height();

  Label& Title() const { return *title_; }
  ::pl::Button& BackControl() const { return *back_; }

 protected:
  void LayoutChildren() override;

 private:
  ::pl::Button* back_;
  Label* title_;
};

}  // namespace pl
