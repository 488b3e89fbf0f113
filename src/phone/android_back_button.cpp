// AndroidBackButton: the order of the open windows and the press.
//
// The component stays on on every platform: a desktop's Escape key is its back key.
#include "phone/android_back_button.h"

#include <algorithm>
#include <vector>

#include "platform/ui/modal_window.h"
#include "platform/ui/screen.h"

namespace pl {

AndroidBackButton::AndroidBackButton(View& view, bool disableAction)
    : ViewComponent(view), DisableAction(disableAction) {}

AndroidBackButton::~AndroidBackButton() { Forget(); }

void AndroidBackButton::Forget() { std::erase(GetView().GetScreen().BackKeyOrder(), this); }

void AndroidBackButton::OnShow() {
  Forget();
  GetView().GetScreen().BackKeyOrder().push_back(this);
}

void AndroidBackButton::OnHide() { Forget(); }

void AndroidBackButton::Update() {
  const std::int64_t frame = Loop().FrameCount();
  if (!GetView().GetScreen().BackPressedThisFrame() || DisableAction || lockForFrame >= frame) return;
  const std::vector<ViewComponent*>& order = GetView().GetScreen().BackKeyOrder();
  if (order.empty() || order.back() != this) return;
  lockForFrame = frame;
  // Closed at the end of the frame: until then the list stays as it is, so the window that
  // is about to become the newest cannot take the same press in this frame.
  Loop().AtEndOfFrame([alive = std::weak_ptr<bool>(alive_), this] {
    if (alive.lock()) Close();
  });
}

void AndroidBackButton::Close() {
  if (auto* modal = dynamic_cast<ModalWindow*>(&GetView()))
    modal->Close();
  else
    GetView().Hide();
}

}  // namespace pl
