// Word wrapping over a text engine's line measurements.
#include "platform/ui/text_engine.h"

#include <algorithm>

namespace pl {

float AlignFactor(TextAlign align) {
  switch (align) {
    case TextAlign::Left: return 0;
    case TextAlign::Center: return 0.5f;
    case TextAlign::Right: return 1;
  }
  return 0;
}

float AlignFactor(VerticalAlign align) {
  switch (align) {
    case VerticalAlign::Top: return 0;
    case VerticalAlign::Middle: return 0.5f;
    case VerticalAlign::Bottom: return 1;
  }
  return 0;
}

float TextLayout::Width() const {
  float width = 0;
  for (const auto& line : lines) width = std::max(width, line.width);
  return width;
}

std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count)
    i += Utf8SequenceLength(static_cast<unsigned char>(text[i]));
  return count;
}

float ApproximateTextEngine::MeasureWidth(std::string_view line, const TextStyle& style) {
  return static_cast<float>(Utf8Length(line)) * style.size * 0.5f;
}

namespace {

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The byte length of the longest prefix of `word` no wider than `width`, at least one
// character. The search doubles the prefix, then halves the gap, so a line costs a few
// measurements of at most twice its own length however long the word is: laying out a word
// of any length takes time linear in it.
std::size_t FittingPrefix(TextEngine& engine, std::string_view word, const TextStyle& style,
                          float width) {
  std::vector<std::size_t> ends;  // ends[k]: the byte end of the first k + 1 characters
  const auto end = [&](std::size_t characters) {  // characters >= 1
    while (ends.size() < characters && (ends.empty() || ends.back() < word.size())) {
      const std::size_t from = ends.empty() ? 0 : ends.back();
      ends.push_back(std::min(word.size(), from + Utf8SequenceLength(static_cast<unsigned char>(word[from]))));
    }
    return ends[std::min(characters, ends.size()) - 1];
  };
  const auto fits = [&](std::size_t characters) {
    return engine.MeasureWidth(word.substr(0, end(characters)), style) <= width;
  };
  std::size_t low = 1, high = 2;  // `low` characters fit (or is the one forced character)
  while (fits(high)) {
    if (end(high) == word.size()) return word.size();
    low = high;
    high *= 2;
  }
  while (high - low > 1) {  // low fits (or is 1), high does not
    const std::size_t mid = low + (high - low) / 2;
    (fits(mid) ? low : high) = mid;
  }
  return end(low);
}

// The byte length of the longest start of `word` that ends just after one of its hyphens
// (not a leading or trailing one) and is no wider than `width`; 0 when there is none.
std::size_t HyphenatedPrefix(TextEngine& engine, std::string_view word, const TextStyle& style, float width) {
  std::size_t best = 0;
  for (std::size_t hyphen = word.find('-', 1); hyphen != std::string_view::npos && hyphen + 1 < word.size();
       hyphen = word.find('-', hyphen + 1)) {
    if (engine.MeasureWidth(word.substr(0, hyphen + 1), style) > width) break;
    best = hyphen + 1;
  }
  return best;
}

}  // namespace

std::string FitWithEllipsis(TextEngine& engine, std::string_view text, const TextStyle& style,
                            float width) {
  std::string line(text);
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::replace(line.begin(), line.end(), '\r', ' ');
  if (engine.MeasureWidth(line, style) <= width) return line;
  static constexpr const char* kEllipsis = "…";
  // Character starts, so the cut never splits a UTF-8 sequence.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < line.size(); i += Utf8SequenceLength(static_cast<unsigned char>(line[i])))
    starts.push_back(i);
  // The most characters that fit: doubling first, so a long text costs measurements of the
  // line's own length, not of the whole text; then bisection.
  const auto fits = [&](std::size_t count) {
    const std::size_t end = count < starts.size() ? starts[count] : line.size();
    return engine.MeasureWidth(line.substr(0, end) + kEllipsis, style) <= width;
  };
  std::size_t low = 0, high = 1;
  while (high < starts.size() && fits(high)) {
    low = high;
    high = std::min(starts.size(), high * 2);
  }
  while (low < high) {
    const std::size_t mid = (low + high + 1) / 2;
    if (fits(mid))
      low = mid;
    else
      high = mid - 1;
  }
  std::string cut = line.substr(0, low < starts.size() ? starts[low] : line.size());
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut + kEllipsis;
}

TextLayout TextEngine::Layout(std::string_view text, const TextStyle& style,
                              std::optional<float> wrapWidth, TextFit fit) {
  TextLayout layout;
  layout.lineHeight = LineHeight(style);
  if (text.empty()) return layout;

  auto push = [&](std::string_view line) {
    layout.lines.push_back(TextLine{std::string(line), MeasureWidth(line, style)});
  };

  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view paragraph = text.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);

    if (!wrapWidth || MeasureWidth(paragraph, style) <= *wrapWidth) {
      push(paragraph);
    } else if (fit == TextFit::Lines) {
      push(FitWithEllipsis(*this, paragraph, style, *wrapWidth));
      layout.cut = true;
    } else {
      const float width = std::max(1.f, *wrapWidth);
      const std::size_t linesBefore = layout.lines.size();
      std::string line;
      std::size_t pos = 0;
      while (pos < paragraph.size()) {
        // The next word with the spaces before it.
        std::size_t wordEnd = pos;
        while (wordEnd < paragraph.size() && paragraph[wordEnd] == ' ') ++wordEnd;
        while (wordEnd < paragraph.size() && paragraph[wordEnd] != ' ') ++wordEnd;
        const std::string_view piece = paragraph.substr(pos, wordEnd - pos);
        pos = wordEnd;

        std::string candidate = line + std::string(piece);
        if (MeasureWidth(TrimSpaces(candidate), style) <= width) {
          line = std::move(candidate);
          continue;
        }
        if (!TrimSpaces(line).empty()) push(TrimSpaces(line));
        line.clear();
        std::string_view word = TrimSpaces(piece);
        // A word too wide for a line of its own breaks after its hyphens first, as a
        // compound is hyphenated anyway ("Papageientaucher-" / "Insel").
        while (MeasureWidth(word, style) > width) {
          const std::size_t part = HyphenatedPrefix(*this, word, style, width);
          if (part == 0) break;
          push(word.substr(0, part));
          word.remove_prefix(part);
        }
        const bool tooWide = MeasureWidth(word, style) > width;
        if (fit == TextFit::Wrap && tooWide) {
          // A word that alone is too wide gets a line of its own, cut.
          push(FitWithEllipsis(*this, word, style, width));
          layout.cut = true;
          continue;
        }
        // A word that alone is too wide is broken between characters.
        if (tooWide) layout.brokenWord = true;
        while (!word.empty()) {
          const std::size_t cut = FittingPrefix(*this, word, style, width);
          if (cut == word.size()) break;  // the rest fits on one line
          push(word.substr(0, cut));
          word.remove_prefix(cut);
        }
        line = std::string(word);
      }
      if (!TrimSpaces(line).empty() || layout.lines.size() == linesBefore) push(TrimSpaces(line));
    }
    if (end >= text.size()) break;
    start = end + 1;
  }
  return layout;
}

}  // namespace pl
