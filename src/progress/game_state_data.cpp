// The progress record, its indexed collections and its saved JSON text.
//
// Sections: collections · the record · writing the saved text · reading the saved text.
#include "progress/game_state_data.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <utility>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>
#include <variant>

#include "content/text_utility.h"
#include "conversation/chat.h"
#include "platform/core/json.h"

namespace pl {

// ----- collections -----

std::uint64_t StringList::NewLineage() {
  // Ids start at 1, so 0 is not handed out, and the atomic increment gives callers on different
  // threads different numbers.
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// Takes the items as they are, nulls and repeats included. Reserve sizes the index for the full
// count first, so the IndexNew calls below don't have to grow it.
StringList::StringList(std::vector<Element> items) : items_(std::move(items)) {
  Reserve(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i]) IndexNew(*items_[i], i);
}

// The lineage is not copied: lineage_ is left to its own initializer. The index can be copied as
// it stands because it holds positions, not pointers into items_.
StringList::StringList(const StringList& other)
    : items_(other.items_), index_(other.index_), indexed_(other.indexed_) {}

// The lineage travels with the contents and the emptied source gets a new one, so the two lists
// don't share an id after the move.
StringList::StringList(StringList&& other) noexcept
    : items_(std::move(other.items_)),
      index_(std::move(other.index_)),
      indexed_(std::exchange(other.indexed_, 0)),
      lineage_(std::exchange(other.lineage_, NewLineage())) {
  // A moved-from vector is only promised to be valid, so both are cleared to agree with the
  // indexed_ of 0 set above. The source can then be filled again.
  other.items_.clear();
  other.index_.clear();
}

// Builds a full copy first and then moves it in, so a failed allocation leaves this list
// unchanged. The lineage held afterwards is the temporary's, not the one of the list copied from.
StringList& StringList::operator=(const StringList& other) {
  if (this != &other) *this = StringList(other);
  return *this;
}

StringList& StringList::operator=(StringList&& other) noexcept {
  // Without this check, a self-move would reach the clear calls below and empty the list.
  if (this == &other) return *this;
  items_ = std::move(other.items_);
  index_ = std::move(other.index_);
  indexed_ = std::exchange(other.indexed_, 0);
  lineage_ = std::exchange(other.lineage_, NewLineage());
  other.items_.clear();
  other.index_.clear();
  return *this;
}

std::size_t StringList::SlotOf(std::string_view value) const {
  return SlotOf(value, std::hash<std::string_view>{}(value));
}

// Linear probing: starts at the hash's slot and steps forward, wrapping at the end, until it meets
// the value or a free slot. The mask needs a slot count that is a power of two, and the loop ends
// for a missing value only because at least half of the slots are kept free. The index must not be
// empty.
std::size_t StringList::SlotOf(std::string_view value, std::size_t hash) const {
  const std::size_t mask = index_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    // A slot holds the item's position plus one, so 0 can mean free. Null items are not indexed,
    // which is why the item can be dereferenced here.
    const std::uint32_t held = index_[slot];
    if (held == 0 || *items_[held - 1] == value) return slot;
  }
}

// Places each indexed position again, since a new mask changes where a hash lands. The indexed
// values are distinct, so SlotOf finds a free slot for each. slotCount must be a power of two and
// larger than the number of indexed values.
void StringList::Rehash(std::size_t slotCount) {
  std::vector<std::uint32_t> old = std::exchange(index_, std::vector<std::uint32_t>(slotCount, 0));
  for (const std::uint32_t held : old)
    if (held != 0) index_[SlotOf(*items_[held - 1])] = held;
}

// Doubles from 16, or from the present size, until there are two slots per item: a count of 100
// needs 200 slots and gets 256. The index does not shrink.
void StringList::Reserve(std::size_t count) {
  items_.reserve(count);
  std::size_t slots = std::max<std::size_t>(index_.size(), 16);
  while (slots < 2 * count) slots *= 2;
  if (slots != index_.size()) Rehash(slots);
}

bool StringList::Contains(std::string_view value) const { return IndexOf(value) >= 0; }

