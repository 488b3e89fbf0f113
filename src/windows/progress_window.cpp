// ProgressWindow: the rows and their templates.
#include "windows/progress_window.h"

#include <algorithm>

#include "content/libraries.h"
#include "phone/phone_theme.h"
#include "windows/app_look.h"

namespace pl {
namespace {

// Lists the chapters in two groups, reached ones above a separator and locked ones below, built
// anew each time the page shows. Two templates make the rows from the same ProgressItem; the
// locked one sets its look and its words itself, and Fill adds just the number. The separator is
// made once and outlives the rows, so only the rows go into spawned for Clear to destroy.
// ProgressItem takes its layout and its height from the same width helpers, which keeps the two in
// step.
constexpr float kIcon = 60;
constexpr Color kLockBackground = Color::Rgb(228, 231, 236);

// The line between reached and locked chapters, with room around it.
class Separator : public View {
 public:
  explicit Separator(Screen& screen) : View(screen) {
    SetHeight(28);
    auto& line = Add<Panel>(apps::kDivider);
    line.FillParent({apps::kSideMargin, 13, apps::kSideMargin, 13});
  }
};

// A padlock drawn from rounded shapes: a hollow shackle over a solid body.
class LockGlyph : public View {
 public:
  explicit LockGlyph(Screen& screen) : View(screen) {
    shackle_ = &Add<Panel>(apps::kMuted);
    shackle_->SetCornerRadius(9);
    // Takes the colour that a locked row gives its icon, so the shackle looks hollow; the two must
    // stay the same.
    hole_ = &Add<Panel>(kLockBackground);
    hole_->SetCornerRadius(5);
    body_ = &Add<Panel>(apps::kMuted);
    body_->SetCornerRadius(5);
  }

 protected:
  void LayoutChildren() override {
    const Vec2 c = Rect{0, 0, Width(), Height()}.Center();
    // The offsets are from the centre. The hole is 4 narrower on each side than the shackle and
    // both end 5 below the centre, where the body, from 3 above to 16 below, hides their lower
    // ends.
    shackle_->SetRect({c.x - 9, c.y - 15, 18, 20});
    hole_->SetRect({c.x - 5, c.y - 11, 10, 16});
    body_->SetRect({c.x - 13, c.y - 3, 26, 19});
  }

 private:
  Panel* shackle_;
  Panel* hole_;
  Panel* body_;
};

}  // namespace

ProgressItem::ProgressItem(Screen& screen) : View(screen) {
  SetHeight(84);
  auto& card = Add<Panel>(apps::kCard);
  card.FillParent({0, 4, 0, 4});
  card.SetCornerRadius(apps::kCardRadius);
  Icon = &card.Add<::pl::Image>();
  Icon->SetFit(ImageFit::Cover);
  Icon->SetCornerRadius(12);
  Number = &card.Add<Label>("", 30);
  Number->SetBold(true);
  Number->SetColor(theme::kAccent);
  Number->SetAlign(TextAlign::Center);
  Number->SetVerticalAlign(VerticalAlign::Middle);
  Number->SetWrap(false);
  Name = &card.Add<Label>("", theme::kNameStyle.size);
  Name->SetBold(true);
  Name->SetColor(theme::kBubbleText);
  Name->SetVerticalAlign(VerticalAlign::Middle);
}

// The number's column widens, and the card grows, where a larger text needs it.
float ProgressItem::NumberWidth() const { return std::max(48.f, Number->PreferredWidth()); }

// The 36 is 10 before the icon, 6 on either side of the number and 14 after the name, matching
// LayoutChildren. A row 400 wide with a 48-wide number leaves the name 256.
float ProgressItem::NameWidth(float width) const { return std::max(0.f, width - kIcon - 36 - NumberWidth()); }

float ProgressItem::PreferredHeight(float width) const {
  // A name measuring 70 high gives a row of 94; up to 60 the row stays at 84.
  return std::max(84.f, Name->Measure(NameWidth(width)).y + 24);
}

void ProgressItem::LayoutChildren() {
  View::LayoutChildren();
  const float h = Height() - 8;
  const float number = NumberWidth();
  Icon->SetRect({10, (h - kIcon) / 2, kIcon, kIcon});
  Number->SetRect({kIcon + 16, 0, number, h});
  Name->SetRect({kIcon + 22 + number, 0, NameWidth(Width()), h});
}

ProgressWindow::ProgressWindow(Screen& screen, const PhoneLook& look, const GameServices& services)
    : AppWindow(screen, look, "chapters.title"), services_(services) {
  ChaptersRoot = &Body();
  ChaptersRoot->SetPadding(Insets{apps::kSideMargin, 12, apps::kSideMargin, 24});
  SecondSeparator = &ChaptersRoot->Add<Separator>();

  ReachedChapter = [](View& parent) -> ProgressItem& { return parent.Add<ProgressItem>(); };
  // A locked chapter keeps its secret: a lock in place of the icon and "Locked" in place of
  // the name, greyed.
  LockedChapter = [this](View& parent) -> ProgressItem& {
    auto& row = parent.Add<ProgressItem>();
    row.Icon->SetColor(kLockBackground);
    row.Icon->Add<LockGlyph>().FillParent();
    row.Number->SetColor(apps::kMuted);
    row.Name->SetColor(apps::kMuted);
    row.Name->SetBold(false);
    this->look.Localize(*row.Name, "chapters.locked");
    return row;
  };
}

void ProgressWindow::Fill() {
  const std::vector<const Chapter*> reached = services_.library.ChaptersLibrary.GetOpenedChapters();
  for (const Chapter* chapter : reached) {
    ProgressItem& row = Clone(ReachedChapter, *ChaptersRoot);
    row.Icon->SetPicture(chapter->Icon);
    row.Number->SetText(chapter->Number);
    look.ShowNames(*row.Name, NamesOf(*chapter));
    spawned.push_back(&row);
  }
  // Sent behind the reached rows just added; the locked rows are then appended after it.
  SecondSeparator->MoveToEnd();
  for (const Chapter* chapter : services_.library.ChaptersLibrary.Chapters) {
    if (std::find(reached.begin(), reached.end(), chapter) != reached.end()) continue;
    ProgressItem& row = Clone(LockedChapter, *ChaptersRoot);
    row.Number->SetText(chapter->Number);
    spawned.push_back(&row);
  }
}

void ProgressWindow::Clear() {
  HideAndDestroyAll(spawned);
}

}  // namespace pl
