// VerticalStack: children one under the other, each as high as it asks, with spacing and
// padding; the stack's own height follows its children.
#pragma once

#include "platform/ui/panel.h"

namespace pl {

// Hidden children take no room. Each child is placed across the width by its LayoutAlign:
// stretched (the default) or kept at its preferred width at the start, centre or end.
// A stack is a panel, so a bubble is a stack with a colour and a corner radius.
class VerticalStack : public Panel {
 public:
  explicit VerticalStack(Screen& screen, float spacing = 0, Insets padding = {});

  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing);
  const Insets& Padding() const { return padding_; }
  void SetPadding(Insets padding);
  // On by default: the stack takes the height of its children and padding.
  bool AutoHeight() const { return autoHeight_; }
  void SetAutoHeight(bool autoHeight);
  // Off by default. On: the stack asks for the width of its widest child plus padding, at
  // most `maxWidth` (0: no limit), so a bubble hugs a short text and wraps a long one.
  void SetFitWidth(bool fit, float maxWidth = 0);
  // On: that most width grows with the player's text size, so that a bubble holds as many
  // words a line at 200 % as at 100 % (its parent's width still bounds it).
  void SetMaxWidthFollowsText(bool follows);

  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;

 protected:
  void LayoutChildren() override;

 private:
  float ChildWidth(const View& child, float width) const;
  float spacing_;
  Insets padding_;
  bool autoHeight_ = true;
  bool fitWidth_ = false;
  float maxWidth_ = 0;
  bool maxWidthFollowsText_ = false;
};

}  // namespace pl
