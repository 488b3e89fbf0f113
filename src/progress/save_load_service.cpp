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

std::string ListName(int slot, const RecordList& list) {
  std::string name = SaveLoadService::RecordKey(slot);
  name += '/';
  name += list.name;
  return name;
}

// The record of a slot written by WriteRecord: its head text read, its lists filled from
// the store. None when the slot holds no record; an unreadable head gives its error.
std::optional<GameStateParseResult> ReadRecord(const PreferencesStore& store, int slot) {
  const std::optional<std::string> head = store.GetString(SaveLoadService::RecordKey(slot));
  if (!head) return std::nullopt;
  GameStateParseResult result = ParseGameStateData(*head);
  if (!result.data) return result;
  for (const RecordList& list : kRecordLists) {
    std::optional<StringList>& field = (*result.data).*list.field;
    if (!field) continue;
    for (PreferencesStore::ListItem& item : store.GetList(ListName(slot, list)))
      field->Add(std::move(item));
  }
  return result;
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

std::string SaveLoadService::RecordKey(int slot) { return "SAVE_RECORD_" + std::to_string(slot); }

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
  if (slot == 0) WriteRecord(Store(), slot, data, Clock().Now());
  else WriteSlot(Store(), slot, Serialize(data), Clock().Now());
}

std::string SaveLoadService::WriteSlot(PreferencesStore& store, int slot, const std::string& text,
                                       const LocalDateTime& now) {
  std::string date = DateTimeText(now);
  store.SetString(SlotKey(slot), text);
  store.Remove(RecordKey(slot));
  for (const RecordList& list : kRecordLists) store.RemoveList(ListName(slot, list));
  store.SetString(DateTimeKey(slot), date);
  store.Flush();
  return date;
}

std::string SaveLoadService::WriteRecord(PreferencesStore& store, int slot,
                                         const GameStateData& data, const LocalDateTime& now) {
  std::string date = DateTimeText(now);
  store.SetString(RecordKey(slot), SerializeGameStateHead(data));
  for (const RecordList& list : kRecordLists) {
    const std::optional<StringList>& field = data.*list.field;
    if (field) store.SetList(ListName(slot, list), field->Items(), field->Lineage());
    else store.RemoveList(ListName(slot, list));
  }
  store.Remove(SlotKey(slot));
  store.SetString(DateTimeKey(slot), date);
  store.Flush();
  return date;
}

std::optional<std::string> SaveLoadService::SlotText(const PreferencesStore& store, int slot) {
  if (std::optional<GameStateParseResult> record = ReadRecord(store, slot)) {
    if (record->data) return SerializeGameStateData(*record->data);
    return store.GetString(RecordKey(slot));  // as it stands, for whoever looks into it
  }
  return store.GetString(SlotKey(slot));
}

GameStateData SaveLoadService::Load(int slot) {
  PreferencesStore& store = Store();
  std::optional<GameStateParseResult> record = ReadRecord(store, slot);
  if (record && record->data) return std::move(*record->data);
  const std::string key = record ? RecordKey(slot) : SlotKey(slot);
  std::string value, problem, what = "text";
  if (const std::optional<std::string> text = store.GetString(key)) {
    if (text->empty()) return GameStateData();
    GameStateParseResult result = record ? std::move(*record) : ParseGameStateData(*text);
    if (result.data) return std::move(*result.data);
    value = *text;
    problem = "cannot be read as a progress record (" + result.error + ")";
  } else if (const std::optional<int> number = store.GetInt(key)) {
    value = std::to_string(*number);
    problem = "holds an integer, not a saved text";
    what = "value";
  } else if (const std::optional<PreferencesStore::Foreign> foreign = store.GetForeign(key)) {
    value = foreign->bytes;
    problem = "holds " + foreign->kind + ", not a saved text";
    what = "value";
  } else {
    return GameStateData();
  }

  // Play goes on with a new record, which the next save writes over this slot: the value
  // that could not be read is copied aside first, so the player's old progress survives.
  const std::string keptAs = KeepAsideKey(store, slot, value);
  store.SetString(keptAs, value);
  store.Flush();
  Log::Error("save slot " + std::to_string(slot) + " " + problem + "; its " + what +
             " is kept as " + keptAs + " and play goes on with a new record");
  return GameStateData();
}

std::string SaveLoadService::GetSlotDateTime(int slot) {
  return Store().GetString(DateTimeKey(slot)).value_or("");
}

}  // namespace pl
