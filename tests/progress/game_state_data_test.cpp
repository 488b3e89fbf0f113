// The progress record's saved text: the exact form written, what reading accepts and what
// it refuses, the clock and the indexed collections.
#include "progress/game_state_data.h"

#include <gtest/gtest.h>

#include "support/test_names.h"
#include "platform/core/json.h"

namespace pl {
namespace {

// Member order and spacing are part of the form, since the writer's output is compared with this
// as a whole string. The collections of a new record are empty, not null, and its clock stands at
// 10:55.
constexpr std::string_view kNewRecord =
    R"({"Playtime":0,"GameHours":10,"GameMinutes":55,"Wallpaper":null,"Contacts":{},"Chapters":[],"Gallery":[],"Triggers":[],"LiveEnded":[],"NodeHistory":[],"SecondChoicesHistory":[],"Relationships":{}})";

// ASSERT macros return void and cannot be used in a function that returns a value. A refused text
// is therefore recorded as a failure with its error, and a new record is returned so that the
// caller never moves from an empty result.
GameStateData Parse(std::string_view text) {
  GameStateParseResult result = ParseGameStateData(text);
  EXPECT_TRUE(result.data) << result.error;
  return result.data ? std::move(*result.data) : GameStateData();
}

TEST(SavedText, NewRecordIsWrittenExactlyAndReadsBackAsNew) {
  EXPECT_EQ(SerializeGameStateData(GameStateData()), kNewRecord);
  EXPECT_TRUE(Parse(kNewRecord).SameProgress(GameStateData()));
  EXPECT_TRUE(Parse("{}").SameProgress(GameStateData()));
}

// The comparison by bytes holds only because the text already has the writer's member order,
// spacing and choice of escapes; other valid JSON is rewritten on the way out.
TEST(SavedText, EveryFieldNullsAndEscapesRoundTripByteForByte) {
  // Written by hand in the saved form: absent values, null elements, escapes and UTF-8.
  const std::string text =
      R"({"Playtime":-7,"GameHours":23,"GameMinutes":59,"Wallpaper":"photo.\"q\"",)"
      R"("Contacts":{"actor.mia":{"Graph":"mia_main","Node":"hello","Delivered":2},"actor.ann":null,)"
      R"("actor/x~":{"Graph":null,"Node":null}},"Chapters":["ch1","ch1",null],)"
      R"("Gallery":["Привет 🙂","tab\tnl\nback\\slash"],"Triggers":[null],)"
      R"("LiveEnded":["\u0001\u001f\b\f\r"],"NodeHistory":["mia_main_hello"],)"
      R"("SecondChoicesHistory":[],"Relationships":{"actor.mia":-2147483648,"actor.ann":2147483647}})";
  const GameStateData data = Parse(text);
  EXPECT_EQ(SerializeGameStateData(data), text);
  EXPECT_EQ(data.Contacts->Entries().size(), 3u);
  ChatState mia("mia_main", "hello");
  mia.Delivered = 2;  // written only when messages of the node were delivered
  EXPECT_EQ(*data.Contacts->Find("actor.mia"), mia);
  // Find gives a pointer to the stored value, so there are two kinds of nothing: a null pointer
  // for a key that is not in the map, and an empty optional for a contact that is opened but has
  // no position. Here the key exists and the value is empty.
  EXPECT_EQ(*data.Contacts->Find("actor.ann"), std::nullopt);
  EXPECT_EQ(data.Gallery->Items()[0], "Привет 🙂");
  EXPECT_EQ(data.Triggers->Items(), std::vector<StringList::Element>{std::nullopt});