std::ptrdiff_t StringList::IndexOf(std::string_view value) const {
  // A list that has not been indexed yet has no slots, and SlotOf would probe outside the empty
  // vector.
  if (index_.empty()) return -1;
  const std::uint32_t held = index_[SlotOf(value)];
  return held == 0 ? -1 : static_cast<std::ptrdiff_t>(held - 1);
}

// Gives the same answer as IndexOf on the pieces put together, for a caller that holds a key in
// parts.
std::ptrdiff_t StringList::IndexOfJoined(std::span<const std::string_view> pieces) const {
  // Joined on the stack: a lookup allocates nothing for any key of a usual length.
  std::array<char, 256> buffer;
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  // A key of exactly 256 bytes still fits the buffer; from 257 on, the pieces are joined on the
  // heap.
  if (size > buffer.size()) {
    std::string joined;
    for (const std::string_view piece : pieces) joined += piece;
    return IndexOf(joined);
  }
  char* end = buffer.data();
  for (const std::string_view piece : pieces) end = std::copy(piece.begin(), piece.end(), end);
  return IndexOf(std::string_view(buffer.data(), size));
}

// Does for many values what IndexOf does for one, writing each answer at the same place in
// `positions`, which must have room for as many entries as `values`.
void StringList::IndexOfEach(std::span<const std::string_view> values, std::span<std::ptrdiff_t> positions) const {
  if (index_.empty()) {
    std::fill(positions.begin(), positions.end(), -1);
    return;
  }
  // A lookup reads its slot, then the item the slot names, then that item's text, each known
  // only once the one before has come: the slot is asked for kAhead lookups early, the item
  // half as early and the text a quarter as early.
  constexpr std::size_t kAhead = 16;
  const std::size_t count = values.size(), mask = index_.size() - 1;
  // The hashes are computed up front because each is used several times: for the early requests
  // and then for the lookup itself.
  std::vector<std::size_t> hashes(count);
  for (std::size_t i = 0; i < count; ++i) hashes[i] = std::hash<std::string_view>{}(values[i]);
  // Looks at the first slot of the probe only. After a collision it may name another value's item,
  // which costs a wasted prefetch but cannot change the answer, since SlotOf below does the full
  // probe.
  const auto held = [&](std::size_t i) { return index_[hashes[i] & mask]; };
  for (std::size_t i = 0; i < count; ++i) {
    // With kAhead at 16, lookup 0 asks for the slot of lookup 16, the item of lookup 8 and the
    // text of lookup 4. The bounds checks drop these requests near the end of the list.
    if (i + kAhead < count) __builtin_prefetch(&index_[hashes[i + kAhead] & mask]);
    if (i + kAhead / 2 < count)
      if (const std::uint32_t item = held(i + kAhead / 2)) __builtin_prefetch(&items_[item - 1]);
    if (i + kAhead / 4 < count)
      if (const std::uint32_t item = held(i + kAhead / 4); item && items_[item - 1])
        __builtin_prefetch(items_[item - 1]->data());
    const std::uint32_t found = index_[SlotOf(values[i], hashes[i])];
    positions[i] = found == 0 ? -1 : static_cast<std::ptrdiff_t>(found - 1);
  }
}

// Records `value` under `position` unless an equal value is indexed already, and returns whether
// it was new. The view is not kept, so the caller may move the string away afterwards. The item
// need not be in items_ yet, but it must be put at `position` before the next lookup or rehash.
bool StringList::IndexNew(std::string_view value, std::size_t position) {
  // Grows before probing so that at most half of the slots are in use: with 16 slots the ninth
  // value makes 18 > 16 and doubles them to 32. An empty index starts at 16. Growing later would
  // invalidate the slot reference taken next.
  if (2 * (indexed_ + 1) > index_.size()) Rehash(std::max<std::size_t>(16, 2 * index_.size()));
  std::uint32_t& slot = index_[SlotOf(value)];
  if (slot != 0) return false;  // a repeat: the index keeps the first position
  slot = static_cast<std::uint32_t>(position + 1);
  ++indexed_;
  return true;
}

