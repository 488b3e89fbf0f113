// Button: a tappable panel with a text, an icon and a usable flag.
#pragma once

#include <string>

#include "platform/core/signal.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"

namespace pl {

// The icon sits at the left with the text after it; an icon without text is centred.
// An unusable button is drawn faded and takes no tap.
class Button : public Panel {
 public:
  explicit Button(Screen& screen, std::string text = {});

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  const std::string& Icon() const { return icon_; }
  void SetIcon(std::string picture);
  bool IsUsable() const { return usable_; }
  void SetUsable(bool usable);
  // Redraws with the current text and icon; setting them already does, so calling it is
  // never needed and never harmful.
  void Refresh() { Changed(); }

  Signal<> OnClick;

  // Look.
  void SetTextColor(Color color);
  void SetFontSize(float size);
  // Where the text does not fit the button at its font size it is drawn smaller, down to
  // `minimum`; below that it is cut with "…". 0 (the default): never smaller.
  void SetMinFontSize(float minimum);
  void SetBold(bool bold);
  void SetTextAlign(TextAlign align);
  void SetPadding(float padding);
  // 0: as high as the button less its padding.
  void SetIconSize(float size);
  void SetIconCircle(bool circle);
  void SetPressedColor(Color color);
  // How the button looks while it cannot be used; unset, its usual colours at half opacity.
  void SetUnusableColors(Color background, Color text);
  // With auto height the button is as high as its wrapped text and padding, and never lower
  // than `minimum`.
  void SetAutoHeight(bool autoHeight, float minimum = 0);

  // As wide as the text on one line at its font size, with the icon and padding.
  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;

 protected:
  void Draw(const Painter& painter) const override;
  void LayoutChildren() override;
  bool AcceptsTap() const override { return usable_; }
  void OnTap(Vec2 local) override;

 private:
  Rect IconRect() const;
  Rect TextBox(float width, float height) const;
  // The text's layout in `box` at the largest size from the font size down to the minimum
  // at which it fits (no word cut, no taller than the box).
  const TextLayout& FittedLayout(const Rect& box, TextStyle& style) const;

  std::string text_;
  std::string icon_;
  bool usable_ = true;
  TextStyle style_{26, false};
  float minFontSize_ = 0;
  Color textColor_ = Color::White();
  std::optional<Color> pressedColor_;
  std::optional<std::pair<Color, Color>> unusableColors_;
  TextAlign textAlign_ = TextAlign::Center;
  float padding_ = 12;
  float iconSize_ = 0;
  bool iconCircle_ = false;
  bool autoHeight_ = false;
  float minHeight_ = 0;
  TextCache cache_;
};

}  // namespace pl
