// ScrollView: a clipped viewport over a vertical stack of content, scrolled by the wheel and
// by dragging, with a normalised position where 0 is the bottom and 1 the top.
#pragma once

#include <optional>

#include "platform/ui/vertical_stack.h"

namespace pl {

// The content is as wide as the viewport and as high as its children. A view scrolled to
// the very bottom (position 0) stays at the bottom while content is added, so a chat opened
// at its last message keeps showing the newest one; anywhere else the content keeps its place.
class ScrollView : public View {
 public:
  explicit ScrollView(Screen& screen);

  VerticalStack& Content() const { return *content_; }

  // 0 = bottom, 1 = top. Applied at the next layout, so it may be set right after filling
  // the content. Content shorter than the viewport sits at the top and reads 1 (0 when it
  // was put at the bottom).
  float NormalizedPosition() const;
  void SetNormalizedPosition(float position);
  void ScrollToBottom() { SetNormalizedPosition(0); }
  void ScrollToTop() { SetNormalizedPosition(1); }

  // How far the content is scrolled down from its top, in layout units.
  float ScrollOffset() const { return offset_; }
  float MaxScrollOffset() const;

  bool ClipsChildren() const override { return true; }
  void Reveal(const Rect& screenRect) override;
  Vec2 ChildrenOffset() const override { return {0, -offset_}; }

 protected:
  void LayoutChildren() override;
  DragMode Dragging() const override { return DragMode::AfterThreshold; }
  void OnDrag(Vec2 local, Vec2 delta) override;
  bool AcceptsWheel() const override { return true; }
  void OnWheel(float notches) override;

 private:
  void ScrollBy(float amount);
  VerticalStack* content_;
  float offset_ = 0;
  bool atEnd_ = false;
  std::optional<float> pending_;
};

}  // namespace pl