// Keeps repeats and nulls as items of their own. A null gets a position but no index entry, so it
// cannot be found by lookup.
void StringList::Add(Element value) {
  // Indexing comes before the push because the push moves the string away; items_.size() is the
  // position the item is about to take.
  if (value) IndexNew(*value, items_.size());
  items_.push_back(std::move(value));
}

// Appends the value only when no equal one is present. IndexNew does the test and the indexing
// with one probe.
void StringList::AddUnique(std::string value) {
  if (IndexNew(value, items_.size())) items_.push_back(std::move(value));
}

// ----- the record -----

// A new record holds the values written beside each saved member.
GameStateData::GameStateData() = default;

// Defaulted here, where the conversation header is included: Chats owns its conversations through
// unique pointers, and destroying one needs the complete Chat type.
GameStateData::~GameStateData() = default;
GameStateData::GameStateData(GameStateData&&) noexcept = default;
GameStateData& GameStateData::operator=(GameStateData&&) noexcept = default;

// Adds in 64 bits and holds the result within the 32-bit range instead of wrapping: 2147483647
// plus 5 stays 2147483647.
std::int32_t AddClamped(std::int32_t a, std::int64_t b) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  // b is clamped first so that the sum itself cannot overflow 64 bits.
  const std::int64_t sum = static_cast<std::int64_t>(a) + std::clamp(b, 2 * kMin, 2 * kMax);
  return static_cast<std::int32_t>(std::clamp(sum, kMin, kMax));
}

// Stores both values as given; nothing is carried or wrapped here, unlike in AddGameTime.
void GameStateData::SetGameTime(int hours, int minutes) {
  GameHours = hours;
  GameMinutes = minutes;
}

void GameStateData::AddGameTime(int hours, int minutes) {
  // One carry and one wrap only: a skip of less than a day and an hour stays on the dial,
  // larger ones are the author's to avoid.
  std::int32_t h = AddClamped(GameHours, hours);
  std::int32_t m = AddClamped(GameMinutes, minutes);
  // The carry must come before the wrap of the hours: 23:50 plus 20 minutes is first 23:70, then
  // 24:10, and ends as 0:10.
  if (m >= 60) {
    h = AddClamped(h, 1);
    m -= 60;
  }
  if (h > 23) h -= 24;
  GameHours = h;
  GameMinutes = m;
}

// Compares the members listed in kRecordMembers, stopping at the first difference. The live
// conversations in Chats take no part: they cannot be in that list, because it also drives the
// writer, which has no overload for their type.
bool GameStateData::SameProgress(const GameStateData& other) const {
  return std::apply([&](const auto&... member) { return ((this->*member.field == other.*member.field) && ...); },
                    kRecordMembers);
}

// ----- writing the saved text -----

namespace {

// Appends JSON tokens to one string; every step is proportional to what it appends.
class SavedTextWriter {
 public:
  explicit SavedTextWriter(std::size_t expectedSize) { out_.reserve(expectedSize); }

  // Moves the text out, so this is the last call on a writer.
  std::string Take() { return std::move(out_); }
  void Raw(std::string_view text) { out_ += text; }
  void Char(char c) { out_ += c; }

  void Int(std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
  }

  // The member name with its colon; names are the record's own ASCII field names.
  void Member(std::string_view name) {
    out_ += '"';
    out_ += name;
    out_ += "\":";
  }

  void OptionalString(const std::optional<std::string>& value) {
    if (value) String(*value);
    else out_ += "null";
  }

  // Copies unescaped stretches in one go. For a"b it appends a, then the escaped quote, then b.
  // runStart marks the first byte not yet copied and i the byte being looked at.
  void String(std::string_view text) {
    out_ += '"';
    std::size_t runStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
      const auto byte = static_cast<unsigned char>(text[i]);
      if (byte >= 0x20 && byte != '"' && byte != '\\' && byte < 0x80) {
        ++i;
        continue;
      }
      if (byte >= 0x80) {
        // A malformed sequence decodes one byte at a time; a well-formed one takes two or more.
        const std::size_t length = TextUtility::DecodeUtf8(text.substr(i)).second;
        // Well-formed multi-byte characters stay in the run and are written as they are. A length
        // of 1 falls through to Escape, which replaces that single byte.
        if (length > 1) {
          i += length;
          continue;
        }
      }
      out_.append(text.data() + runStart, i - runStart);
      Escape(byte);
      // The next run starts after the escaped byte, so the byte itself is not copied a second
      // time.
      runStart = ++i;
    }
    out_.append(text.data() + runStart, i - runStart);
    out_ += '"';
  }

