// Slider: a value from 0 to 1 shown as a filled track, optionally dragged by the player.
#pragma once

#include "platform/core/signal.h"
#include "platform/ui/view.h"

namespace pl {

class Slider : public View {
 public:
  explicit Slider(Screen& screen, float value = 0);

  float Value() const { return value_; }
  // Clamped to 0..1; an unchanged value notifies nothing.
  void SetValue(float value, Notify notify = Notify::Yes);
  // A slider that only shows progress ignores the pointer.
  bool IsInteractive() const { return interactive_; }
  void SetInteractive(bool interactive);

  Signal<float> OnChanged;

  void SetColors(Color track, Color fill, Color knob);

 protected:
  void Draw(const Painter& painter) const override;
  DragMode Dragging() const override { return interactive_ ? DragMode::Immediate : DragMode::None; }
  void OnDragBegin(Vec2 local) override;
  void OnDrag(Vec2 local, Vec2 delta) override;

 private:
  float value_;
  bool interactive_ = true;
  Color track_ = Color{1, 1, 1, 0.3f};
  Color fill_ = Color::White();
  Color knob_ = Color::White();
};

}  // namespace pl
