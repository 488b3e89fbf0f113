// StorageWindow: the player's copies of the progress: the automatic slot (slot 0, written
// during play) as the current game, and a fixed column of manual slots, each with the date
// of its last save. Saving copies the current progress into a manual slot, and says so in
// the window when it did not reach storage; loading a slot and starting over restart the
// phone with that progress. Starting over asks first, and so does loading over a current
// game that no manual slot holds.
//
// A row reads only what it shows: the slot's date entry and whether its text starts and ends
// like a saved record; no record is parsed to show a row.
#pragma once

#include <optional>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "progress/game_state_data.h"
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
  Label* SaveProblem;  // under the manual slots while the last save did not reach storage

  void SaveToSlot(int slotNumber);
  // Asks first when the current game would be lost: something was said in it and no manual
  // slot holds it. Play time alone does not count as progress.
  void LoadFromSlot(int slotNumber);
  // Asks first; a confirmed reset starts the story over.
  void ResetProgress();
  // Reads every row's slot again.
  void ShowSlots();

 protected:
  void Fill() override;

 private:
  void Load(int slotNumber);
  bool WouldLoseCurrentGame() const;
  // A manual slot's record; none when it is empty or cannot be read.
  std::optional<GameStateData> ManualRecord(int slot) const;
  StorageSlot& AddSlot(VerticalStack& card, int slot);
  void ShowSlot(StorageSlot& row, int slot) const;

  ConfirmWindow& confirm_;
  LocalizedUI* saveProblemText_;
  std::vector<Connection> taps_;
  const GameServices services_;
};

}  // namespace pl