 private:
  void Escape(unsigned char byte) {
    switch (byte) {
      case '"': out_ += "\\\""; return;
      case '\\': out_ += "\\\\"; return;
      case '\b': out_ += "\\b"; return;
      case '\f': out_ += "\\f"; return;
      case '\n': out_ += "\\n"; return;
      case '\r': out_ += "\\r"; return;
      case '\t': out_ += "\\t"; return;
      default: break;
    }
    if (byte < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out_ += "\\u00";
      out_ += kHex[byte >> 4];
      out_ += kHex[byte & 0xF];
      return;
    }
    // A byte that is not part of well-formed UTF-8 would make the whole save unreadable to
    // any JSON reader; it becomes U+FFFD instead.
    out_ += "\xEF\xBF\xBD";
  }

  std::string out_;
};

using ContactMap = OrderedMap<std::optional<ChatState>>;
using ScoreMap = OrderedMap<std::int32_t>;

// Whether lists are written with their items or as empty arrays.
enum class Lists { Whole, Empty };

// An absent list is null in both modes and a present one is an array, so even the short form tells
// the two apart.
void WriteList(SavedTextWriter& writer, const std::optional<StringList>& list, Lists lists) {
  if (!list) {
    writer.Raw("null");
    return;
  }
  writer.Char('[');
  if (lists == Lists::Empty) return writer.Char(']');
  bool first = true;
  for (const auto& item : list->Items()) {
    if (!first) writer.Char(',');
    first = false;
    writer.OptionalString(item);
  }
  writer.Char(']');
}

// A keyed map as an object ({"id":value,...}), or null when there is none; `writeValue`
// writes one value.
template <typename Value, typename WriteValue>
void WriteMap(SavedTextWriter& writer, const std::optional<OrderedMap<Value>>& map, WriteValue writeValue) {
  if (!map) return writer.Raw("null");
  writer.Char('{');
  bool first = true;
  for (const auto& [id, value] : map->Entries()) {
    if (!first) writer.Char(',');
    first = false;
    writer.String(id);
    writer.Char(':');
    writeValue(value);
  }
  writer.Char('}');
}

// One member's value, by its type. A type without its own overload does not build (rather
// than converting to one that has).
template <typename Value>
void WriteValue(SavedTextWriter&, const Value&, Lists) = delete;
// The overloads below take the Lists argument so that Serialize can call each in the same way; it
// matters only to the one for lists.
void WriteValue(SavedTextWriter& writer, std::int32_t value, Lists) { writer.Int(value); }
void WriteValue(SavedTextWriter& writer, const std::optional<std::string>& value, Lists) {
  writer.OptionalString(value);
}
void WriteValue(SavedTextWriter& writer, const std::optional<StringList>& list, Lists lists) {
  WriteList(writer, list, lists);
}
void WriteValue(SavedTextWriter& writer, const std::optional<ContactMap>& contacts, Lists) {
  WriteMap(writer, contacts, [&writer](const std::optional<ChatState>& state) {
    if (!state) return writer.Raw("null");
    writer.Char('{');
    writer.Member("Graph");
    writer.OptionalString(state->Graph);
    writer.Char(',');
    writer.Member("Node");
    writer.OptionalString(state->Node);
    // Left out unless positive, in which case the reader leaves the member at the value a new
    // ChatState has.
    if (state->Delivered > 0) {
      writer.Char(',');
      writer.Member("Delivered");
      writer.Int(state->Delivered);
    }
    writer.Char('}');
  });
}
void WriteValue(SavedTextWriter& writer, const std::optional<ScoreMap>& scores, Lists) {
  WriteMap(writer, scores, [&writer](std::int32_t score) { writer.Int(score); });
}

