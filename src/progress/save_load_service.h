// The save slots in the preferences store: "SAVE_SLOT_{n}" and "SAVE_DATETIME_{n}".
//
// A slot holds its record in one of two forms. The manual slots, and any slot written from
// a text (`saves import`), keep the saved text whole under "SAVE_SLOT_{n}". The automatic
// slot, saved after every message, keeps the record's small values as a text with empty
// lists under "SAVE_RECORD_{n}" and each growing list in the store's lists
// ("SAVE_RECORD_{n}/NodeHistory", ...), which only grow between saves: a save appends what
// is new, so its cost follows the change and not the length of the play-through. Either
// form reads back as the same saved text (SlotText).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "progress/game_state_data.h"
#include "progress/unbound_call.h"

namespace pl {

class PreferencesStore;
class SaveSlots;
class System;
struct LocalDateTime;

// The static form of the slots: the helpers that are handed their store, and the slot
// operations, which forward to the `SaveSlots` bound to it.
class SaveLoadService {
 public:
  // Binds the static slot operations to `slots` for as long as it lives; the session holds
  // one. A binding made while another lives stands in for it until it dies. With nothing
  // bound every slot operation logs an error, reads as empty and writes nothing.
  class Binding : public ScopedBinding<Binding> {
   public:
    explicit Binding(SaveSlots& slots);

   private:
    friend class SaveLoadService;
    SaveSlots& slots_;
  };

  static std::string Serialize(const GameStateData& gameStateData);
  // A text that is not a progress record, a record with a damaged list, or a slot value that
  // is not text at all, is logged, kept under "SAVE_SLOT_{n}_UNREADABLE_..." by Load (a
  // record's lists beside it, as "SAVE_SLOT_{n}_UNREADABLE_.../NodeHistory", ...), and read as
  // a new record.
  static GameStateData Deserialize(const std::string& json);
  // Slot 0 is written as a record (appending to its lists), the others as texts. Returns why
  // the save did not reach storage (the store's error, naming the cause); empty when it did.
  // A save that did not is still read back and goes with the store's next flush.
  static std::string Save(int slot, const GameStateData& data);
  // Writes a slot's saved text and its save time to `store` and flushes; returns the time
  // as written. Save and `pocketline saves import` both write slots through this.
  static std::string WriteSlot(PreferencesStore& store, int slot, const std::string& text,
                               const LocalDateTime& now);
  // Writes a slot as a record with its lists apart, and its save time, and flushes.
  static std::string WriteRecord(PreferencesStore& store, int slot, const GameStateData& data,
                                 const LocalDateTime& now);
  // The slot's saved text, whichever form holds it; none when the slot holds no text.
  static std::optional<std::string> SlotText(const PreferencesStore& store, int slot);
  // The same in the bound slots.
  static std::optional<std::string> SlotText(int slot);
  // Why the slot cannot be loaded, as Load and TryLoad report it ("cannot be read as a
  // progress record (...)", naming a damaged list and the position of its row); empty when
  // it loads. Reads the whole record.
  static std::string SlotProblem(const PreferencesStore& store, int slot);
  static GameStateData Load(int slot);
  // The slot's record; none, with the reason logged and nothing written, when its text cannot
  // be read. Loading a slot into play goes through this, so a bad slot never starts over.
  static std::optional<GameStateData> TryLoad(int slot);

  // What a slot's row shows, read without parsing the record: the date entry, and whether the
  // slot's text starts and ends as a saved record does.
  struct SlotSummary {
    std::string dateTime;       // as stored; empty: the slot holds no save
    bool dateReadable = true;   // in the stored form "dd.MM.yyyy HH:mm"
    bool textReadable = true;   // false: the text cannot be a progress record
    bool Filled() const { return !dateTime.empty(); }
  };
  static SlotSummary Summarize(int slot);
  static std::string GetSlotDateTime(int slot);
  static bool Exist(int slot) { return !GetSlotDateTime(slot).empty(); }
  static bool Empty(int slot) { return GetSlotDateTime(slot).empty(); }

  // Part of the keys under which unreadable slot texts are kept.
  static constexpr const char* kUnreadableMarker = "_UNREADABLE_";

  static std::string SlotKey(int slot);
  static std::string RecordKey(int slot);
  static std::string DateTimeKey(int slot);
  // A save time as the date entries hold it: "dd.MM.yyyy HH:mm".
  static std::string DateTimeText(const LocalDateTime& time);

 private:
  // The bound slots, or the stand-in over no store.
  static SaveSlots& Bound();
};

// The save slots over one store and one clock, which date each save. The session owns them
// and hands them to the progress service; the static form forwards to the ones bound to it.
class SaveSlots {
 public:
  SaveSlots(PreferencesStore& store, const System& system);
  SaveSlots(const SaveSlots&) = delete;
  SaveSlots& operator=(const SaveSlots&) = delete;

  // As the static operations of the same names describe them.
  std::string Save(int slot, const GameStateData& data);
  std::optional<std::string> SlotText(int slot) const;
  GameStateData Load(int slot);
  std::optional<GameStateData> TryLoad(int slot) const;
  SaveLoadService::SlotSummary Summarize(int slot) const;
  std::string GetSlotDateTime(int slot) const;
  bool Exist(int slot) const { return !GetSlotDateTime(slot).empty(); }
  bool Empty(int slot) const { return GetSlotDateTime(slot).empty(); }

 private:
  friend class SaveLoadService;
  // Slots over no store, which the static form forwards to with nothing bound: every
  // operation logs an error naming the static call, reads as empty and writes nothing.
  SaveSlots() = default;

  // The store, or none, logged as an unbound call of `call`.
  PreferencesStore* Store(std::string_view call) const;

  PreferencesStore* store_ = nullptr;
  const System* system_ = nullptr;
};

}  // namespace pl
