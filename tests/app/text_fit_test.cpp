// Every text of every screen fits in every language: no word broken across lines, no text
// running outside the room its view gives it or into a neighbouring text or button. The
// screens are the tour's (tests/support/phone_tour.h), on a played demo game.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "support/phone_tour.h"

namespace pl::testing {
namespace {

constexpr float kSlack = 1;  // layout units a glyph box may pass its room by (rounding)

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.Right() <= outer.Right() + kSlack &&
         inner.Bottom() <= outer.Bottom() + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
  const Rect both = a.Intersect(b);
  return both.w > kSlack && both.h > kSlack;
}

bool Shows(const SeenText& text) { return text.color.a > 0.01f && !text.clip.Intersect(text.ink).Empty(); }

// Texts of one view, or of views side by side in one parent, share a row or a card: there
// they must not meet.
bool Neighbours(const View* a, const View* b) { return a == b || (a->Parent() && a->Parent() == b->Parent()); }

void ExpectTextsFit(const std::vector<SeenText>& seen, const std::string& where) {
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const SeenText& text = seen[i];
    if (!Shows(text)) continue;
    if (text.layout.brokenWord) ADD_FAILURE() << where << ": \"" << text.text << "\" breaks a word across lines";
    if (!Inside(text.ink, text.room))
      ADD_FAILURE() << where << ": \"" << text.text << "\" runs outside its box (" << text.ink.w << " x "
                    << text.ink.h << " in " << text.room.w << " x " << text.room.h << ")";
    // Rooms, not only the lines as drawn: a text whose room reaches into a neighbour's runs
    // under it as soon as a translation or a name is long enough.
    for (std::size_t j = i + 1; j < seen.size(); ++j)
      if (Shows(seen[j]) && Neighbours(text.view, seen[j].view) && Overlap(text.room, seen[j].room))
        ADD_FAILURE() << where << ": \"" << text.text << "\" and \"" << seen[j].text << "\" share room";
    if (!text.view->Parent()) continue;
    // The buttons drawn over it; one beneath it is its background (a row that takes the tap).
    const auto siblings = text.view->Parent()->Children();
    for (std::size_t k = text.view->SiblingIndex() + 1; k < siblings.size(); ++k) {
      const auto* button = dynamic_cast<const Button*>(siblings[k].get());
      if (button && button->IsVisible() && Overlap(text.ink, button->ScreenRect()))
        ADD_FAILURE() << where << ": \"" << text.text << "\" runs under the button \"" << button->Text() << "\"";
    }
  }
}

class TextFit : public TourTest {};

TEST_P(TextFit, EveryTextOfEveryScreenFitsItsBoxWithoutABrokenWord) {
  VisitEveryStop([](Visit& visit, const std::string& where) {
    visit.probe.Draw(visit.scene.GetScreen());
    ExpectTextsFit(visit.probe.Seen(), where);
  });
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextFit, TourParameters(), TourParameterName);

}  // namespace
}  // namespace pl::testing