// Estimates the list's text: each item's bytes, or 4 for null, plus 3 for two quotes and a comma.
// Characters that need escaping take more, so this serves only to reserve memory.
std::size_t ListSize(const std::optional<StringList>& list) {
  std::size_t size = 0;
  if (list)
    for (const auto& item : list->Items()) size += (item ? item->size() : 4) + 3;
  return size;
}

// Sums a size estimate first so that the text rarely has to be reallocated, then writes the
// members one after another. A low estimate costs a reallocation, not correctness.
std::string Serialize(const GameStateData& data, Lists lists) {
  std::size_t expected = 256;
  // With empty lists the items are not walked even for the estimate, so the cost of the short form
  // does not depend on how long the lists are.
  if (lists == Lists::Whole)
    for (const RecordList& list : kRecordLists) expected += ListSize(data.*list.field);
  if (data.Contacts)
    for (const auto& [id, state] : data.Contacts->Entries())
      expected += id.size() + 32 + (state && state->Graph ? state->Graph->size() : 0) +
                  (state && state->Node ? state->Node->size() : 0);
  if (data.Relationships) expected += data.Relationships->Size() * 32;

  SavedTextWriter writer(expected);
  writer.Char('{');
  bool first = true;
  const auto write = [&](const auto& member) {
    if (!first) writer.Char(',');
    first = false;
    writer.Member(member.name);
    WriteValue(writer, data.*member.field, lists);
  };
  // The fold runs from left to right, so the members appear in the text in the order of
  // kRecordMembers.
  std::apply([&](const auto&... member) { (write(member), ...); }, kRecordMembers);
  writer.Char('}');
  return writer.Take();
}

}  // namespace

std::string SerializeGameStateData(const GameStateData& data) { return Serialize(data, Lists::Whole); }

// Reading this text back gives a record whose present lists are all empty, so it does not stand
// for the whole progress by itself.
std::string SerializeGameStateHead(const GameStateData& data) { return Serialize(data, Lists::Empty); }

// ----- reading the saved text -----

namespace {

// Builds the record straight from the parser's events (no document in between), so reading
// is one pass; the first value that does not fit stops it with its JSON location.
class SavedTextReader {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  // Starts as a new record, so a member the text does not name keeps its initial value.
  GameStateData data;
  std::string error;

  bool null() { return Scalar(Kind::Null); }
  bool boolean(bool) { return Scalar(Kind::Boolean); }
  bool number_integer(number_integer_t value) { return Number(static_cast<double>(value), value); }
  bool number_unsigned(number_unsigned_t value) {
    // An unsigned value above the signed 64-bit maximum has no integral form here; Number then
    // refuses it wherever a number is wanted.
    const bool fits = value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return Number(static_cast<double>(value),
                  fits ? std::optional<std::int64_t>(static_cast<std::int64_t>(value)) : std::nullopt);
  }
  bool number_float(number_float_t value, const string_t&) {
    // An integral value written with a fraction or exponent (60.0, 6e1) is still that number.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 1e18)
      return Number(value, static_cast<std::int64_t>(value));
    // A fraction, or a magnitude of 1e18 or more, is passed on without an integral form. The limit
    // above also keeps the cast within 64 bits.
    return Number(value, std::nullopt);
  }
  bool string(string_t& value) {
    // Scalar receives only the kind, so the text waits in text_ until the member it belongs to is
    // known.
    text_ = std::move(value);
    return Scalar(Kind::String);
  }
  bool binary(binary_t&) { return Scalar(Kind::Other); }

