// The story's texts for translators: the rows, the CSV, and imports that change exactly the
// bytes of the translations and refuse stale rows.
#include "content/story_strings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/story_loader.h"
#include "content/temp_story.h"
#include "support/file_text.h"
#include "support/story_fixture.h"

namespace pl {
namespace {

namespace fs = std::filesystem;
using testing::FixtureCopy;

using testing::FileText;

// Checks how a story's texts travel out of a folder as rows, through CSV, and back into its JSON
// files. ReadStoryStrings gives the rows, a test alters some of them through Row, and
// ImportStoryStrings writes them back and reports what it changed or refused. Imports write to
// disk, so those tests work on a FixtureCopy. Files reads a whole folder into a map, so two
// snapshots differ as soon as a file appears, vanishes or changes by one byte.
std::map<std::string, std::string> Files(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = FileText(entry.path());
  return files;
}

// Returns a pointer into rows, valid until the vector is resized. The file is not compared, so the
// first row with this node and field wins. A missing row fails the test without stopping it; the
// caller then edits a shared dummy instead of following a null pointer.
StoryString* Row(std::vector<StoryString>& rows, const std::string& node, const std::string& field) {
  for (StoryString& row : rows)
    if (row.node == node && row.field == field) return &row;
  ADD_FAILURE() << "no row " << node << " " << field;
  static StoryString none;
  return &none;
}

TEST(StoryStrings, ListsEveryTranslatableTextOnce) {
  const StringsRead read = ReadStoryStrings(testing::FixturePath("tiny"));
  ASSERT_TRUE(read.errors.empty());
  // A row is identified by file, node and field together, and insert reports false in second when
  // the same key comes again.
  std::set<std::string> keys;
  for (const StoryString& row : read.rows) {
    EXPECT_TRUE(keys.insert(row.file + " " + row.node + " " + row.field).second) << "twice: " << row.node;
    EXPECT_NE(row.texts[0], "Emoji Smile") << "an emoji needs no translation";
  }
  std::vector<StoryString> rows = read.rows;
  EXPECT_EQ(Row(rows, "hello", "text")->texts[1], "Привет!\nТы получил моё фото?");
  EXPECT_EQ(Row(rows, "hello", "choices/0")->texts[0], "Yes");
  EXPECT_EQ(Row(rows, "concert", "choices/0/options/1")->texts[0], "Goodbye");
  EXPECT_EQ(Row(rows, "labels", "chat.back")->file, "ui.json");
  EXPECT_EQ(Row(rows, "timeSkips", "nextMorning")->texts[1].empty(), false);
  // The key has the same form as the ones built in the loop above.
  EXPECT_FALSE(keys.contains("graphs/mia_main.json glad text")) << "relationship numbers are not texts";
}

TEST(StoryStrings, CsvRoundTripsQuotesCommasAndLineBreaks) {
  const std::vector<StoryString> rows = {
      {"graphs/a.json", "n", "text", {"He said \"hi\", then\nleft", "", "x", "", "", ""}}};
  // The three bytes in front are the UTF-8 byte order mark; the reader has to skip it and still
  // recognise the first column's name.
  const CsvRead read = ReadStringsCsv("\xEF\xBB\xBF" + WriteStringsCsv(rows));
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.rows.size(), 1u);
  EXPECT_EQ(read.rows[0].texts, rows[0].texts);
  // Both a header that lacks columns and a quoted cell that is never closed must give an error
  // text.
  EXPECT_NE(ReadStringsCsv("file,node\r\n").error, "");
  EXPECT_NE(ReadStringsCsv("file,node,field,english\r\n\"open").error, "");
}

TEST(StoryStrings, ImportOfAnExportLeavesEveryFileByteIdentical) {
  const FixtureCopy story("tiny");
  const auto before = Files(story.Root());
  const ImportResult result = ImportStoryStrings(story.Root(), ReadStoryStrings(story.Root()).rows);
  EXPECT_TRUE(result.changedFiles.empty());
  EXPECT_TRUE(result.stale.empty() && result.unknown.empty() && result.errors.empty());
  EXPECT_EQ(Files(story.Root()), before);
}

TEST(StoryStrings, ImportChangesOnlyTheTranslatedValues) {
  const FixtureCopy story("first_story");
  const fs::path graph = story.Root() / "graphs" / "ana_main.json";
  const std::string before = FileText(graph);
  // The rows need a named vector here, because Row hands out pointers into it.
  std::vector<StoryString> rows = ReadStoryStrings(story.Root()).rows;
  Row(rows, "hello", "text")->texts[2] = "Salut ! C'est Ana.\nTu es libre ce soir ?";  // missing: inserted
  Row(rows, "hello", "choices/0")->texts[1] = "Да, конечно!";                       // present: replaced
  Row(rows, "cat", "text")->texts[1] = "";                                            // empty: left alone
  const ImportResult result = ImportStoryStrings(story.Root(), rows);
  // The inserted French text and the replaced Russian one count; the emptied cell does not.
  EXPECT_EQ(result.textsChanged, 2);
  EXPECT_EQ(result.changedFiles, std::vector<std::string>{"graphs/ana_main.json"});

  // The expected file is made by editing the old text rather than by dumping JSON, so a changed
  // indent or key order elsewhere would fail the comparison.
  std::string expected = before;
  const std::string russianLines = "\"russian\": [\"Привет! Это Аня.\", \"Ты свободен вечером?\"]";
  // The line break in the French cell becomes an array of two strings, placed right after the
  // Russian entry. If the Russian text were not found, replace would throw.
  expected.replace(expected.find(russianLines), russianLines.size(),
                   russianLines + ",\n     \"french\": [\"Salut ! C'est Ana.\", \"Tu es libre ce soir ?\"]");
  expected.replace(expected.find("\"Конечно!\""), std::string("\"Конечно!\"").size(), "\"Да, конечно!\"");
  EXPECT_EQ(FileText(graph), expected);
  EXPECT_TRUE(LoadStory(story.Root()).story) << "the story still loads";
}

TEST(StoryStrings, RowsWhoseEnglishChangedAreRefusedWithAList) {
  const FixtureCopy story("first_story");
  const auto before = Files(story.Root());
  std::vector<StoryString> rows = ReadStoryStrings(story.Root()).rows;
  StoryString* stale = Row(rows, "met", "text");
  // The row now claims another English text than the file holds, as if it had been exported
  // earlier. The French text gives the import something to refuse.
  stale->texts[0] = "Ana's brother here.";
  stale->texts[2] = "Le frère d'Ana.";
  // Only the node name changes and the vector keeps its size, so the row is looked up under a node
  // that the graph does not have.
  Row(rows, "hi", "text")->node = "gone";
  const ImportResult result = ImportStoryStrings(story.Root(), rows);
  EXPECT_EQ(result.stale, std::vector<std::string>{
                              "graphs/ben_main.json: met: text: the English text is now \"Ana's brother. Nice to "
                              "meet you!\", not \"Ana's brother here.\""});
  EXPECT_EQ(result.unknown, std::vector<std::string>{"graphs/ben_main.json: gone: text"});
  EXPECT_EQ(Files(story.Root()), before);
}

}  // namespace
}  // namespace pl
