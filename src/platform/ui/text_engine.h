// Text measuring and word wrapping shared by every text engine, and an approximate engine for
// tests that need no fonts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pl {

struct TextStyle {
  float size = 24;  // layout units
  bool bold = false;
  // Drawn at `size` whatever the player's text size, as a phone's own status bar and clock
  // are: what is decoration, not something to read.
  bool fixedSize = false;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextLine {
  std::string text;
  float width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  float lineHeight = 0;
  // A word was broken between characters (TextFit::WrapBreakingLongWords).
  bool brokenWord = false;
  // Some text did not fit and was cut, ending in "…".
  bool cut = false;
  float Width() const;
  float Height() const { return lineHeight * static_cast<float>(lines.size()); }
};

// How a text meets the width it is given.
enum class TextFit {
  // Lines break between words; a word wider than the width is cut, ending in "…". No word
  // is ever broken in two.
  Wrap,
  // As Wrap, but a word wider than the width is broken between characters, so that every
  // character shows (a link in a chat message).
  WrapBreakingLongWords,
  // Each paragraph stays one line, cut with "…" where it is wider than the width.
  Lines,
};

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

float AlignFactor(TextAlign align);
float AlignFactor(VerticalAlign align);

// Measures single lines; Layout() breaks text into lines with the engine's own metrics, so a
// window and an off-screen render see the same layout.
class TextEngine {
 public:
  virtual ~TextEngine() = default;
  virtual float MeasureWidth(std::string_view line, const TextStyle& style) = 0;
  virtual float LineHeight(const TextStyle& style) = 0;
  // How much larger than their styles say texts come out (the player's text size); cached
  // layouts are kept per scale.
  virtual float Scale() const { return 1; }

  // Breaks at '\n'; with a width, fits each paragraph to it as `fit` says. An empty text has
  // no lines.
  TextLayout Layout(std::string_view text, const TextStyle& style,
                    std::optional<float> width = std::nullopt, TextFit fit = TextFit::Wrap);
};

// The line as drawn at `width`: the text itself when it fits, else its longest start that
// fits with "…" after it. Line breaks count as spaces.
std::string FitWithEllipsis(TextEngine& engine, std::string_view text, const TextStyle& style,
                            float width);

// Every character is 0.5 × size wide and a line is 1.25 × size high: logic tests without fonts.
class ApproximateTextEngine : public TextEngine {
 public:
  float MeasureWidth(std::string_view line, const TextStyle& style) override;
  float LineHeight(const TextStyle& style) override { return style.size * 1.25f; }
};

// Another engine's texts enlarged by a scale: measured, and drawn (Painter), at style × scale.
class ScaledTextEngine : public TextEngine {
 public:
  explicit ScaledTextEngine(TextEngine& inner) : inner_(inner) {}
  float MeasureWidth(std::string_view line, const TextStyle& style) override {
    return inner_.MeasureWidth(line, Scaled(style));
  }
  float LineHeight(const TextStyle& style) override { return inner_.LineHeight(Scaled(style)); }
  float Scale() const override { return scale_; }
  void SetScale(float scale) { scale_ = scale; }
  TextStyle Scaled(TextStyle style) const {
    if (!style.fixedSize) style.size *= scale_;
    return style;
  }

 private:
  TextEngine& inner_;
  float scale_ = 1;
};

// The byte length of the UTF-8 sequence that starts with `lead` (1 for stray bytes).
std::size_t Utf8SequenceLength(unsigned char lead);
std::size_t Utf8Length(std::string_view text);

}  // namespace pl