  bool start_object(std::size_t) {
    // Inside a skipped value only the nesting is counted; the matching end event takes the one
    // back.
    if (skipDepth_ > 0) return ++skipDepth_, true;
    switch (state_) {
      case State::Start:
        state_ = State::Root;
        return true;
      case State::Root:
        // The map is created when its object opens, so an empty object gives a present, empty map,
        // while null leaves it absent.
        if (auto* contacts = std::get_if<std::optional<ContactMap>*>(&target_)) {
          contacts_ = &(*contacts)->emplace();
          state_ = State::Contacts;
          return true;
        }
        if (auto* scores = std::get_if<std::optional<ScoreMap>*>(&target_)) {
          scores_ = &(*scores)->emplace();
          state_ = State::Relationships;
          return true;
        }
        if (IsUnknown()) return Skip();
        return Mismatch(Pointer(), Kind::Object);
      case State::Contacts:
        contacts_->Set(key_, ChatState{});
        // The pointer stays usable until this contact's object closes: no other contact is set in
        // between, because nested objects are either skipped or refused.
        chatState_ = contacts_->Find(key_);
        state_ = State::ChatState;
        return true;
      case State::ChatState:
        // An unknown member may hold anything and is passed over. For Graph, Node and Delivered an
        // object is an error.
        if (chatMember_ == ChatMember::Unknown) return Skip();
        return Mismatch(Pointer(), Kind::Object);
      case State::Relationships:
      case State::List:
        return Mismatch(Pointer(), Kind::Object);
      case State::Done:
        break;
    }
    return true;
  }

  bool end_object() {
    if (skipDepth_ > 0) return EndSkipped();
    // A contact's object closes back to the map of contacts, the outermost object ends the
    // reading, and the two maps close back to the record.
    if (state_ == State::ChatState) state_ = State::Contacts;
    else if (state_ == State::Root) state_ = State::Done;
    else state_ = State::Root;
    return true;
  }

  bool start_array(std::size_t) {
    if (skipDepth_ > 0) return ++skipDepth_, true;
    if (state_ == State::Start) return Fail("the saved text is not a JSON object");
    if (state_ == State::Root) {
      if (auto* list = std::get_if<std::optional<StringList>*>(&target_)) {
        list_ = &(*list)->emplace();
        // Counts the items read so that an error can name the position of the faulty one.
        index_ = 0;
        state_ = State::List;
        return true;
      }
      if (IsUnknown()) return Skip();
      return Mismatch(Pointer(), Kind::Array);
    }
    if (state_ == State::ChatState && chatMember_ == ChatMember::Unknown) return Skip();
    return Mismatch(Pointer(), Kind::Array);
  }

  bool end_array() {
    if (skipDepth_ > 0) return EndSkipped();
    // List is the one state entered by an array that is not skipped, and it is opened from Root.
    state_ = State::Root;
    return true;
  }

  bool key(string_t& name) {
    // Names inside a skipped value must not replace the keys and target of the place where reading
    // resumes.
    if (skipDepth_ > 0) return true;
    switch (state_) {
      case State::Root:
        rootKey_ = name;
        target_ = TargetNamed(name);
        break;
      case State::ChatState:
        chatKey_ = name;
        chatMember_ = name == "Graph"       ? ChatMember::Graph
                      : name == "Node"      ? ChatMember::Node
                      : name == "Delivered" ? ChatMember::Delivered
                                            : ChatMember::Unknown;
        break;
      default:
        // In the contacts and relationships maps the name is an id, not a member, so it is kept as
        // it comes.
        key_ = std::move(name);
        break;
    }
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    std::string_view what = ex.what();
    // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where.
    if (const auto close = what.find("] "); what.starts_with("[") && close != what.npos)
      what.remove_prefix(close + 2);
    return Fail("not valid JSON: " + std::string(what));
  }

 private:
  enum class State { Start, Root, Contacts, ChatState, List, Relationships, Done };
  enum class Kind { Null, Boolean, Number, String, Object, Array, Other };
  enum class ChatMember { Unknown, Graph, Node, Delivered };
  // The saved member being read, by its type; none for a name the record does not have.
  using Target = std::variant<std::monostate, std::int32_t*, std::optional<std::string>*, std::optional<ContactMap>*,
                              std::optional<StringList>*, std::optional<ScoreMap>*>;

