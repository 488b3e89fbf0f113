// Dropdown: the selection and the list it opens.
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/screen.h"

namespace pl {

// The open list: a transparent backdrop over the whole screen, so a tap beside the list
// closes it, and one button per item.
class Dropdown::List : public View {
 public:
  List(Screen& screen, Dropdown& owner) : View(screen) {
    SetOnTop(true);
    SetBlocksTaps(true);
    SetFocusable(false);
    const Rect at = owner.ScreenRect();
    // The list is a child of the dropdown, so shifting it back by the dropdown's own screen
    // position puts its origin at the screen's corner. The rectangles below can then use screen
    // coordinates directly: with the dropdown at (100, 300) the list sits at (-100, -300), and a
    // child at x = 100 lands at screen x 100.
    SetRect({-at.x, -at.y, GetScreen().Size().x, GetScreen().Size().y});
    // A row is as high as the dropdown itself, but at least 40 plus the growth of its text.
    const float rowHeight = std::max(40.f + GetScreen().TextGrowth(owner.style_), at.h);
    const float height = rowHeight * static_cast<float>(owner.items_.size());
    float top = at.Bottom();
    // The list hangs below the dropdown unless it would pass the bottom of the screen; then it
    // ends at the dropdown's top edge. On a screen 800 high, a dropdown at y 600 and 60 high with
    // five rows of 60 would reach 660 + 300 = 960, so the list starts at 600 - 300 = 300. The top
    // never goes above 0.
    if (top + height > GetScreen().Size().y) top = std::max(0.f, at.y - height);
    // A shadow and an edge, so the list stands apart from a card of the same colour beneath.
    auto& shadow = Add<Panel>(Color{0, 0, 0, 0.18f});
    shadow.SetCornerRadius(6);
    shadow.SetRect({at.x - 2, top - 1, at.w + 4, height + 5});
    auto& edge = Add<Panel>(Color{0, 0, 0, 0.35f});
    edge.SetRect({at.x - 1, top - 1, at.w + 2, height + 2});
    for (std::size_t i = 0; i < owner.items_.size(); ++i) {
      Button& item = Add<Button>(owner.LabelOf(static_cast<int>(i)));
      item.SetRect({at.x, top + rowHeight * static_cast<float>(i), at.w, rowHeight});
      item.SetCornerRadius(0);
      item.SetColor(static_cast<int>(i) == owner.selected_ ? owner.listSelectedColor_
                                                            : owner.listColor_);
      item.SetTextColor(owner.textColor_);
      item.SetFontSize(owner.style_.size);
      item.SetTextAlign(TextAlign::Left);
      items_.push_back(&item);
      // Closing comes first, so handlers of OnSelected already find the dropdown closed. A tap on
      // the item that is already selected only closes the list, because SetSelected ignores it.
      connections_.push_back(item.OnClick.Connect([&owner, i] {
        owner.Close();
        owner.SetSelected(static_cast<int>(i));
      }));
    }
    owner_ = &owner;
  }
  // Null for an index outside the list.
  Button* Item(int index) const {
    return index >= 0 && index < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(index)] : nullptr;
  }

 protected:
  bool AcceptsTap() const override { return true; }
  void OnTap(Vec2 /*local*/) override { owner_->Close(); }

 private:
  Dropdown* owner_ = nullptr;
  std::vector<Button*> items_;
  std::vector<Connection> connections_;
};

Dropdown::Dropdown(Screen& screen, std::vector<std::string> items)
    : Panel(screen, Color::Rgb(40, 40, 48)) {
  SetCornerRadius(10);
  SetItems(std::move(items));
}

// An open list is closed first because its buttons carry indices into the old items. The selection
// is kept by position, not by name: index 2 stays 2 with three new items, while index 4 falls back
// to 0. OnSelected is not emitted, and the labels stay as they are, matched to the new items by
// position.
void Dropdown::SetItems(std::vector<std::string> items) {
  Close();
  items_ = std::move(items);
  if (items_.empty())
    selected_ = -1;
  else if (selected_ < 0 || selected_ >= static_cast<int>(items_.size()))
    selected_ = 0;
  Changed();
}