  // A null collection is a state of its own and must come back as null. Writing it as an empty
  // list or object would change the saved text.
  const std::string absent =
      R"({"Playtime":0,"GameHours":10,"GameMinutes":55,"Wallpaper":null,"Contacts":null,)"
      R"("Chapters":null,"Gallery":null,"Triggers":null,"LiveEnded":null,"NodeHistory":null,)"
      R"("SecondChoicesHistory":null,"Relationships":null})";
  const GameStateData none = Parse(absent);
  EXPECT_FALSE(none.Contacts);
  EXPECT_FALSE(none.NodeHistory);
  EXPECT_EQ(SerializeGameStateData(none), absent);
}

// Unknown members are skipped at any depth, members may come in any order, and a number with a
// zero fraction counts as whole: 5.0 reads as 5 and -1e1 as -10.
TEST(SavedText, ReaderTakesAnyStandardJsonAndKeepsNewValuesForMissingMembers) {
  const GameStateData data = Parse(R"(
    {
      "Chats": [{"Actor": "actor.mia", "Messages": [1, 2, {"deep": [[]]}]}],
      "Relationships": {"actor.mia": 5.0, "actor.ann": -1e1},
      "GameMinutes": 3,
      "NodeHistory": ["\u0041_\u00e9", "g_b"],
      "Contacts": {"actor.mia": {"Node": "n", "Extra": {"a": [null]}, "Graph": "g"}},
      "Future": {"x": [true, false, null]},
      "Playtime": 120
    } )");
  EXPECT_EQ(data.Playtime, 120);
  EXPECT_EQ(data.GameHours, 10);  // missing: the new-record value
  EXPECT_EQ(data.GameMinutes, 3);
  EXPECT_EQ(*data.Contacts->Find("actor.mia"), ChatState("g", "n"));
  EXPECT_EQ(data.NodeHistory->IndexOf("A_é"), 0);
  EXPECT_EQ(*data.Relationships->Find("actor.ann"), -10);
  // The record has a Chats field, but it is not part of the saved form, so a Chats member in the
  // text is passed over like the unknown Future.
  EXPECT_TRUE(data.Chats.empty());
  // Writing puts the text into the fixed form: members in the writer's order, missing ones filled
  // in with new-record values, unknown ones dropped and the escaped letters written as UTF-8.
  EXPECT_EQ(SerializeGameStateData(data),
            R"({"Playtime":120,"GameHours":10,"GameMinutes":3,"Wallpaper":null,)"
            R"("Contacts":{"actor.mia":{"Graph":"g","Node":"n"}},"Chapters":[],"Gallery":[],)"
            R"("Triggers":[],"LiveEnded":[],"NodeHistory":["A_é","g_b"],)"
            R"("SecondChoicesHistory":[],"Relationships":{"actor.mia":5,"actor.ann":-10}})");
}

// The second Gallery replaces the first and is not merged with it. For the repeated key x the
// value goes from 1 to 3 while the entry stays ahead of y.
TEST(SavedText, RepeatedMembersTakeTheLastValueAndRepeatedKeysKeepTheirFirstPlace) {
  const GameStateData data = Parse(
      R"({"Gallery":["a"],"Gallery":["b"],"Relationships":{"x":1,"y":2,"x":3}})");
  EXPECT_EQ(data.Gallery->Items(), std::vector<StringList::Element>{"b"});
  EXPECT_EQ(data.Relationships->Entries(),
            (std::vector<std::pair<std::string, std::int32_t>>{{"x", 3}, {"y", 2}}));
}

struct BadText {
  std::string_view text;
  std::string_view error;  // the start of the reported problem
};

// GoogleTest finds this function through the type of its argument and uses it to show the
// parameter, so a failing case prints its JSON text.
void PrintTo(const BadText& bad, std::ostream* out) { *out << bad.text; }

class SavedTextErrors : public ::testing::TestWithParam<BadText> {};

// Any problem refuses the whole text, so no half-read record comes back. Only the start of the
// message is compared, which lets the table leave out the tail of long messages.
TEST_P(SavedTextErrors, AreReportedWithTheirJsonLocation) {
  const GameStateParseResult result = ParseGameStateData(GetParam().text);
  EXPECT_FALSE(result.data);
  EXPECT_TRUE(result.error.starts_with(GetParam().error)) << result.error;
}

// Locations are JSON Pointers: array positions count from zero, so the bad element of ["a",1] is
// /NodeHistory/1, and a slash inside a key is written ~1, so the contact a/b becomes a~1b.
// Playtime may be missing but not null, while Wallpaper and the collections accept null. The
// numbers 3000000000 and -2147483649 lie outside the 32-bit range and are refused, not clamped.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedTextErrors,
    ::testing::Values(
        BadText{"", "not valid JSON"}, BadText{"{\"Playtime\":1", "not valid JSON"},
        BadText{"{} {}", "not valid JSON"}, BadText{"\"\xff\"", "not valid JSON"},
        BadText{"[]", "the saved text is not a JSON object"},
        BadText{"null", "the saved text is not a JSON object"},
        BadText{R"({"Playtime":"x"})", "/Playtime: expected a whole number"},
        BadText{R"({"Playtime":null})", "/Playtime: expected a whole number"},
        BadText{R"({"GameHours":3000000000})", "/GameHours: expected a whole number from "
                                               "-2147483648 to 2147483647, found 3000000000"},
        BadText{R"({"GameMinutes":1.5})", "/GameMinutes: expected a whole number"},
        BadText{R"({"Wallpaper":7})", "/Wallpaper: expected a string or null, found a number"},
        BadText{R"({"Gallery":"a"})", "/Gallery: expected an array of strings or null"},
        BadText{R"({"NodeHistory":["a",1]})", "/NodeHistory/1: expected a string or null, found a number"},
        BadText{R"({"Chapters":[["a"]]})", "/Chapters/0: expected a string or null, found an array"},
        BadText{R"({"Contacts":[]})", "/Contacts: expected an object or null, found an array"},
        BadText{R"({"Contacts":{"a/b":"g"}})", "/Contacts/a~1b: expected an object with Graph"},
        BadText{R"({"Contacts":{"m":{"Node":false}}})", "/Contacts/m/Node: expected a string or null, found a boolean"},
        BadText{R"({"Contacts":{"m":{"Delivered":-1}}})", "/Contacts/m/Delivered: expected a whole number from 0"},
        BadText{R"({"Contacts":{"m":{"Delivered":"2"}}})", "/Contacts/m/Delivered: expected a whole number from 0"},
        BadText{R"({"Relationships":{"m":"5"}})", "/Relationships/m: expected a whole number"},
        BadText{R"({"Relationships":{"m":-2147483649}})", "/Relationships/m: expected a whole number"}),
    // The index keeps two texts with the same error apart.
    [](const auto& info) { return "Case" + std::to_string(info.index) + "_" + testing::TestNameOf(info.param.error); });