  // Finds the member by name and returns a pointer into `data`; the pointer's type tells later
  // events which values fit. The pointers refer to this reader's own record, so the reader must
  // not be moved while parsing.
  Target TargetNamed(std::string_view name) {
    Target target;
    const auto match = [&](const auto& member) {
      if (member.name == name) target = &(data.*member.field);
    };
    std::apply([&](const auto&... member) { (match(member), ...); }, kRecordMembers);
    return target;
  }
  bool IsUnknown() const { return std::holds_alternative<std::monostate>(target_); }

  static std::string_view KindName(Kind kind) {
    switch (kind) {
      case Kind::Null: return "null";
      case Kind::Boolean: return "a boolean";
      case Kind::Number: return "a number";
      case Kind::String: return "a string";
      case Kind::Object: return "an object";
      case Kind::Array: return "an array";
      case Kind::Other: return "binary data";
    }
    return "a value";
  }

  // The JSON pointer of the value being read.
  std::string Pointer() const {
    // Before the outermost object opens there is no key to build a location from.
    if (state_ == State::Start) return "/";
    const std::string pointer = JsonPointer("", rootKey_);
    switch (state_) {
      case State::Contacts:
      case State::Relationships:
        return JsonPointer(pointer, key_);
      case State::ChatState:
        return JsonPointer(JsonPointer(pointer, key_), chatKey_);
      case State::List:
        return JsonPointer(pointer, index_);
      default:
        return pointer;
    }
  }

  std::string_view Expected() const {
    switch (state_) {
      case State::Root:
        if (std::holds_alternative<std::int32_t*>(target_)) return "a whole number from -2147483648 to 2147483647";
        if (std::holds_alternative<std::optional<std::string>*>(target_)) return "a string or null";
        if (std::holds_alternative<std::optional<ContactMap>*>(target_) ||
            std::holds_alternative<std::optional<ScoreMap>*>(target_))
          return "an object or null";
        // The list is the one type left here: values under unknown names are passed over before a
        // mismatch can be reported.
        return "an array of strings or null";
      case State::Contacts: return "an object with Graph and Node, or null";
      case State::ChatState:
        return chatMember_ == ChatMember::Delivered ? "a whole number from 0 to 2147483647"
                                                    : "a string or null";
      case State::List: return "a string or null";
      case State::Relationships: return "a whole number from -2147483648 to 2147483647";
      default: return "a JSON object";
    }
  }

  // Keeps the first message only. Returning false from an event makes the parser stop.
  bool Fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return false;
  }

  bool Mismatch(const std::string& pointer, Kind found, std::string foundText = {}) {
    if (foundText.empty()) foundText = KindName(found);
    return Fail(pointer + ": expected " + std::string(Expected()) + ", found " + foundText);
  }

  // Called when an unknown array or object opens, and counts that one as depth 1. For [1,{}] the
  // depth goes 1, 2, 1, 0. state_ is left alone, so reading goes on where it was.
  bool Skip() {
    skipDepth_ = 1;
    return true;
  }

  bool EndSkipped() {
    --skipDepth_;
    return true;
  }

  // Picks the 32-bit place the current position offers, if there is one, and checks the range
  // before storing. `integral` is empty when the value is not a whole number or is too large;
  // `value` then serves to print it.
  bool Number(double value, std::optional<std::int64_t> integral) {
    if (skipDepth_ > 0) return true;
    std::int32_t* target = nullptr;
    if (state_ == State::Root) {
      if (auto* field = std::get_if<std::int32_t*>(&target_)) target = *field;
    }
    else if (state_ == State::Relationships) target = &relationship_;
    else if (state_ == State::ChatState && chatMember_ == ChatMember::Delivered)
      target = &(*chatState_)->Delivered;
    // No number belongs here: Scalar ignores it under an unknown name and reports it elsewhere.
    if (!target) return Scalar(Kind::Number);
    // Scores and the record's own numbers may be negative, but a delivered count may not: -1 is
    // accepted for a relationship and refused for Delivered.
    const std::int64_t lowest =
        state_ == State::ChatState ? 0 : std::numeric_limits<std::int32_t>::min();
    if (!integral || *integral < lowest ||
        *integral > std::numeric_limits<std::int32_t>::max()) {
      // The number as the JSON text would write it (the shortest form that reads back).
      const std::string text = integral ? std::to_string(*integral) : Json(value).dump();
      return Mismatch(Pointer(), Kind::Number, text);
    }
    *target = static_cast<std::int32_t>(*integral);
    // The score goes into the map only after it passed the check; relationship_ holds it until
    // then.
    if (state_ == State::Relationships) scores_->Set(key_, relationship_);
    return true;
  }

