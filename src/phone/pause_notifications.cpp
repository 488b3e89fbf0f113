// PauseNotifications: counting the visible pausing views.
#include "phone/pause_notifications.h"

namespace pl {

// Counts shown views in a counter shared by reference, so the pause lasts until the last of them
// hides.
PauseNotifications::PauseNotifications(View& view, int& pauseCount, std::function<void()> closeBanner)
    : ViewComponent(view), pauseCount_(pauseCount), closeBanner_(std::move(closeBanner)) {}

void PauseNotifications::OnShow() {
  ++pauseCount_;
  if (closeBanner_) closeBanner_();
}

void PauseNotifications::OnHide() {
  // Never lets the counter fall below 0.
  if (pauseCount_ > 0) --pauseCount_;
}

}  // namespace pl
