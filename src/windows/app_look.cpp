// The shared parts of the apps' pages.
#include "windows/app_look.h"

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
  card.SetClipsChildren(true);
  return card;
}

Label& AddCaption(View& parent, std::string text) {
  auto& room = parent.Add<View>();
  room.SetHeight(40);
  auto& caption = room.Add<Label>(std::move(text), theme::kSmallStyle.size);
  caption.FillParent({kSideMargin, 0, kSideMargin, 7});
  caption.SetColor(kCaption);
  caption.SetWrap(false);
  caption.SetVerticalAlign(VerticalAlign::Bottom);
  return caption;
}

void AddDivider(View& card, float indent) { card.Add<Divider>(indent); }

void AddGap(View& parent, float height) { parent.Add<View>().SetHeight(height); }

}  // namespace pl::apps
