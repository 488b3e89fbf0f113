// AndroidBackButton: the order of the open windows and the press.
//
// The component stays on on every platform: a desktop's Escape key is its back key.
#include "phone/android_back_button.h"

#include <algorithm>

#include "platform/ui/modal_window.h"
#include "platform/ui/screen.h"

namespace pl {

std::vector<AndroidBackButton*> AndroidBackButton::orderedWindows;
std::int64_t AndroidBackButton::pressTakenFrame = -1;
const FrameLoop* AndroidBackButton::pressTakenLoop = nullptr;

AndroidBackButton::AndroidBackButton(View& view, bool disableAction)
    : ViewComponent(view), DisableAction(disableAction) {}

AndroidBackButton::~AndroidBackButton() { Forget(); }

void AndroidBackButton::Forget() { std::erase(orderedWindows, this); }

void AndroidBackButton::OnShow() {
  Forget();
  orderedWindows.push_back(this);
}

void AndroidBackButton::OnHide() { Forget(); }

void AndroidBackButton::Update() {
  const std::int64_t frame = Loop().FrameCount();
  if (!GetView().GetScreen().BackPressedThisFrame() || DisableAction || lockForFrame >= frame) return;
  if (orderedWindows.empty() || orderedWindows.back() != this) return;
  if (pressTakenLoop == &Loop() && pressTakenFrame == frame) return;
  lockForFrame = frame;
  pressTakenFrame = frame;
  pressTakenLoop = &Loop();
  if (auto* modal = dynamic_cast<ModalWindow*>(&GetView()))
    modal->Close();
  else
    GetView().Hide();
}

}  // namespace pl
