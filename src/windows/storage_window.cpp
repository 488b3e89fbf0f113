// StorageWindow: the slot rows, saving, loading and the confirmed reset.
#include "windows/storage_window.h"

#include <algorithm>

#include "conversation/chat.h"
#include "phone/phone_theme.h"
#include "platform/core/log.h"
#include "platform/ui/screen.h"
#include "progress/game_state.h"
#include "windows/app_look.h"
#include "windows/confirm_window.h"

namespace pl {
namespace {

// Shows the saved games as rows, slot 0 for the running game and slots 1 and up for the player's
// own saves, and passes their buttons on to the progress service. Each StorageSlot holds the views
// of all three states, filled, empty and unreadable, and shows one set at a time; ShowSlot picks
// it from the slot's summary. A row measures itself first: ButtonsBelow decides whether the
// buttons fit beside the texts, and PreferredHeight and LayoutChildren both follow that decision.
// A load goes through LoadFromSlot, which asks first if the current game is not kept in a manual
// slot, and then through Load.
constexpr float kIcon = 44;
// The height of a slot's row at the normal text size; apps::kRowHeight is a separate constant.
constexpr float kRowHeight = 76;
constexpr float kButtonWidth = 96;     // at least; a longer word widens the button
constexpr float kButtonMaxWidth = 132;  // at most; beyond it the word is set smaller
constexpr float kButtonHeight = 38;
constexpr TextStyle kButtonStyle{15, true};
// Shown in place of a date entry that is not in the stored form, whatever it holds.
constexpr const char* kUnknownDate = "??.??.???? ??:??";

// The glyph's label has to stay the tile's first child: the StorageWindow constructor reaches it
// with Child(0) to write the slot's number.
Panel& AddIcon(View& row, Color color, const std::string& glyph, Color glyphColor) {
  auto& icon = row.Add<Panel>(color);
  icon.SetCornerRadius(12);
  auto& text = icon.Add<Label>(glyph, 20);
  text.FillParent();
  text.SetBold(true);
  text.SetColor(glyphColor);
  text.SetAlign(TextAlign::Center);
  text.SetVerticalAlign(VerticalAlign::Middle);
  text.SetWrap(false);
  text.SetFixedSize(true);  // a mark on a tile, as its picture would be
  return icon;
}

Label& AddLine(View& row, float size, Color color, bool bold) {
  auto& line = row.Add<Label>("", size);
  line.SetColor(color);
  line.SetBold(bold);
  line.SetWrap(false);
  line.SetVerticalAlign(VerticalAlign::Middle);
  return line;
}

::pl::Button& AddSlotButton(View& row, const PhoneLook& look, const std::string& key, bool filled) {
  auto& button = row.Add<::pl::Button>();
  button.SetCircle(true);
  button.SetFontSize(kButtonStyle.size);
  button.SetMinFontSize(12);
  button.SetBold(kButtonStyle.bold);
  button.SetPadding(6);
  button.SetColor(filled ? theme::kAccent : theme::kPill);
  button.SetTextColor(filled ? Color::White() : theme::kPillText);
  button.SetUnusableColors(apps::kUnusable, apps::kUnusableText);
  look.Localize(button, key);
  return button;
}

}  // namespace

// All the views of the three states are made here, and the Set methods then only show and hide
// them, so a change of state creates nothing.
StorageSlot::StorageSlot(Screen& screen, const PhoneLook& look) : View(screen) {
  SetHeight(kRowHeight);
  FilledIcon = &AddIcon(*this, theme::kAccent, "\xE2\x9C\x93", Color::White());  // a check mark
  EmptyIcon = &AddIcon(*this, apps::kUnusable, "", theme::kSecondaryText);
  UnreadableIcon = &AddIcon(*this, apps::kDanger, "!", Color::White());
  Name = &AddLine(*this, theme::kBubbleStyle.size, theme::kBubbleText, true);
  Datetime = &AddLine(*this, theme::kSmallStyle.size + 1, theme::kSecondaryText, false);
  EmptyText = &AddLine(*this, theme::kSmallStyle.size + 1, apps::kCaption, false);
  look.Localize(*EmptyText, "storage.empty");
  UnreadableText = &AddLine(*this, theme::kSmallStyle.size + 1, apps::kDanger, false);
  look.Localize(*UnreadableText, "storage.unreadable");
  Save = &AddSlotButton(*this, look, "storage.save", false);
  Load = &AddSlotButton(*this, look, "storage.load", true);
  // Puts the row into one definite state; without it the icons and lines of all three would lie on
  // top of each other until the first ShowSlot.
  SetEmpty();
}

// Like SetEmpty and SetUnreadable, it sets all six state views and Load, so any state can follow
// any other. Save is left alone by all three.
void StorageSlot::SetContent(const std::string& datetime) {
  FilledIcon->Show();
  Datetime->Show();
  EmptyIcon->Hide();
  EmptyText->Hide();
  UnreadableIcon->Hide();
  UnreadableText->Hide();
  Datetime->SetText(datetime);
  Load->SetUsable(true);
}

void StorageSlot::SetEmpty() {
  FilledIcon->Hide();
  Datetime->Hide();
  EmptyIcon->Show();
  EmptyText->Show();
  UnreadableIcon->Hide();
  UnreadableText->Hide();
  Load->SetUsable(false);
}

void StorageSlot::SetUnreadable() {
  FilledIcon->Hide();
  Datetime->Hide();
  EmptyIcon->Hide();
  EmptyText->Hide();
  UnreadableIcon->Show();
  UnreadableText->Show();
  Load->SetUsable(false);
}

float StorageSlot::NeededWidth(const ::pl::Button& button) const {
  // A pill grown for a larger text has rounder ends: its word keeps clear of them.
  return button.PreferredWidth() + GetScreen().TextGrowth(kButtonStyle);
}

float StorageSlot::ButtonWidth(const ::pl::Button& button, float most) const {
  // Widths run from 96 up to `most`: a word needing 80 gets 96, one needing 110 gets 110, and one
  // needing 150 with a limit of 132 gets 132. std::clamp requires its low bound not to exceed the
  // high one, so the inner max lifts a `most` below 96 to 96.
  return std::clamp(NeededWidth(button), kButtonWidth, std::max(kButtonWidth, most));
}

float StorageSlot::TextsHeight() const {
  // The bottom edge of the texts: the second line starts at 40 and is 22 high, and both lines add
  // their growth. The numbers have to match the rectangles in LayoutChildren.
  return 40 + GetScreen().TextGrowth(Name->Style()) + 22 + GetScreen().TextGrowth(Datetime->Style());
}

float StorageSlot::ButtonHeight() const { return kButtonHeight + GetScreen().TextGrowth(kButtonStyle); }

bool StorageSlot::ButtonsBelow(float width) const {
  float buttons = 0;
  // Hidden buttons take no room, so slot 0, which has no Save, keeps its single line longer than
  // the others.
  for (const ::pl::Button* button : {Load, Save}) {
    if (!button->IsShown()) continue;
    if (NeededWidth(*button) > kButtonMaxWidth) return true;  // its word would be set smaller
    buttons += ButtonWidth(*button, kButtonMaxWidth) + 8;
  }
  // The width left for the texts beside the buttons, the same sum LayoutChildren reaches for
  // textW. In a row 360 wide with a margin of, say, 16 and two buttons of 96, `buttons` is 208 and
  // the room 360 - 32 - 44 - 12 - 4 - 208 = 60. One shown text wider than that sends the buttons
  // below.
  const float room = width - 2 * apps::kSideMargin - kIcon - 12 - 4 - buttons;
  for (const Label* text : {Name, Datetime, EmptyText, UnreadableText})
    if (text->IsShown() && text->PreferredWidth() > room) return true;
  return false;
}

float StorageSlot::PreferredHeight(float width) const {
  // Where a larger text leaves the name, the date or a button's word no room, the buttons go
  // on a line of their own under the texts.
  const float grown = TextsHeight() - 62;
  // TextsHeight is 62 at the normal text size, so `grown` is 0 there and the row keeps its 76.
  if (!ButtonsBelow(width)) return kRowHeight + grown;
  // The texts, a gap of 4, the buttons and 12 beneath them: 62 + 4 + 38 + 12 = 116 before any
  // growth.
  return TextsHeight() + 4 + ButtonHeight() + 12;
}

void StorageSlot::LayoutChildren() {
  View::LayoutChildren();
  const float m = apps::kSideMargin;
  const float nameGrowth = GetScreen().TextGrowth(Name->Style());
  const bool below = ButtonsBelow(Width());
  const float buttonHeight = ButtonHeight();
  const float buttonTop = below ? TextsHeight() + 4 : (Height() - buttonHeight) / 2;
  // With the buttons below, the icon is centered on the texts and not on the row. They run from 12
  // to 62, so the icon stands at (62 + 12 - 44) / 2 = 15 and shares their middle, 37.
  const float iconTop = below ? (TextsHeight() + 12 - kIcon) / 2 : (Height() - kIcon) / 2;
  for (Panel* panel : {FilledIcon, EmptyIcon, UnreadableIcon}) panel->SetRect({m, iconTop, kIcon, kIcon});
  const float textX = m + kIcon + 12;
  // On their own line the buttons may take half of it each.
  const float most = below ? (Width() - m - textX - 8) / 2 : kButtonMaxWidth;
  // The right edge still free; it moves left past each button, so Load stands outermost and Save
  // to its left.
  float right = Width() - m;
  for (::pl::Button* button : {Load, Save}) {
    if (!button->IsShown()) continue;
    const float width = ButtonWidth(*button, most);
    right -= width;
    button->SetRect({right, buttonTop, width, buttonHeight});
    right -= 8;
  }
  // After the loop `right` already lies 8 before the last button, and 4 more makes a gap of 12.
  // With the buttons below, the texts run to the margin.
  const float textW = std::max(0.f, (below ? Width() - m : right - 4) - textX);
  // The three second lines share one rectangle, as one of them shows at a time. It starts at 40,
  // where the name's 12 + 28 ends, moved down by the name's growth.
  Name->SetRect({textX, 12, textW, 28 + nameGrowth});
  for (Label* line : {Datetime, EmptyText, UnreadableText})
    line->SetRect({textX, 40 + nameGrowth, textW, 22 + GetScreen().TextGrowth(line->Style())});
}

StorageWindow::StorageWindow(Screen& screen, const PhoneLook& look, const GameServices& services, ConfirmWindow& confirm,
                             int manualSlots)
    : AppWindow(screen, look, "storage.title"), confirm_(confirm), services_(services) {
  Body().SetPadding(Insets{apps::kSideMargin, 4, apps::kSideMargin, 24});
  apps::AddGap(Body(), 12);
  VerticalStack& current = apps::AddCard(Body());
  CurrentSlot = &AddSlot(current, 0);
  look.Localize(*CurrentSlot->Name, "storage.current");
  // Slot 0 is written by play alone.
  CurrentSlot->Save->Hide();

  apps::AddGap(Body(), 20);
  VerticalStack& manual = apps::AddCard(Body());
  // Slot numbers start at 1 and the rows are pushed in order, so slot n is ManualSlots[n - 1].
  // ShowSlots and Load depend on this.
  for (int n = 1; n <= manualSlots; ++n) {
    if (n > 1) apps::AddDivider(manual, apps::kSideMargin + kIcon + 12);
    StorageSlot& row = AddSlot(manual, n);
    look.Localize(*row.Name, "storage.slot").SetArgument(std::to_string(n));
    // The cast relies on AddIcon having made a Label the tile's first child.
    static_cast<Label*>(&row.EmptyIcon->Child(0))->SetText(std::to_string(n));
    taps_.push_back(row.Save->OnClick.Connect([this, n] { SaveToSlot(n); }));
    ManualSlots.push_back(&row);
  }

  // The message has a padded row to itself; Fill and SaveToSlot show and hide this parent, so no
  // blank space remains without a problem.
  auto& problemRow = Body().Add<VerticalStack>();
  problemRow.SetPadding(Insets{apps::kSideMargin, 10, apps::kSideMargin, 0});
  SaveProblem = &problemRow.Add<Label>("", theme::kSmallStyle.size + 1);
  SaveProblem->SetColor(apps::kDangerText);
  SaveProblem->SetAutoHeight(true);
  saveProblemText_ = &look.Localize(*SaveProblem, "storage.saveFailed");
  problemRow.Hide();

  apps::AddGap(Body(), 28);
  ResetProgressButton = &Body().Add<::pl::Button>();
  ResetProgressButton->SetHeight(52);
  ResetProgressButton->SetColor(apps::kCard);
  ResetProgressButton->SetCornerRadius(apps::kCardRadius);
  ResetProgressButton->SetTextColor(apps::kDanger);
  ResetProgressButton->SetFontSize(18);
  ResetProgressButton->SetBold(true);
  look.Localize(*ResetProgressButton, "storage.reset");
  taps_.push_back(ResetProgressButton->OnClick.Connect([this] { ResetProgress(); }));
}

// Connects Load alone, as both kinds of slot have it; the constructor connects Save for the manual
// slots.
StorageSlot& StorageWindow::AddSlot(VerticalStack& card, int slot) {
  StorageSlot& row = card.Add<StorageSlot>(look);
  taps_.push_back(row.Load->OnClick.Connect([this, slot] { LoadFromSlot(slot); }));
  return row;
}

void StorageWindow::ShowSlot(StorageSlot& row, int slot) const {
  const SaveLoadService::SlotSummary summary = services_.progress.SummarizeSlot(slot);
  // An empty slot is ruled out before readability is asked. A record that can be read but has a
  // bad date still counts as content: it shows the placeholder and can be loaded.
  if (!summary.Filled()) row.SetEmpty();
  else if (!summary.textReadable) row.SetUnreadable();
  else row.SetContent(summary.dateReadable ? summary.dateTime : kUnknownDate);
}

void StorageWindow::ShowSlots() {
  ShowSlot(*CurrentSlot, 0);
  for (std::size_t i = 0; i < ManualSlots.size(); ++i) ShowSlot(*ManualSlots[i], static_cast<int>(i) + 1);
}

void StorageWindow::Fill() {
  // A failed save from an earlier visit should not still be reported when the window opens again.
  SaveProblem->Parent()->Hide();
  ShowSlots();
}

void StorageWindow::SaveToSlot(int slotNumber) {
  // An empty text means the save worked. Otherwise it is the reason, which becomes the argument of
  // the message. The rows are read again in either case, so they show what the slots now hold.
  const std::string problem = services_.progress.SaveState(slotNumber);
  saveProblemText_->SetArgument(problem);
  SaveProblem->Parent()->SetShown(!problem.empty());
  ShowSlots();
}

// Reads and parses the slot afresh on each call. Without a text there is no record, and
// LoadFromSlot and WouldLoseCurrentGame both treat a missing record as nothing to compare or ask
// about.
std::optional<GameStateData> StorageWindow::ManualRecord(int slot) const {
  const std::optional<std::string> text = services_.progress.SlotText(slot);
  if (!text) return std::nullopt;
  return std::move(ParseGameStateData(*text).data);
}

bool StorageWindow::WouldLoseCurrentGame() const {
  if (!services_.progress.currentState) return false;
  const GameStateData& current = *services_.progress.currentState;
  // A game in which nothing was said yet (a new one, or one just started over) loses nothing.
  const bool anythingSaid = std::any_of(current.Chats.begin(), current.Chats.end(),
                                        [](const auto& chat) { return !chat->Messages.empty(); });
  if (!anythingSaid) return false;
  // One manual slot with the same progress is enough to make the load harmless, and the slot about
  // to be loaded counts as well. Slot 0 is left out, as it follows the running game.
  for (int slot = 1; slot <= static_cast<int>(ManualSlots.size()); ++slot) {
    // A parsed copy, so setting its play time below does not touch the stored slot.
    std::optional<GameStateData> kept = ManualRecord(slot);
    if (!kept) continue;
    // The play time grows by itself while the window is open.
    kept->Playtime = current.Playtime;
    if (kept->SameProgress(current)) return false;
  }
  return true;
}

// Goes straight to Load for slot 0, for a manual slot without a record, and when nothing would be
// lost. The costly test stands last, because it may parse each manual slot.
void StorageWindow::LoadFromSlot(int slotNumber) {
  // A slot that cannot be read is refused without a question (Load shows it unreadable).
  if (slotNumber == 0 || !ManualRecord(slotNumber) || !WouldLoseCurrentGame()) {
    Load(slotNumber);
    return;
  }
  // The number is captured by value, as the answer comes after this method has returned.
  confirm_.Ask("load.title", "load.text", "load.confirm", [this, slotNumber] { Load(slotNumber); });
}

void StorageWindow::Load(int slotNumber) {
  // A slot that cannot be read is refused: loading it would start the story over.
  if (!services_.progress.ReloadProgress(slotNumber)) {
    // Redrawing comes first and the mark second: ShowSlots sets each row from its summary, which
    // could otherwise undo the mark on a slot that the summary takes for readable but the reload
    // refused.
    ShowSlots();
    if (slotNumber == 0) CurrentSlot->SetUnreadable();
    else if (slotNumber <= static_cast<int>(ManualSlots.size())) ManualSlots[slotNumber - 1]->SetUnreadable();
  }
}

void StorageWindow::ResetProgress() {
  confirm_.Ask("reset.title", "reset.text", "reset.confirm",
               [&progress = services_.progress] { progress.ResetProgress(); });
}

}  // namespace pl
