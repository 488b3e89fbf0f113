// FadeGroup: opacity and tap flags of a subtree.
#include "platform/ui/fade_group.h"

#include <algorithm>

#include "platform/ui/screen.h"

namespace pl {

// Holds the fade and tap flags of a view's subtree and tells the screen when one changes: a new
// opacity only asks for a redraw, while the tap flags mark the screen dirty.
FadeGroup::FadeGroup(View& view, float opacity)
    : ViewComponent(view), opacity_(std::clamp(opacity, 0.f, 1.f)) {}

void FadeGroup::SetOpacity(float opacity) {
  if (AssignIfChanged(opacity_, std::clamp(opacity, 0.f, 1.f))) GetView().GetScreen().MarkRedraw();
}

void FadeGroup::SetInteractable(bool interactable) {
  if (AssignIfChanged(interactable_, interactable)) GetView().GetScreen().MarkDirty();
}

void FadeGroup::SetBlocksTaps(bool blocks) {
  if (AssignIfChanged(blocksTaps_, blocks)) GetView().GetScreen().MarkDirty();
}

}  // namespace pl