// The static empty string lets the method return a reference while nothing is selected.
const std::string& Dropdown::SelectedName() const {
  static const std::string none;
  return selected_ >= 0 ? items_[static_cast<std::size_t>(selected_)] : none;
}

void Dropdown::SetLabels(std::vector<std::string> labels) { SetField(labels_, std::move(labels)); }

const std::string& Dropdown::LabelOf(int index) const {
  static const std::string none;
  if (index < 0 || index >= static_cast<int>(items_.size())) return none;
  const auto i = static_cast<std::size_t>(index);
  // There may be fewer labels than items; the length test covers the rest, which show their names.
  return i < labels_.size() && !labels_[i].empty() ? labels_[i] : items_[i];
}

// Compares names, not labels, and the first of several equal names wins.
std::optional<int> Dropdown::IndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

// The selection can't be cleared here, since -1 is out of range; only SetItems with an empty list
// does that. The new index is stored before the signal goes out, so a handler that calls
// Selected() reads the new value.
void Dropdown::SetSelected(int index, Notify notify) {
  if (index < 0 || index >= static_cast<int>(items_.size()) || index == selected_) return;
  selected_ = index;
  Changed();
  if (notify == Notify::Yes) OnSelected.Emit(selected_);
}

void Dropdown::Open() {
  if (list_ || items_.empty() || !IsVisible()) return;
  // The list's constructor places everything from ScreenRect(), so pending layout changes have to
  // be applied before it runs.
  GetScreen().Layout();
  const bool keyboard = GetScreen().Focused() == this;
  list_ = &Add<List>(*this);
  // Opened from the keyboard: the focus goes to the selected item, and the arrows move on.
  if (keyboard) GetScreen().SetFocus(list_->Item(std::max(selected_, 0)));
}

void Dropdown::Close() {
  if (!list_) return;
  // Focus inside the list returns to the dropdown, and this has to happen while the list still
  // exists. Focus elsewhere is left alone.
  if (const View* focused = GetScreen().Focused(); focused && list_->IsAncestorOf(*focused))
    GetScreen().SetFocus(this);
  list_->Destroy();
  list_ = nullptr;
}

void Dropdown::OnTap(Vec2 /*local*/) {
  if (IsOpen())
    Close();
  else
    Open();
}

void Dropdown::SetTextColor(Color color) { SetField(textColor_, color); }

void Dropdown::SetFontSize(float size) { SetField(style_.size, size); }

// The list reads these colours when it is built, so one that is already open keeps its old ones
// until it is opened again.
void Dropdown::SetListColors(Color background, Color selected) {
  listColor_ = background;
  listSelectedColor_ = selected;
  Changed();
}

void Dropdown::Draw(const Painter& painter) const {
  Panel::Draw(painter);
  TextEngine& text = GetScreen().Text();
  const float pad = 14;
  const TextLayout arrow = text.Layout("\xE2\x96\xBE", style_);  // a small down triangle
  // The item's name keeps clear of the arrow, cut with "…" where it would reach it.
  const float nameWidth = std::max(0.f, Width() - 2 * pad - arrow.Width() - 8);
  // With a width of 300 and an arrow 16 wide, the name gets 300 - 28 - 16 - 8 = 248 and ends at
  // 262, 8 short of the arrow at 270. Without items, LabelOf(-1) gives an empty text.
  const TextLayout layout = text.Layout(LabelOf(selected_), style_, nameWidth, TextFit::Lines);
  painter.DrawText(layout, style_, {pad, 0, nameWidth, Height()}, TextAlign::Left, VerticalAlign::Middle,
                   textColor_);
  painter.DrawText(arrow, style_, {Width() - pad - arrow.Width(), 0, arrow.Width(), Height()}, TextAlign::Right,
                   VerticalAlign::Middle, textColor_);
}

}  // namespace pl