TEST(SavedText, WriterEscapesWhatJsonRequiresAndNeverWritesInvalidUtf8) {
  GameStateData data;
  // The tail holds six bytes that form no valid UTF-8: a lone ff, the first two bytes of a
  // three-byte sequence, and a surrogate encoded in three bytes. 1 + 2 + 3 gives the six
  // replacement characters expected below. The 7f before them is valid and stays as it is, because
  // JSON requires escapes only for control characters below 20 hex, the quote and the backslash.
  data.Wallpaper = std::string("q\"b\\c\x01\x1f\x7f") + "é" + "\xff" + "\xe2\x82" + "\xed\xa0\x80";
  const std::string text = SerializeGameStateData(data);
  std::string replaced;
  for (int i = 0; i < 6; ++i) replaced += "\xEF\xBF\xBD";  // one per byte that fits no sequence
  const std::string expected = R"("Wallpaper":"q\"b\\c\u0001\u001f)" "\x7f" "é" + replaced + "\",";
  EXPECT_NE(text.find(expected), std::string::npos) << text;
  // With exceptions turned off, the parser marks bad input as discarded instead of throwing. The
  // output is checked both by this general parser and by the record's own reader.
  const Json parsed = Json::parse(text, nullptr, false);
  ASSERT_FALSE(parsed.is_discarded());
  EXPECT_TRUE(ParseGameStateData(text).data);
}

