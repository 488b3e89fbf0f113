// AndroidBackButton: lets the back key (Escape on a desktop) close the window it sits on,
// the most recently shown window first. The order of the shown windows is the screen's
// (Screen::BackKeyOrder), so it ends with the screen.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/view.h"

namespace pl {

class AndroidBackButton : public ViewComponent {
 public:
  // A window with `disableAction` takes the press while it is the newest and does nothing,
  // so the windows below it stay open.
  explicit AndroidBackButton(View& view, bool disableAction = false);
  ~AndroidBackButton() override;

  bool DisableAction;
  std::int64_t lockForFrame = -1;

  void Update() override;

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  void Forget();
  void Close();
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pl
