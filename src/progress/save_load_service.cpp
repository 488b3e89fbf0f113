// The save slots: each slot is the record's saved text and the local time of its last save.
#include "progress/save_load_service.h"

#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/preferences_store.h"
#include "platform/core/system.h"
#include "progress/unbound_call.h"

namespace pl {
namespace {


// A key under which an unreadable slot text can be kept without replacing anything: the
// slot and the time it was found, with a counter when that key is taken. A text that is
// already kept under one of these keys is not kept twice.
std::string KeepAsideKey(PreferencesStore& store, int slot, const std::string& text,
                         const LocalDateTime& t) {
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
// the store. None when the slot holds no record; an unreadable head or a damaged list gives
// its error.
std::optional<GameStateParseResult> ReadRecord(const PreferencesStore& store, int slot) {
  const std::optional<std::string> head = store.GetString(SaveLoadService::RecordKey(slot));
  if (!head) return std::nullopt;
  GameStateParseResult result = ParseGameStateData(*head);
  if (!result.data) return result;
  for (const RecordList& list : kRecordLists) {
    std::optional<StringList>& field = (*result.data).*list.field;
    if (!field) continue;
    PreferencesStore::ListRead read = store.ReadList(ListName(slot, list));
    if (!read.damage.empty()) return GameStateParseResult{std::nullopt, std::move(read.damage)};
    std::vector<PreferencesStore::ListItem>& items = read.items;
    if (field->Size() == 0) {  // as the record form writes its head: the list as read, indexed once
      *field = StringList(std::move(items));
      continue;
    }
    field->Reserve(field->Size() + items.size());
    for (PreferencesStore::ListItem& item : items) field->Add(std::move(item));
  }
  return result;
}

}  // namespace

SaveSlots::SaveSlots(PreferencesStore& store, const System& system) : store_(&store), system_(&system) {}

PreferencesStore* SaveSlots::Store(std::string_view call) const {
  if (!store_) LogUnboundCall(call);
  return store_;
}

SaveLoadService::Binding::Binding(SaveSlots& slots) : slots_(slots) {}

SaveSlots& SaveLoadService::Bound() {
  static SaveSlots unbound;
  Binding* bound = Binding::Existing();
  return bound ? bound->slots_ : unbound;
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

std::string SaveSlots::Save(int slot, const GameStateData& data) {
  PreferencesStore* store = Store("SaveLoadService::Save");
  if (!store) return "no save slots are set up";
  if (slot == 0) SaveLoadService::WriteRecord(*store, slot, data, system_->Now());
  else SaveLoadService::WriteSlot(*store, slot, SaveLoadService::Serialize(data), system_->Now());
  return store->LastError();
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

namespace {

// A slot as loading finds it: a record (a new one when the slot holds no text), or a value
// that cannot be one and why.
struct SlotContent {
  std::optional<GameStateData> data;
  std::string problem;  // "cannot be read as a progress record (...)", "holds an integer, ..."
  std::string value;    // what cannot be read, to be kept aside
  bool text = true;     // the value is a text (not an integer or a foreign value)
  bool record = false;  // in the record form, with its lists apart
};

SlotContent Examine(const PreferencesStore& store, int slot) {
  std::optional<GameStateParseResult> record = ReadRecord(store, slot);
  if (record && record->data) return {std::move(record->data)};
  const std::string key = record ? SaveLoadService::RecordKey(slot) : SaveLoadService::SlotKey(slot);
  SlotContent content;
  content.record = record.has_value();
  if (const std::optional<std::string> text = store.GetString(key)) {
    if (text->empty()) return {GameStateData()};
    GameStateParseResult result = record ? std::move(*record) : ParseGameStateData(*text);
    if (result.data) return {std::move(result.data)};
    content.value = *text;
    content.problem = "cannot be read as a progress record (" + result.error + ")";
  } else if (const std::optional<int> number = store.GetInt(key)) {
    content.value = std::to_string(*number);
    content.problem = "holds an integer, not a saved text";
    content.text = false;
  } else if (const std::optional<PreferencesStore::Foreign> foreign = store.GetForeign(key)) {
    content.value = foreign->bytes;
    content.problem = "holds " + foreign->kind + ", not a saved text";
    content.text = false;
  } else {
    return {GameStateData()};
  }
  return content;
}

}  // namespace

GameStateData SaveSlots::Load(int slot) {
  PreferencesStore* reached = Store("SaveLoadService::Load");
  if (!reached) return GameStateData();
  PreferencesStore& store = *reached;
  SlotContent content = Examine(store, slot);
  if (content.data) return std::move(*content.data);

  // Play goes on with a new record, which the next save writes over this slot: the value
  // that could not be read is copied aside first, so the player's old progress survives.
  // A record keeps its lists apart, and they go aside with it (under "KEY/NodeHistory", ...),
  // as stored, a damaged one included.
  const std::string keptAs = KeepAsideKey(store, slot, content.value, system_->Now());
  store.SetString(keptAs, content.value);
  if (content.record)
    for (const RecordList& list : kRecordLists)
      store.CopyList(ListName(slot, list), keptAs + "/" + std::string(list.name));
  store.Flush();
  const char* what = content.record ? "text and its lists are" : content.text ? "text is" : "value is";
  Log::Error("save slot " + std::to_string(slot) + " " + content.problem + "; its " + what + " kept as " +
             keptAs + " and play goes on with a new record");
  return GameStateData();
}

std::optional<GameStateData> SaveSlots::TryLoad(int slot) const {
  const PreferencesStore* store = Store("SaveLoadService::TryLoad");
  if (!store) return std::nullopt;
  SlotContent content = Examine(*store, slot);
  if (content.data) return std::move(content.data);
  Log::Error("save slot " + std::to_string(slot) + " " + content.problem + "; it is left as it is");
  return std::nullopt;
}

std::string SaveLoadService::SlotProblem(const PreferencesStore& store, int slot) {
  return Examine(store, slot).problem;
}

namespace {

// Whether a text starts with "{" and ends with "}", white space aside.
bool LooksLikeRecord(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return first != std::string_view::npos && text[first] == '{' && text[last] == '}';
}

bool IsDateTimeText(std::string_view text) {
  static constexpr std::string_view kShape = "00.00.0000 00:00";
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return false;
  }
  return true;
}

}  // namespace

SaveLoadService::SlotSummary SaveSlots::Summarize(int slot) const {
  SaveLoadService::SlotSummary summary;
  const PreferencesStore* reached = Store("SaveLoadService::Summarize");
  if (!reached) return summary;
  const PreferencesStore& store = *reached;
  summary.dateTime = store.GetString(SaveLoadService::DateTimeKey(slot)).value_or("");
  if (!summary.Filled()) return summary;
  summary.dateReadable = IsDateTimeText(summary.dateTime);
  // The record form keeps only the small values in its head text; the text form is read as
  // it stands, without being parsed. A slot with a date and no text loads as a new record.
  std::optional<std::string> text = store.GetString(SaveLoadService::RecordKey(slot));
  if (!text) text = store.GetString(SaveLoadService::SlotKey(slot));
  summary.textReadable = !text || text->empty() || LooksLikeRecord(*text);
  return summary;
}

std::optional<std::string> SaveSlots::SlotText(int slot) const {
  const PreferencesStore* store = Store("SaveLoadService::SlotText");
  if (!store) return std::nullopt;
  return SaveLoadService::SlotText(*store, slot);
}

std::string SaveSlots::GetSlotDateTime(int slot) const {
  const PreferencesStore* store = Store("SaveLoadService::GetSlotDateTime");
  if (!store) return "";
  return store->GetString(SaveLoadService::DateTimeKey(slot)).value_or("");
}

std::string SaveLoadService::Save(int slot, const GameStateData& data) { return Bound().Save(slot, data); }
std::optional<std::string> SaveLoadService::SlotText(int slot) { return Bound().SlotText(slot); }
GameStateData SaveLoadService::Load(int slot) { return Bound().Load(slot); }
std::optional<GameStateData> SaveLoadService::TryLoad(int slot) { return Bound().TryLoad(slot); }
SaveLoadService::SlotSummary SaveLoadService::Summarize(int slot) { return Bound().Summarize(slot); }
std::string SaveLoadService::GetSlotDateTime(int slot) { return Bound().GetSlotDateTime(slot); }

}  // namespace pl