TEST(SavedText, LongHistoryReadsAndWritesBack) {
  GameStateData data;
  // The names are all different, so each is appended and its number is its position; the last one
  // has to be found at 19999 after reading back.
  for (int i = 0; i < 20000; ++i) data.NodeHistory->AddUnique("graph_node" + std::to_string(i));
  const std::string text = SerializeGameStateData(data);
  const GameStateData back = Parse(text);
  EXPECT_EQ(back.NodeHistory->IndexOf("graph_node19999"), 19999);
  EXPECT_EQ(SerializeGameStateData(back), text);
}

// ----- the clock -----

struct ClockCase {
  // The fields are the starting time, the amount added and the time expected, in the order used by
  // the rows below.
  int hours, minutes, addHours, addMinutes, expectHours, expectMinutes;
};

class ClockAdvance : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockAdvance, CarriesOnceAndWrapsOnce) {
  const ClockCase c = GetParam();
  GameStateData data;
  data.SetGameTime(c.hours, c.minutes);
  data.AddGameTime(c.addHours, c.addMinutes);
  EXPECT_EQ(data.GameHours, c.expectHours);
  EXPECT_EQ(data.GameMinutes, c.expectMinutes);
}

// From 23:58, adding 5 minutes makes 63, which carries to 24:03 and wraps to 0:03. Exactly 60
// minutes carries as well, so 23:50 plus 10 is 0:00. With one carry, 130 added minutes leave 70,
// and with one wrap, 10 plus 40 hours leave 26. Starting from a valid time, less than an hour of
// minutes and less than a day of hours stay within range.
INSTANTIATE_TEST_SUITE_P(Cases, ClockAdvance,
                         ::testing::Values(ClockCase{23, 58, 0, 5, 0, 3},
                                           ClockCase{10, 55, 2, 30, 13, 25},
                                           ClockCase{23, 50, 0, 10, 0, 0},
                                           ClockCase{22, 0, 3, 0, 1, 0},
                                           ClockCase{10, 0, 0, 130, 11, 70},  // one carry only
                                           ClockCase{10, 0, 40, 0, 26, 0}),  // one wrap only
                         [](const auto& info) {
                           const ClockCase& c = info.param;
                           return "At" + std::to_string(c.hours) + "h" + std::to_string(c.minutes) + "Add" +
                                  std::to_string(c.addHours) + "h" + std::to_string(c.addMinutes);
                         });

// ----- collections -----

TEST(StringList, IndexesFirstPositionsAndKeepsNullElements) {
  StringList list;
  list.Add("a");
  list.Add(std::nullopt);
  list.Add("b");
  list.Add("a");
  // AddUnique finds b at position 2 and adds nothing, while Add has just appended a second a. The
  // null element takes position 1, which is why c lands at 4.
  list.AddUnique("b");
  list.AddUnique("c");
  EXPECT_EQ(list.Items(), (std::vector<StringList::Element>{"a", std::nullopt, "b", "a", "c"}));
  EXPECT_EQ(list.IndexOf("a"), 0);
  EXPECT_EQ(list.IndexOf("c"), 4);
  EXPECT_EQ(list.IndexOf("z"), -1);
  EXPECT_FALSE(list.Contains(""));

  StringList copy = list;  // the index goes with the copy
  // The copy has five elements, so d goes to position 5. The original does not find d, so the two
  // lists share neither items nor index.
  copy.AddUnique("d");
  EXPECT_EQ(copy.IndexOf("d"), 5);
  EXPECT_EQ(list.IndexOf("d"), -1);
}

