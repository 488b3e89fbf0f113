// The progress record of one play-through and its saved JSON text.
//
// Collections that the saved text may hold as null are optional: absent reads as empty and
// the first change makes it present again. List elements may be null as well, so that a
// record read from any valid save writes back the same text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/records.h"

namespace pl {

class Chat;

struct ChatState {
  std::optional<std::string> Graph;
  std::optional<std::string> Node;
  // How many of the node's queued messages have been delivered, their effects (photos,
  // flags, time skips) applied with them. A resumed node delivers those again without
  // applying them twice. Saved only when above 0, so older saves read as 0.
  std::int32_t Delivered = 0;
  ChatState() = default;
  ChatState(std::string graph, std::string node) : Graph(std::move(graph)), Node(std::move(node)) {}
  bool operator==(const ChatState&) const = default;
};

// A list of strings in order, with a position index so that membership and "which came
// later" cost one lookup however long the play-through is.
class StringList {
 public:
  using Element = std::optional<std::string>;
  StringList() = default;
  // Takes the items over as they are (a list read from storage) and indexes them.
  explicit StringList(std::vector<Element> items);
  // A copy starts a lineage of its own; a move hands the lineage over.
  StringList(const StringList& other);
  StringList(StringList&& other) noexcept;
  StringList& operator=(const StringList& other);
  StringList& operator=(StringList&& other) noexcept;

  // Names this list's history: it stays the same while the list only grows, so a store
  // that holds the list of this lineage up to some length can append the rest.
  std::uint64_t Lineage() const { return lineage_; }
  const std::vector<Element>& Items() const { return items_; }
  std::size_t Size() const { return items_.size(); }
  bool Contains(std::string_view value) const;
  // Position of the first occurrence, or -1.
  std::ptrdiff_t IndexOf(std::string_view value) const;
  // The same for the value the pieces make one after another (a history key is a graph's
  // FileName, "_" and a node's DialogueName), joined on the stack instead of in a new string.
  std::ptrdiff_t IndexOfJoined(std::span<const std::string_view> pieces) const;
  // IndexOf of each value, in order: the lookups overlap in memory instead of waiting for it
  // one by one, which a long list's index and texts would make them do.
  void IndexOfEach(std::span<const std::string_view> values, std::span<std::ptrdiff_t> positions) const;
  void Add(Element value);
  void AddUnique(std::string value);
  // Makes room for `count` items in all, so that adding them allocates nothing but the texts.
  void Reserve(std::size_t count);
  bool operator==(const StringList& other) const { return items_ == other.items_; }

 private:
  static std::uint64_t NewLineage();
  // The slot of `value` in index_: the one holding its first position, or the empty one
  // where that position would go.
  std::size_t SlotOf(std::string_view value) const;
  std::size_t SlotOf(std::string_view value, std::size_t hash) const;
  void Rehash(std::size_t slotCount);
  // Indexes the text of the item at `position` (added or about to be) unless an earlier item
  // holds it: one probe, growing the index first when it would pass half full. Says whether
  // it was new.
  bool IndexNew(std::string_view value, std::size_t position);

  std::vector<Element> items_;
  // Open addressing over items_: each slot holds 1 + the position of the first item with a
  // text, or 0 when empty. Positions say nothing about addresses, so the index is copied
  // and moved as plain numbers, and reading a saved list allocates no key a second time.
  // Its size is a power of two, and it is at most half full.
  std::vector<std::uint32_t> index_;
  std::size_t indexed_ = 0;  // slots in use
  std::uint64_t lineage_ = NewLineage();
};

// Keys in insertion order with a value each (Contacts, Relationships).
template <typename Value>
class OrderedMap {
 public:
  using Entry = std::pair<std::string, Value>;
  const std::vector<Entry>& Entries() const { return entries_; }
  std::size_t Size() const { return entries_.size(); }
  const Value* Find(const std::string& key) const {
    const auto it = position_.find(key);
    return it == position_.end() ? nullptr : &entries_[it->second].second;
  }
  Value* Find(const std::string& key) {
    const auto it = position_.find(key);
    return it == position_.end() ? nullptr : &entries_[it->second].second;
  }
  bool Contains(const std::string& key) const { return position_.count(key) != 0; }
  // Sets the value of `key`, appending the key when new; an existing key keeps its place.
  void Set(const std::string& key, Value value) {
    if (Value* existing = Find(key)) {
      *existing = std::move(value);
      return;
    }
    position_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
  }
  bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> position_;
};

// The saved members of the progress record, each with its value in a new record. The
// writer, the reader and the comparison go through kRecordMembers below, which the compiler
// holds to this list: a member added here without its row there does not build.
struct SavedProgress {
  std::int32_t Playtime = 0;
  std::int32_t GameHours = 10;
  std::int32_t GameMinutes = 55;
  std::optional<std::string> Wallpaper;
  std::optional<OrderedMap<std::optional<ChatState>>> Contacts{std::in_place};
  std::optional<StringList> Chapters{std::in_place};
  std::optional<StringList> Gallery{std::in_place};
  std::optional<StringList> Triggers{std::in_place};
  std::optional<StringList> LiveEnded{std::in_place};
  std::optional<StringList> NodeHistory{std::in_place};
  std::optional<StringList> SecondChoicesHistory{std::in_place};
  std::optional<OrderedMap<std::int32_t>> Relationships{std::in_place};
};

class GameStateData : public SavedProgress {
 public:
  GameStateData();
  ~GameStateData();
  GameStateData(GameStateData&&) noexcept;
  GameStateData& operator=(GameStateData&&) noexcept;

