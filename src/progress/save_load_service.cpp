// The save slots: each slot is the record's saved text and the local time of its last save.
#include "progress/save_load_service.h"

#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/preferences_store.h"
#include "platform/core/system.h"

namespace pl {
namespace {

PreferencesStore* configuredStore = nullptr;
const System* configuredSystem = nullptr;

const System& Clock() {
  static const System localClock;
  return configuredSystem ? *configuredSystem : localClock;
}

// A key under which an unreadable slot text can be kept without replacing anything: the
// slot and the time it was found, with a counter when that key is taken. A text that is
// already kept under one of these keys is not kept twice.
std::string KeepAsideKey(PreferencesStore& store, int slot, const std::string& text) {
  const LocalDateTime t = Clock().Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute);
  const std::string base = SaveLoadService::SlotKey(slot) + SaveLoadService::kUnreadableMarker + stamp;
  std::string key = base;
  for (int n = 2;; ++n) {
    const auto existing = store.GetString(key);
    if (!existing || *existing == text) return key;
    key = base + "_" + std::to_string(n);
  }
}

}  // namespace

void SaveLoadService::Configure(PreferencesStore* store, const System* system) {
  configuredStore = store;
  configuredSystem = system;
}

PreferencesStore& SaveLoadService::Store() {
  static MemoryPreferencesStore memoryStore;
  return configuredStore ? *configuredStore : memoryStore;
}

std::string SaveLoadService::SlotKey(int slot) { return "SAVE_SLOT_" + std::to_string(slot); }

std::string SaveLoadService::DateTimeKey(int slot) {
  return "SAVE_DATETIME_" + std::to_string(slot);
}

std::string SaveLoadService::DateTimeText(const LocalDateTime& t) {
  char text[48];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", t.day, t.month, t.year, t.hour,
                t.minute);
  return text;
}

std::string SaveLoadService::Serialize(const GameStateData& gameStateData) {
  return SerializeGameStateData(gameStateData);
}

GameStateData SaveLoadService::Deserialize(const std::string& json) {
  GameStateParseResult result = ParseGameStateData(json);
  if (result.data) return std::move(*result.data);
  Log::Error("the saved text is not a progress record (" + result.error +
             "); a new record is used instead");
  return GameStateData();
}

void SaveLoadService::Save(int slot, const GameStateData& data) {
  WriteSlot(Store(), slot, Serialize(data), Clock().Now());
}

std::string SaveLoadService::WriteSlot(PreferencesStore& store, int slot, const std::string& text,
                                       const LocalDateTime& now) {
  std::string date = DateTimeText(now);
  store.SetString(SlotKey(slot), text);
  store.SetString(DateTimeKey(slot), date);
  store.Flush();
  return date;
}

GameStateData SaveLoadService::Load(int slot) {
  PreferencesStore& store = Store();
  const std::string text = store.GetString(SlotKey(slot)).value_or("");
  if (text.empty()) return GameStateData();
  GameStateParseResult result = ParseGameStateData(text);
  if (result.data) return std::move(*result.data);

  // Play goes on with a new record, which the next save writes over this slot: the text
  // that could not be read is copied aside first, so the player's old progress survives.
  const std::string keptAs = KeepAsideKey(store, slot, text);
  store.SetString(keptAs, text);
  store.Flush();
  Log::Error("save slot " + std::to_string(slot) + " cannot be read as a progress record (" +
             result.error + "); its text is kept as " + keptAs +
             " and play goes on with a new record");
  return GameStateData();
}

std::string SaveLoadService::GetSlotDateTime(int slot) {
  return Store().GetString(DateTimeKey(slot)).value_or("");
}

}  // namespace pl
