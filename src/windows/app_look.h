// The look the phone's apps share: a light page, white rounded cards of rows, small grey
// captions above them.
#pragma once

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/vertical_stack.h"

namespace pl::apps {

inline constexpr Color kPageBackground = Color::Rgb(242, 242, 247);
inline constexpr Color kCard = Color::White();
inline constexpr Color kDivider = Color::Rgb(226, 228, 232);
inline constexpr Color kCaption = Color::Rgb(96, 102, 110);  // 5:1 on the page
inline constexpr Color kDanger = Color::Rgb(220, 53, 48);
inline constexpr Color kDangerText = Color::Rgb(176, 32, 32);  // 6:1 on the page, for running text
inline constexpr Color kPositive = Color::Rgb(28, 125, 58);  // 5:1 on a card
inline constexpr Color kMuted = Color::Rgb(170, 176, 184);  // lines and marks, never text
// A control that cannot be used: grey, its word still readable (4.5:1).
inline constexpr Color kUnusable = Color::Rgb(232, 235, 239);
inline constexpr Color kUnusableText = Color::Rgb(100, 106, 114);
inline constexpr float kSideMargin = 16;
inline constexpr float kRowHeight = 58;
inline constexpr float kCardRadius = 14;

// A white card appended to `parent`: rows go inside it, one under the other.
VerticalStack& AddCard(View& parent);
// A small grey caption above a card.
Label& AddCaption(View& parent, std::string text = {});
// A thin line between two rows of a card, indented by `indent`.
void AddDivider(View& card, float indent = kSideMargin);
// Places a caption and its value side by side across `left`..`right` of a row of `height`:
// the value at the right as wide as its text (never more than `valueShare` of the room),
// the caption in what is left. Neither reaches into the other; each ends in "…" where its
// text is longer.
void PlaceSideBySide(Label& caption, Label& value, float left, float right, float height,
                     float valueShare = 0.5f);
// A modal card's wide round button, in `color` with its word in `text`.
void DressCardButton(Button& button, Color color, Color text);
// Blank room of `height` in a column.
void AddGap(View& parent, float height);

}  // namespace pl::apps
