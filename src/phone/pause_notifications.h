// PauseNotifications: while a view carrying it is visible, banners stay away and the
// conversations hold back their messages.
#pragma once

#include <functional>

#include "platform/ui/view.h"

namespace pl {

class PauseNotifications : public ViewComponent {
 public:
  // `pauseCount` is the scene's global counter; `closeBanner` (may be unset) slides out a
  // banner that is on screen.
  PauseNotifications(View& view, int& pauseCount, std::function<void()> closeBanner = {});

  bool Paused() const { return pauseCount_ > 0; }

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  int& pauseCount_;
  std::function<void()> closeBanner_;
};

}  // namespace pl
