// ParentFitter: the scale that makes a view fill its parent.
#include "phone/parent_fitter.h"

namespace pl {

// Centres the view on its parent, then stretches it to the parent's size: 50 by 100 inside 100 by
// 100 moves to x 25 and scales by (2, 1).
void ParentFitter::Fit() {
  View& view = GetView();
  const View* parent = view.Parent();
  if (!parent || view.Width() <= 0 || view.Height() <= 0) return;
  const Vec2 centred{(parent->Width() - view.Width()) / 2, (parent->Height() - view.Height()) / 2};
  // Runs every frame, so nothing is written unless it differs.
  if (view.Position().x != centred.x || view.Position().y != centred.y) view.SetPosition(centred);
  const Vec2 scale{parent->Width() / view.Width(), parent->Height() / view.Height()};
  const Vec2 now = view.Scale();
  const float dx = now.x - scale.x, dy = now.y - scale.y;
  if (dx * dx + dy * dy > 1e-10f) view.SetScale(scale);
}

}  // namespace pl
