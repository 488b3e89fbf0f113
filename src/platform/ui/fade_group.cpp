// FadeGroup: opacity and tap flags of a subtree.
#include "platform/ui/fade_group.h"

#include <algorithm>

#include "platform/ui/screen.h"

namespace pl {

FadeGroup::FadeGroup(View& view, float opacity)
    : ViewComponent(view), opacity_(std::clamp(opacity, 0.f, 1.f)) {}

void FadeGroup::SetOpacity(float opacity) {
  opacity = std::clamp(opacity, 0.f, 1.f);
  if (opacity == opacity_) return;
  opacity_ = opacity;
  GetView().GetScreen().MarkRedraw();
}

void FadeGroup::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  GetView().GetScreen().MarkDirty();
}

void FadeGroup::SetBlocksTaps(bool blocks) {
  if (blocks == blocksTaps_) return;
  blocksTaps_ = blocks;
  GetView().GetScreen().MarkDirty();
}

}  // namespace pl
