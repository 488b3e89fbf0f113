// TextProbe: noting the placed texts with the clip they show in.
#include "support/text_probe.h"

namespace pl::testing {

// Notes are cleared first, so Seen() describes the latest frame only. Covering is worked out after
// the screen has drawn, because what hides a text comes later in the drawing order.
PixelBuffer TextProbe::Draw(Screen& screen, Texts texts) {
  drawTexts_ = texts == Texts::Drawn;
  seen_.clear();
  clips_.clear();
  surfaces_.clear();
  screen_ = {0, 0, screen.Size().x, screen.Size().y};
  screen.Draw(*this);
  drawTexts_ = true;
  for (std::size_t i = 0; i < seen_.size(); ++i) {
    const Rect shows = seen_[i].ink.Intersect(seen_[i].clip);
    for (std::size_t j = i + 1; j < seen_.size() && !seen_[i].covered; ++j)
      seen_[i].covered = !seen_[j].ink.Intersect(shows).Empty();
    // textsBefore is the number of texts noted before the surface: with 2, it can cover texts 0
    // and 1, but not text 2, which is drawn on top of it.
    for (const Surface& surface : surfaces_)
      if (surface.textsBefore > i && !surface.rect.Intersect(shows).Empty()) seen_[i].covered = true;
  }
  return inner_.ReadPixels();
}

void TextProbe::BeginFrame(Color clear) { inner_.BeginFrame(clear); }

void TextProbe::Cover(const Rect& rect) {
  // A surface drawn before the first text can hide none, so it is not kept.
  if (!seen_.empty()) surfaces_.push_back({seen_.size(), clips_.empty() ? rect : clips_.back().Intersect(rect)});
}

void TextProbe::FillRect(const Rect& rect, Color color, float cornerRadius) {
  if (color.a >= 0.5f) Cover(rect);
  inner_.FillRect(rect, color, cornerRadius);
}

void TextProbe::DrawBlurred(const Rect& rect, float radius, Color additive, Color multiply) {
  if (radius > 0) Cover(rect);
  inner_.DrawBlurred(rect, radius, additive, multiply);
}

void TextProbe::PushClip(const Rect& rect) {
  // Each entry is already cut to the ones below it, so the last alone is the clip in force; the
  // inner renderer gets the uncut rectangle.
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
