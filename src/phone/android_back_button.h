// AndroidBackButton: lets the back key (Escape on a desktop) close the window it sits on,
// the most recently shown window first.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/view.h"

namespace pl {

class AndroidBackButton : public ViewComponent {
 public:
  // A window with `disableAction` takes the press while it is the newest and does nothing,
  // so the windows below it stay open.
  explicit AndroidBackButton(View& view, bool disableAction = false);
  ~AndroidBackButton() override;

  // The visible windows that carry the component, oldest first.
  static std::vector<AndroidBackButton*> orderedWindows;

  bool DisableAction;
  std::int64_t lockForFrame = -1;
  // The frame of the last press any window took. Without it, the window that becomes the
  // newest when the newest closes would take the same press later in that frame.
  static std::int64_t pressTakenFrame;
  static const FrameLoop* pressTakenLoop;

  void Update() override;

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  void Forget();
};

}  // namespace pl
