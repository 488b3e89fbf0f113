// AppWindow: the page every phone app shares, a ScrollingPage (a full screen under the status
// bar with a header bar over a scrolling body, hidden by the back control and the back key)
// whose subclasses fill the body when it shows and empty it when it hides.
// Fixed words carry a LocalizedUI, so they follow a change of language at once.
#pragma once

#include <string>

#include "phone/phone_look.h"
#include "phone/scrolling_page.h"

namespace pl {

class AppWindow : public ScrollingPage {
 public:
  // Starts hidden, filling its parent.
  AppWindow(Screen& screen, const PhoneLook& look, const std::string& titleKey);

 protected:
  void OnShow() override;
  void OnHide() override;
  // Each showing: fill the body from the progress and the settings.
  virtual void Fill() {}
  // Each hiding: destroy what Fill made.
  virtual void Clear() {}

  const PhoneLook& look;
};

}  // namespace pl