  // The live conversations; never saved.
  std::vector<std::unique_ptr<Chat>> Chats;

  void SetGameTime(int hours, int minutes);
  void AddGameTime(int hours, int minutes);

  // Equal saved members (the conversations are not compared).
  bool SameProgress(const GameStateData& other) const;
};

// a + b, held at the ends of the 32-bit range instead of wrapping round (play time and
// scores of a long or edited save must not turn negative).
std::int32_t AddClamped(std::int32_t a, std::int64_t b);

// One saved member: its name in the saved text and where the record keeps it.
template <typename Value>
struct RecordMember {
  std::string_view name;
  Value SavedProgress::*field;
};

// Every saved member, in the order of the saved text. A member of a new type also needs
// its writer and reader (game_state_data.cpp), which do not build without them.
inline constexpr std::tuple kRecordMembers{
    RecordMember<std::int32_t>{"Playtime", &SavedProgress::Playtime},
    RecordMember<std::int32_t>{"GameHours", &SavedProgress::GameHours},
    RecordMember<std::int32_t>{"GameMinutes", &SavedProgress::GameMinutes},
    RecordMember<std::optional<std::string>>{"Wallpaper", &SavedProgress::Wallpaper},
    RecordMember<std::optional<OrderedMap<std::optional<ChatState>>>>{"Contacts", &SavedProgress::Contacts},
    RecordMember<std::optional<StringList>>{"Chapters", &SavedProgress::Chapters},
    RecordMember<std::optional<StringList>>{"Gallery", &SavedProgress::Gallery},
    RecordMember<std::optional<StringList>>{"Triggers", &SavedProgress::Triggers},
    RecordMember<std::optional<StringList>>{"LiveEnded", &SavedProgress::LiveEnded},
    RecordMember<std::optional<StringList>>{"NodeHistory", &SavedProgress::NodeHistory},
    RecordMember<std::optional<StringList>>{"SecondChoicesHistory", &SavedProgress::SecondChoicesHistory},
    RecordMember<std::optional<OrderedMap<std::int32_t>>>{"Relationships", &SavedProgress::Relationships},
};

namespace record_check {
// Converts to any member's type: one more initializer than the table has rows.
struct AnyMember {
  template <typename T>
  operator T&() const&&;  // never defined: only asked about at compile time
};
// Whether the aggregate's members are the table's rows, in order and of their types, and
// no more: initialising it from the rows' values works, and with one more value does not.
template <typename Aggregate, typename... Values>
constexpr bool MembersAre(const std::tuple<RecordMember<Values>...>&) {
  return requires { Aggregate{std::declval<Values>()...}; } &&
         !requires { Aggregate{std::declval<Values>()..., AnyMember{}}; };
}
}  // namespace record_check
static_assert(record_check::MembersAre<SavedProgress>(kRecordMembers),
              "every member of SavedProgress needs its row in kRecordMembers, in declaration order");

// The growing lists among the saved members, in the order of the saved text: the lists a
// store may keep apart from the rest of the record (SaveLoadService).
struct RecordList {
  std::string_view name;
  std::optional<StringList> SavedProgress::*field = nullptr;
};
template <typename... Values>
constexpr auto ListsAmong(const std::tuple<RecordMember<Values>...>& members) {
  std::array<RecordList, (0 + ... + std::size_t{std::is_same_v<Values, std::optional<StringList>>})> lists{};
  std::size_t next = 0;
  const auto take = [&](const auto& member) {
    if constexpr (std::is_same_v<decltype(member.field), std::optional<StringList> SavedProgress::*>)
      lists[next++] = {member.name, member.field};
  };
  std::apply([&](const auto&... member) { (take(member), ...); }, members);
  return lists;
}
inline constexpr auto kRecordLists = ListsAmong(kRecordMembers);

// The saved text: one line of JSON, members in field order.
std::string SerializeGameStateData(const GameStateData& data);
// The saved text with every present list written empty ([]) and absent ones as null: the
// small part of the record, for a store that keeps the lists apart.
std::string SerializeGameStateHead(const GameStateData& data);

struct GameStateParseResult {
  std::optional<GameStateData> data;
  std::string error;  // why the text is not a progress record, with the JSON location
};
// Accepts any standard JSON object; missing members keep new-record values, unknown ones
// are skipped, null makes a field absent. Anything else that does not fit is an error.
GameStateParseResult ParseGameStateData(std::string_view json);

}  // namespace pl
