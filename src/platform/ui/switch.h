// Switch: an on/off control with a change event.
#pragma once

#include "platform/core/signal.h"
#include "platform/ui/view.h"

namespace pl {

class Switch : public View {
 public:
  explicit Switch(Screen& screen, bool on = false);

  bool IsOn() const { return on_; }
  // Setting the state it already has changes and notifies nothing.
  void SetOn(bool on, Notify notify = Notify::Yes);
  // An unusable switch is drawn faded and takes no tap (nor the focus).
  bool IsUsable() const { return usable_; }
  void SetUsable(bool usable) { SetField(usable_, usable); }
  // Redraws the knob at the current state.
  void Refresh() { Changed(); }

  Signal<bool> OnChanged;

  void SetColors(Color on, Color off, Color knob);

 protected:
  void Draw(const Painter& painter) const override;
  bool AcceptsTap() const override { return usable_; }
  void OnTap(Vec2 local) override;

 private:
  bool on_;
  bool usable_ = true;
  Color onColor_ = Color::Rgb(76, 196, 100);
  Color offColor_ = Color::Rgb(120, 120, 128);
  Color knobColor_ = Color::White();
};

}  // namespace pl
