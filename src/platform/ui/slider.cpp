// Slider: value, drawing and dragging.
#include "platform/ui/slider.h"

#include <algorithm>

namespace pl {

// Keeps a fraction and draws it as a bar, with a round knob while interactive. A press and a drag
// both end in SetValue, which clamps, drops unchanged values and marks the view changed before it
// emits.
Slider::Slider(Screen& screen, float value) : View(screen), value_(std::clamp(value, 0.f, 1.f)) {
  SetBlocksTaps(true);
  SetSize({300, 24});
}

void Slider::SetValue(float value, Notify notify) {
  if (!AssignIfChanged(value_, std::clamp(value, 0.f, 1.f))) return;
  Changed();
  if (notify == Notify::Yes) OnChanged.Emit(value_);
}

void Slider::SetInteractive(bool interactive) { SetField(interactive_, interactive); }

void Slider::SetColors(Color track, Color fill, Color knob) {
  track_ = track;
  fill_ = fill;
  knob_ = knob;
  Changed();
}

void Slider::Draw(const Painter& painter) const {
  const float bar = std::max(2.f, Height() / 4);
  // Centres the bar: a height of 24 gives a bar of 6 at y 9.
  const float y = (Height() - bar) / 2;
  painter.FillRect({0, y, Width(), bar}, track_, bar / 2);
  painter.FillRect({0, y, Width() * value_, bar}, fill_, bar / 2);
  if (interactive_) {
    const float knob = Height();
    painter.FillRect({Width() * value_ - knob / 2, 0, knob, knob}, knob_, knob / 2);
  }
}

void Slider::OnDragBegin(Vec2 local) {
  // Skips division by a zero width; points past either end clamp to 0 or 1.
  if (Width() > 0) SetValue(local.x / Width());
}

void Slider::OnDrag(Vec2 local, Vec2 /*delta*/) { OnDragBegin(local); }

}  // namespace pl
