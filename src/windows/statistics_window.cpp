// StatisticsWindow: the figures card, the contact rows and the two formats.
#include "windows/statistics_window.h"

#include "content/interface_texts.h"
#include "content/libraries.h"
#include "content/language.h"
#include "phone/phone_theme.h"
#include "progress/game_state.h"
#include "windows/app_look.h"

namespace pl {
namespace {

// Lays out a card of figures and a card of contacts, and writes the current progress into them
// each time Fill runs. The constructor builds the figure rows once and leaves their values empty;
// the contact rows are made by Fill from RelationshipTemplate and removed by Clear. A contact's
// score is turned into a word by RelationshipKey and into a color by WordColor, which have to
// agree on the sign. FormatTime and RelationshipKey are static and depend on their arguments
// alone.
constexpr float kAvatar = 40;

// "{0} %": the whole number, a space, the percent sign.
std::string PercentText(int percent) { return std::to_string(percent) + " %"; }

// Only the sign counts: 1 and 60 get the same color, as do -1 and -60, and 0 gets the neutral one.
Color WordColor(int score) {
  if (score > 0) return apps::kPositive;
  if (score < 0) return apps::kDanger;
  return theme::kSecondaryText;
}

// A figure's row: its caption at the left, the value at the right.
struct Figure : View {
  explicit Figure(Screen& screen) : View(screen) {}
  // These initializers run after the View base is built, which Add needs. The row keeps references
  // to its two children for AddFigure and the layout.
  Label& caption = Add<Label>("", theme::kBubbleStyle.size);
  Label& value = Add<Label>("", theme::kBubbleStyle.size);

