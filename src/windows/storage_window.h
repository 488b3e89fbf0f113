// StorageWindow: the player's copies of the progress: the automatic slot (slot 0, written
// during play) as the current game, and a fixed column of manual slots, each with the date
// of its last save. Saving copies the current progress into a manual slot; loading a slot
// and starting over restart the phone with that progress. Starting over asks first.
//
// A row reads only what it shows: the slot's date entry and whether its text starts and ends
// like a saved record; no record is parsed to show a row.
#pragma once

#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "windows/app_window.h"
#include "progress/game_services.h"

namespace pl {

class ConfirmWindow;

// One slot's row.
class StorageSlot : public View {
 public:
  StorageSlot(Screen& screen, const PhoneLook& look);

  // The filled look, showing `datetime`; Load usable.
  void SetContent(const std::string& datetime);
  // The empty look; Load unusable.
  void SetEmpty();
  // The slot holds a text that is no progress record: a warning instead of the date, Load
  // unusable. Saving over it stays possible.
  void SetUnreadable();

  Panel* FilledIcon;
  Panel* EmptyIcon;
  Panel* UnreadableIcon;
  Label* Name;
  Label* Datetime;
  Label* EmptyText;
  Label* UnreadableText;
  ::pl::Button* Save;
  ::pl::Button* Load;

  // The row grows with its two lines at the player's text size.
  float PreferredHeight(float width) const override;

 protected:
  void LayoutChildren() override;

 private:
  float NeededWidth(const ::pl::Button& button) const;
  float ButtonWidth(const ::pl::Button& button, float most) const;
  float TextsHeight() const;  // from the row's top to the date's line's bottom
  float ButtonHeight() const;
  bool ButtonsBelow(float width) const;
};

class StorageWindow : public AppWindow {
 public:
  // The manual slots the window shows (slots 1 to kManualSlots).
  static constexpr int kManualSlots = 3;

  StorageWindow(Screen& screen, const PhoneLook& look, const GameServices& services, ConfirmWindow& confirm,
                int manualSlots = kManualSlots);

  StorageSlot* CurrentSlot;
  std::vector<StorageSlot*> ManualSlots;
  ::pl::Button* ResetProgressButton;

  void SaveToSlot(int slotNumber);
  void LoadFromSlot(int slotNumber);
  // Asks first; a confirmed reset starts the story over.
  void ResetProgress();
  // Reads every row's slot again.
  void ShowSlots();

 protected:
  void Fill() override { ShowSlots(); }

 private:
  StorageSlot& AddSlot(VerticalStack& card, int slot);
  void ShowSlot(StorageSlot& row, int slot) const;

  ConfirmWindow& confirm_;
  std::vector<Connection> taps_;
  const GameServices services_;
};

}  // namespace pl