  // Every value other than a fitting number, an object or an array.
  bool Scalar(Kind kind) {
    if (skipDepth_ > 0) return true;
    const bool isNull = kind == Kind::Null;
    const bool isString = kind == Kind::String;
    switch (state_) {
      case State::Start:
        return Fail("the saved text is not a JSON object");
      case State::Root:
        // A single value under an unknown name has no end event, so it is ignored without starting
        // a skip.
        if (IsUnknown()) return true;
        if (auto* text = std::get_if<std::optional<std::string>*>(&target_); text && (isNull || isString)) {
          **text = isNull ? std::nullopt : std::optional<std::string>(std::move(text_));
          return true;
        }
        if (isNull && !std::holds_alternative<std::int32_t*>(target_)) {
          // Every other member but a number is optional: null makes it absent.
          std::visit([](auto field) {
            if constexpr (std::is_pointer_v<decltype(field)> && !std::is_same_v<decltype(field), std::int32_t*>)
              field->reset();
          }, target_);
          return true;
        }
        return Mismatch(Pointer(), kind);
      case State::Contacts:
        if (isNull) {
          // The contact stays in the map with no state, which the writer puts out as null again.
          contacts_->Set(key_, std::nullopt);
          return true;
        }
        return Mismatch(Pointer(), kind);
      case State::ChatState:
        if (chatMember_ == ChatMember::Unknown) return true;
        // Fitting numbers were stored by Number already, so null, which counts as 0, is the one
        // other value accepted here.
        if (chatMember_ == ChatMember::Delivered) {
          if (!isNull) return Mismatch(Pointer(), kind);
          (*chatState_)->Delivered = 0;
          return true;
        }
        if (isNull || isString) {
          auto& field = chatMember_ == ChatMember::Graph ? (*chatState_)->Graph : (*chatState_)->Node;
          field = isNull ? std::nullopt : std::optional<std::string>(std::move(text_));
          return true;
        }
        return Mismatch(Pointer(), kind);
      case State::List:
        if (isNull || isString) {
          // Add rather than AddUnique: repeats and nulls are kept, so the list has the same items
          // at the same positions as the text.
          list_->Add(isNull ? std::nullopt : std::optional<std::string>(std::move(text_)));
          ++index_;
          return true;
        }
        return Mismatch(Pointer(), kind);
      case State::Relationships:
        // Scores are plain numbers, not optional ones, so even null is refused.
        return Mismatch(Pointer(), kind);
      case State::Done:
        return true;
    }
    return true;
  }

  State state_ = State::Start;
  // Set by each member name of the outermost object and kept while that member's value is read.
  Target target_;
  ChatMember chatMember_ = ChatMember::Unknown;
  std::string rootKey_, key_, chatKey_, text_;
  // These four point into `data` and are set when the matching object or array opens; they are
  // used only in the states entered at that moment.
  ContactMap* contacts_ = nullptr;
  std::optional<ChatState>* chatState_ = nullptr;
  ScoreMap* scores_ = nullptr;
  StringList* list_ = nullptr;
  std::size_t index_ = 0;
  std::int32_t relationship_ = 0;
  int skipDepth_ = 0;
};

}  // namespace

// Returns either the whole record or an error, not a partly filled record.
GameStateParseResult ParseGameStateData(std::string_view json) {
  SavedTextReader reader;
  // The parser also refuses anything but whitespace after the closing brace.
  const bool ok = Json::sax_parse(json.begin(), json.end(), &reader);
  if (!ok || !reader.error.empty()) {
    if (reader.error.empty()) reader.error = "not valid JSON";
    return {std::nullopt, std::move(reader.error)};
  }
  // The reader's pointers into the record are not used after this move.
  return {std::move(reader.data), {}};
}

}  // namespace pl