 protected:
  void LayoutChildren() override {
    View::LayoutChildren();
    apps::PlaceSideBySide(caption, value, apps::kSideMargin, Width() - apps::kSideMargin, Height());
  }
};

// A figure: its caption at the left, the value at the right. Returns the value's label.
Label& AddFigure(VerticalStack& card, const PhoneLook& look, const std::string& key) {
  // The caption is complete here, tied to its key, while the value stays empty until Fill sets it
  // through the returned label.
  auto& row = card.Add<Figure>();
  row.SetHeight(apps::kRowHeight);
  Label& caption = row.caption;
  caption.SetColor(theme::kBubbleText);
  caption.SetVerticalAlign(VerticalAlign::Middle);
  caption.SetWrap(false);
  look.Localize(caption, key);
  Label& value = row.value;
  value.SetColor(theme::kSecondaryText);
  value.SetBold(true);
  value.SetAlign(TextAlign::Right);
  value.SetVerticalAlign(VerticalAlign::Middle);
  value.SetWrap(false);
  return value;
}

}  // namespace

Relationship::Relationship(Screen& screen) : View(screen) {
  SetHeight(apps::kRowHeight + 4);
  Avatar = &Add<Image>();
  Avatar->SetFit(ImageFit::Cover);
  Avatar->SetCircle(true);
  Avatar->SetColor(Color::Rgb(214, 218, 224));
  RelationshipWithName = &Add<Label>("", theme::kBubbleStyle.size);
  RelationshipWithName->SetColor(theme::kBubbleText);
  RelationshipWithName->SetVerticalAlign(VerticalAlign::Middle);
  RelationshipWithName->SetWrap(false);
  // Within this class the name means the label and hides the free function PercentText.
  // StatisticsWindow has no such member, so Fill still reaches the function.
  PercentText = &Add<Label>("", theme::kPreviewStyle.size);
  PercentText->SetBold(true);
  PercentText->SetAlign(TextAlign::Right);
  PercentText->SetVerticalAlign(VerticalAlign::Middle);
  PercentText->SetWrap(false);
}

void Relationship::LayoutChildren() {
  View::LayoutChildren();
  const float m = apps::kSideMargin;
  Avatar->SetRect({m, (Height() - kAvatar) / 2, kAvatar, kAvatar});
  // The name starts at m + 40 + 12. Fill gives the dividers the same inset so that they begin
  // under the names; change the two together.
  apps::PlaceSideBySide(*RelationshipWithName, *PercentText, m + kAvatar + 12, Width() - m, Height());
}

StatisticsWindow::StatisticsWindow(Screen& screen, const PhoneLook& look, const GameServices& services)
    : AppWindow(screen, look, "statistics.title"), services_(services) {
  Body().SetPadding(Insets{apps::kSideMargin, 4, apps::kSideMargin, 24});
  apps::AddGap(Body(), 12);
  VerticalStack& figures = apps::AddCard(Body());
  Playtime = &AddFigure(figures, look, "statistics.playtime");
  apps::AddDivider(figures);
  PhotosPercent = &AddFigure(figures, look, "statistics.photos");
  apps::AddDivider(figures);
  VideosPercent = &AddFigure(figures, look, "statistics.videos");
  apps::AddDivider(figures);
  LiveStreamsPercent = &AddFigure(figures, look, "statistics.lives");
  apps::AddDivider(figures);
  SmartToyScenesPercent = &AddFigure(figures, look, "statistics.scenes");

  look.Localize(apps::AddCaption(Body()), "statistics.relationships");
  RelationshipsRoot = &apps::AddCard(Body());
  // A recipe for a row: Clone uses it in Fill to make one in the card for each contact.
  RelationshipTemplate = [](View& parent) -> Relationship& { return parent.Add<Relationship>(); };
}

// Takes off days, then hours, then minutes, each from the remainder of the step before. 90061
// seconds leave 3661 after one day and 61 after one hour, which gives "1d 1h 1m"; 86460 has no
// full hour and gives "1d 1m". A total under 60, or a negative one, gives an empty text.
std::string StatisticsWindow::FormatTime(int totalSeconds, const TimeUnits& units) {
  std::string text;
  // Each part ends with a space to separate it from the next; the loop at the end removes the last
  // one.
  const auto part = [&text](const std::string& format, int value) {
    text += FormatWithValue(format, std::to_string(value)) + " ";
  };
  if (totalSeconds >= 86400) part(units.days, totalSeconds / 86400);
  const int r = totalSeconds % 86400;
  if (r >= 3600) part(units.hours, r / 3600);
  const int m = r % 3600;
  if (m >= 60) part(units.minutes, m / 60);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string StatisticsWindow::FormatTime(int totalSeconds) { return FormatTime(totalSeconds, TimeUnits{}); }

// The tests run from the top down, so each one needs only its lower bound. The steps mirror each
// other around 0: 10 is positive and 11 very positive, 50 very positive and 51 extremely so, while
// -10 is negative, -11 very negative and -51 extremely negative.
std::string_view StatisticsWindow::RelationshipKey(int s) {
  if (s > 50) return "relationship.extremelyPositive";
  if (s > 10) return "relationship.veryPositive";
  if (s > 0) return "relationship.positive";
  if (s == 0) return "relationship.neutral";
  if (s >= -10) return "relationship.negative";
  if (s >= -50) return "relationship.veryNegative";
  return "relationship.extremelyNegative";
}

std::string StatisticsWindow::RelationshipWord(int s) {
  return InterfaceTexts().Get(RelationshipKey(s));
}

void StatisticsWindow::Fill() {
  // Fill adds rows without removing old ones, so Clear has to run between two fills or each
  // contact would appear twice.
  const GameState& state = services_.progress;
  Playtime->SetText(FormatTime(state.Playtime(), {look.Label("statistics.days"), look.Label("statistics.hours"),
                                                   look.Label("statistics.minutes")}));
  PhotosPercent->SetText(PercentText(state.GetPhotosPercent()));
  VideosPercent->SetText(PercentText(state.GetVideosPercent()));
  LiveStreamsPercent->SetText(PercentText(state.GetLiveStreamsPercent()));
  SmartToyScenesPercent->SetText(look.Label("statistics.soon"));

  for (const Actor* actor : services_.library.ActorsLibrary.Actors) {
    // `spawned` is still empty at the first contact, so lines fall between rows and not above the
    // first.
    if (!spawned.empty()) apps::AddDivider(*RelationshipsRoot, apps::kSideMargin + kAvatar + 12);
    Relationship& row = Clone(RelationshipTemplate, *RelationshipsRoot);
    const int score = state.GetRelationshipWith(*actor);
    // The round picture is preferred; a contact without one shows the ordinary avatar.
    row.Avatar->SetPicture(actor->AvatarRound.empty() ? actor->Avatar : actor->AvatarRound);
    look.ShowNames(*row.RelationshipWithName, NamesOf(*actor));
    row.PercentText->SetText(look.Label(RelationshipKey(score)));
    row.PercentText->SetColor(WordColor(score));
    spawned.push_back(&row);
  }
  // With no contacts the card would be an empty box, so it is hidden.
  RelationshipsRoot->SetShown(!spawned.empty());
}

void StatisticsWindow::Clear() {
  // The dividers between the rows go with them.
  for (const auto& child : RelationshipsRoot->Children()) child->HideAndDestroy();
  // The rows are being destroyed, so their pointers must go too. Fill also reads an empty list as
  // the sign that its first row needs no divider.
  spawned.clear();
}

}  // namespace pl
