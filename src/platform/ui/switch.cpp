// Switch: toggled by a tap, drawn as a pill with a knob.
#include "platform/ui/switch.h"

#include <algorithm>

namespace pl {

// Holds an on/off state and paints it as a rounded track with a round knob. A tap and a caller
// both change it through SetOn, which stores the state before emitting OnChanged, so listeners
// already read the new value.
Switch::Switch(Screen& screen, bool on) : View(screen), on_(on) {
  SetBlocksTaps(true);
  SetSize({84, 48});
}

void Switch::SetOn(bool on, Notify notify) {
  if (!AssignIfChanged(on_, on)) return;
  Changed();
  if (notify == Notify::Yes) OnChanged.Emit(on_);
}

void Switch::SetColors(Color on, Color off, Color knob) {
  onColor_ = on;
  offColor_ = off;
  knobColor_ = knob;
  Changed();
}

void Switch::Draw(const Painter& painter) const {
  const Rect track{0, 0, Width(), Height()};
  const float fade = usable_ ? 1.f : 0.4f;
  const Color trackColor = on_ ? onColor_ : offColor_;
  painter.FillRect(track, trackColor.WithAlpha(trackColor.a * fade), std::min(track.w, track.h) / 2);
  const float inset = 4;
  const float knob = std::max(0.f, Height() - 2 * inset);
  // At the initial 84 × 48 the knob is 40 wide, with x at 40 when on and 4 when off.
  const float x = on_ ? Width() - inset - knob : inset;
  painter.FillRect({x, inset, knob, knob}, knobColor_, knob / 2);
}

void Switch::OnTap(Vec2 /*local*/) { SetOn(!on_); }

}  // namespace pl
