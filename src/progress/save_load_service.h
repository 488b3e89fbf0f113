// The save slots in the preferences store: "SAVE_SLOT_{n}" and "SAVE_DATETIME_{n}".
#pragma once

#include <string>

#include "progress/game_state_data.h"

namespace pl {

class PreferencesStore;
class System;
struct LocalDateTime;

class SaveLoadService {
 public:
  // The store and clock every slot operation uses; the app sets them before play.
  static void Configure(PreferencesStore* store, const System* system);
  static PreferencesStore& Store();

  static std::string Serialize(const GameStateData& gameStateData);
  // A text that is not a progress record is logged, kept under "SAVE_SLOT_{n}_UNREADABLE_..."
  // by Load, and read as a new record.
  static GameStateData Deserialize(const std::string& json);
  static void Save(int slot, const GameStateData& data);
  // Writes a slot's saved text and its save time to `store` and flushes; returns the time
  // as written. Save and `pocketline saves import` both write slots through this.
  static std::string WriteSlot(PreferencesStore& store, int slot, const std::string& text,
                               const LocalDateTime& now);
  static GameStateData Load(int slot);
  static std::string GetSlotDateTime(int slot);
  static bool Exist(int slot) { return !GetSlotDateTime(slot).empty(); }
  static bool Empty(int slot) { return GetSlotDateTime(slot).empty(); }

  // Part of the keys under which unreadable slot texts are kept.
  static constexpr const char* kUnreadableMarker = "_UNREADABLE_";

  static std::string SlotKey(int slot);
  static std::string DateTimeKey(int slot);
  // A save time as the date entries hold it: "dd.MM.yyyy HH:mm".
  static std::string DateTimeText(const LocalDateTime& time);
};

}  // namespace pl
