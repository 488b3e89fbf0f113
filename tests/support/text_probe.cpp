// TextProbe: noting the placed texts with the clip they show in.
#include "support/text_probe.h"

namespace pl::testing {

PixelBuffer TextProbe::Draw(Screen& screen, Texts texts) {
  drawTexts_ = texts == Texts::Drawn;
  seen_.clear();
  clips_.clear();
  screen_ = {0, 0, screen.Size().x, screen.Size().y};
  screen.Draw(*this);
  drawTexts_ = true;
  return inner_.ReadPixels();
}

void TextProbe::BeginFrame(Color clear) { inner_.BeginFrame(clear); }

void TextProbe::PushClip(const Rect& rect) {
  clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
  inner_.PushClip(rect);
}

void TextProbe::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  inner_.PopClip();
}

void TextProbe::NoteText(const PlacedText& text) {
  std::string joined;
  for (const TextLine& line : text.layout.lines) joined += (joined.empty() ? "" : " ") + line.text;
  const Rect clip = clips_.empty() ? screen_ : clips_.back().Intersect(screen_);
  seen_.push_back({text.view, std::move(joined), text.layout, text.room, text.ink, clip, text.color});
}

}  // namespace pl::testing