TEST(StringList, KeepsFirstPositionsAsTheIndexGrows) {
  // "key k" at 2k, then a repeat of "key k-150" (new while negative), across many growths
  // of the index; then the same after making room at once, in a moved list, and in a list
  // that takes the items over as read from storage.
  const auto fill = [](StringList& list) {
    // Step k appends "key k" at 2k and "key k-150" at 2k+1. From k = 150 on, the second is a
    // repeat whose first position must stand. For example, "key -1" is added once, at k = 149, so
    // its position is 299.
    for (int k = 0; k < 1000; ++k) {
      list.Add("key " + std::to_string(k));
      list.Add("key " + std::to_string(k - 150));
    }
  };
  StringList grown;
  fill(grown);
  StringList reserved;
  // Two additions in each of 1000 steps make 2000 items, so the whole fill fits in the room made
  // here.
  reserved.Reserve(2000);
  fill(reserved);
  StringList moved = std::move(reserved);
  const StringList taken(grown.Items());
  for (const StringList* list : std::initializer_list<const StringList*>{&grown, &moved, &taken}) {
    ASSERT_EQ(list->Size(), 2000u);
    for (int key = 0; key < 1000; ++key) ASSERT_EQ(list->IndexOf("key " + std::to_string(key)), 2 * key);
    EXPECT_EQ(list->IndexOf("key -1"), 299);
    EXPECT_EQ(list->IndexOf("key 1000"), -1);
    // Asked together, the same answers, held or not.
    std::vector<std::string> keys;
    // The range runs past both ends of what is held: -200 to -151 and 1000 to 1099 are absent, and
    // everything between is present.
    for (int key = -200; key < 1100; ++key) keys.push_back("key " + std::to_string(key));
    // The views point into the strings of keys, so that vector has to be complete before they are
    // made and must outlive them.
    const std::vector<std::string_view> views(keys.begin(), keys.end());
    std::vector<std::ptrdiff_t> positions(views.size());
    list->IndexOfEach(views, positions);
    for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(positions[i], list->IndexOf(keys[i])) << keys[i];
  }
  // The places are filled with 7 beforehand, so -1 in both shows that an empty list still writes
  // an answer for each key asked.
  std::vector<std::ptrdiff_t> none(2, 7);
  const std::vector<std::string_view> asked{"a", "b"};
  StringList().IndexOfEach(asked, none);
  EXPECT_EQ(none, (std::vector<std::ptrdiff_t>{-1, -1}));
}

TEST(OrderedMap, KeepsInsertionOrderWhenValuesChange) {
  OrderedMap<int> map;
  map.Set("b", 1);
  map.Set("a", 2);
  // Setting a known key changes its value in place, so b stays first with 3.
  map.Set("b", 3);
  EXPECT_EQ(map.Entries(), (std::vector<std::pair<std::string, int>>{{"b", 3}, {"a", 2}}));
  ASSERT_TRUE(map.Find("a"));
  EXPECT_EQ(*map.Find("a"), 2);
  EXPECT_EQ(map.Find("c"), nullptr);
}

TEST(GameStateData, MovingKeepsEverything) {
  GameStateData data;
  data.Playtime = 42;
  data.Gallery->Add("p");
  GameStateData moved = std::move(data);
  EXPECT_EQ(moved.Playtime, 42);
  EXPECT_TRUE(moved.Gallery->Contains("p"));
}

// 2147483600 + 100 would be 2147483700, which is 53 past the largest 32-bit value, and signed
// overflow is undefined in C++. The sum is held at the nearest end instead.
TEST(AddClamped, HoldsAtTheEndsOfTheRange) {
  EXPECT_EQ(AddClamped(2147483600, 100), 2147483647);
  EXPECT_EQ(AddClamped(-2147483600, -100), -2147483648);
  EXPECT_EQ(AddClamped(5, -3), 2);
}

}  // namespace
}  // namespace pl
