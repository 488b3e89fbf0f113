// Label: UTF-8 text with a size, colour, weight and alignment, wrapped to its width, and the
// text cache that labels and buttons share.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/view.h"

namespace pl {

// The layout of one text, made again only when the text, the style, the width or the fit
// changes.
class TextCache {
 public:
  const TextLayout& Get(TextEngine& engine, const std::string& text, const TextStyle& style,
                        std::optional<float> width, TextFit fit = TextFit::Wrap) const;

 private:
  mutable std::optional<TextLayout> layout_;
  mutable std::string text_;
  mutable TextStyle style_;
  mutable std::optional<float> width_;
  mutable TextFit fit_ = TextFit::Wrap;
  mutable float scale_ = 1;
};

class Label : public View {
 public:
  explicit Label(Screen& screen, std::string text = {}, float size = 24);

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  const TextStyle& Style() const { return style_; }
  void SetFontSize(float size);
  void SetBold(bool bold);
  // Kept at its own size whatever the player's text size (TextStyle::fixedSize).
  void SetFixedSize(bool fixed);
  Color GetColor() const { return color_; }
  void SetColor(Color color);
  TextAlign Align() const { return align_; }
  void SetAlign(TextAlign align);
  void SetVerticalAlign(VerticalAlign align);
  // Wrapping is on by default: lines break between words to fit the label's width, and a
  // word wider than the label ends in "…". Without wrapping each line that is too wide ends
  // in "…".
  bool Wraps() const { return wrap_; }
  void SetWrap(bool wrap);
  // A word wider than the label is broken between characters instead of cut, so that every
  // character shows (what a contact writes).
  void SetBreakLongWords(bool breakLongWords);
  // With auto height the label takes the height of its text wrapped to its width.
  bool AutoHeight() const { return autoHeight_; }
  void SetAutoHeight(bool autoHeight);

  // The size of the text fitted to `width`: the widest line and the height of all lines.
  // Sizes a bubble to its text.
  Vec2 Measure(float width) const;
  const TextLayout& Layout(float width) const;

  // The unwrapped width of the widest line.
  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;

 protected:
  void Draw(const Painter& painter) const override;
  void LayoutChildren() override;

 private:
  std::string text_;
  TextStyle style_;
  Color color_ = Color::White();
  TextAlign align_ = TextAlign::Left;
  VerticalAlign verticalAlign_ = VerticalAlign::Top;
  bool wrap_ = true;
  bool breakLongWords_ = false;
  bool autoHeight_ = false;
  TextCache cache_;
  TextCache unwrapped_;
};

}  // namespace pl
