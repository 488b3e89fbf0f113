// The shared parts of the apps' pages.
#include "windows/app_look.h"

#include <algorithm>

#include "phone/phone_theme.h"
#include "platform/ui/panel.h"

namespace pl::apps {
namespace {

// A line inside a row of its own, so that a stack can indent it.
class Divider : public View {
 public:
  Divider(Screen& screen, float indent) : View(screen) {
    SetHeight(1);
    auto& line = Add<Panel>(kDivider);
    line.FillParent({indent, 0, 0, 0});
  }
};

}  // namespace

VerticalStack& AddCard(View& parent) {
  auto& card = parent.Add<VerticalStack>();
  card.SetColor(kCard);
  card.SetCornerRadius(kCardRadius);
  // Keeps a row with a background of its own from showing square corners past the card's rounded
  // ones.
  card.SetClipsChildren(true);
  return card;
}

Label& AddCaption(View& parent, std::string text) {
  auto& room = parent.Add<View>();
  room.SetHeight(40);
  auto& caption = room.Add<Label>(std::move(text), theme::kSmallStyle.size);
  // The label stops 7 above the bottom of its 40-high box, and the bottom alignment sets the text
  // there, just above whatever the column holds next.
  caption.FillParent({kSideMargin, 0, kSideMargin, 7});
  caption.SetColor(kCaption);
  caption.SetWrap(false);
  caption.SetVerticalAlign(VerticalAlign::Bottom);
  return caption;
}

void AddDivider(View& card, float indent) { card.Add<Divider>(indent); }

void PlaceSideBySide(Label& caption, Label& value, float left, float right, float height, float valueShare) {
  constexpr float kGap = 12;
  const float room = std::max(0.f, right - left);
  // The value takes its width first and the caption gets the rest less the gap. With left 16,
  // right 376 and a share of 0.5 the room is 360: a value wanting 200 is cut to 180 and starts at
  // 196, and the caption runs from 16 to 184.
  const float valueWidth = std::min(value.PreferredWidth(), room * valueShare);
  value.SetRect({right - valueWidth, 0, valueWidth, height});
  caption.SetRect({left, 0, std::max(0.f, room - valueWidth - kGap), height});
}

void DressCardButton(Button& button, Color color, Color text) {
  button.SetHeight(52);
  button.SetCircle(true);
  button.SetColor(color);
  button.SetTextColor(text);
  button.SetFontSize(18);
  button.SetBold(true);
}

void AddGap(View& parent, float height) { parent.Add<View>().SetHeight(height); }

}  // namespace pl::apps
