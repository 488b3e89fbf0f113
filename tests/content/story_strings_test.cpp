// The story's texts for translators: the rows, the CSV, and imports that change exactly the
// bytes of the translations and refuse stale rows.
#include "content/story_strings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/story_loader.h"
#include "support/temp_story.h"
#include "support/file_text.h"
#include "support/story_fixture.h"

namespace pl {
namespace {

namespace fs = std::filesystem;
using testing::FixtureCopy;

using testing::FileText;

// Maps each regular file's path, relative to the root, to its whole content. Two such maps are
// equal only when no file was added, removed or altered by even one byte, which is how the tests
// below prove that an import left the story alone.
std::map<std::string, std::string> Files(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = FileText(entry.path());
  return files;
}

// Returns the first row with this node and field; the file is not compared. The pointer goes into
// the caller's vector, so it must not be used after the vector grows. On a miss the test is marked
// failed, and a shared empty row is returned so that the caller can still dereference the result.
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
  // The three parts of a row's key are joined with spaces, and insert() reports false when the
  // same key comes a second time.
  std::set<std::string> keys;
  for (const StoryString& row : read.rows) {
    EXPECT_TRUE(keys.insert(row.file + " " + row.node + " " + row.field).second) << "twice: " << row.node;
    EXPECT_NE(row.texts[0], "Emoji Smile") << "an emoji needs no translation";
  }
  std::vector<StoryString> rows = read.rows;
  // The texts are indexed by language: 0 is English, 1 Russian, 2 French and 3 German. The lines
  // of one message are joined with "\n".
  EXPECT_EQ(Row(rows, "hello", "text")->texts[1], "Привет!\nТы получил моё фото?");
  EXPECT_EQ(Row(rows, "hello", "choices/0")->texts[0], "Yes");
  EXPECT_EQ(Row(rows, "concert", "choices/0/options/1")->texts[0], "Goodbye");
  EXPECT_EQ(Row(rows, "labels", "chat.back")->file, "ui.json");
  // The contacts list, the chats and the chapters show names in the player's language.
  EXPECT_EQ(Row(rows, "actors/mia", "name")->texts[0], "Mia");
  EXPECT_EQ(Row(rows, "chapters/ch2", "name")->file, "story.json");
  EXPECT_EQ(Row(rows, "timeSkips", "nextMorning")->texts[1].empty(), false);
  EXPECT_FALSE(keys.contains("graphs/mia_main.json glad text")) << "relationship numbers are not texts";
}

TEST(StoryStrings, CsvRoundTripsQuotesCommasAndLineBreaks) {
  const std::vector<StoryString> rows = {
      {"graphs/a.json", "n", "text", {"He said \"hi\", then\nleft", "", "x", "", "", ""}}};
  // The three bytes in front are a UTF-8 byte order mark, which the reader must skip, or the first
  // column would not be recognised as "file".
  const CsvRead read = ReadStringsCsv("\xEF\xBB\xBF" + WriteStringsCsv(rows));
  ASSERT_EQ(read.error, "");
  // Stops the test here if the count is wrong, because the next line reads rows[0].
  ASSERT_EQ(read.rows.size(), 1u);
  EXPECT_EQ(read.rows[0].texts, rows[0].texts);
  EXPECT_NE(ReadStringsCsv("file,node\r\n").error, "");
  // The header is complete this time, so the error can only come from the quote that is never
  // closed.
  EXPECT_NE(ReadStringsCsv("file,node,field,english\r\n\"open").error, "");
}

TEST(StoryStrings, ImportOfAnExportLeavesEveryFileByteIdentical) {
  const FixtureCopy story("tiny");
  const auto before = Files(story.Root());
  // The rows go straight from the export into the import, so every translation equals what the
  // file already holds and there is nothing to write.
  const ImportResult result = ImportStoryStrings(story.Root(), ReadStoryStrings(story.Root()).rows);
  EXPECT_TRUE(result.changedFiles.empty());
  EXPECT_TRUE(result.stale.empty() && result.unknown.empty() && result.errors.empty());
  EXPECT_EQ(Files(story.Root()), before);
}

TEST(StoryStrings, ImportChangesOnlyTheTranslatedValues) {
  const FixtureCopy story("first_story");
  const fs::path graph = story.Root() / "graphs" / "ana_main.json";
  const std::string before = FileText(graph);
  std::vector<StoryString> rows = ReadStoryStrings(story.Root()).rows;
  // The row holds both lines in one string; in the JSON they become an array with one element for
  // each line, as the expected text below shows.
  Row(rows, "hello", "text")->texts[2] = "Salut ! C'est Ana.\nTu es libre ce soir ?";  // missing: inserted
  Row(rows, "hello", "choices/0")->texts[1] = "Да, конечно!";                       // present: replaced
  Row(rows, "cat", "text")->texts[1] = "";                                            // empty: left alone
  const ImportResult result = ImportStoryStrings(story.Root(), rows);
  // Only the French insertion and the Russian replacement count. The emptied Russian cell is
  // neither a change nor a deletion.
  EXPECT_EQ(result.textsChanged, 2);
  EXPECT_EQ(result.changedFiles, std::vector<std::string>{"graphs/ana_main.json"});

  // The expected file is made by editing the original text by hand, so any reformatting elsewhere
  // in the file would make the comparison fail.
  std::string expected = before;
  const std::string russianLines = "\"russian\": [\"Привет! Это Аня.\", \"Вечером есть время?\"]";
  expected.replace(expected.find(russianLines), russianLines.size(),
                   russianLines + ",\n     \"french\": [\"Salut ! C'est Ana.\", \"Tu es libre ce soir ?\"]");
  // The search includes the quotation marks, so it matches the whole JSON value and not the same
  // word inside a longer text.
  expected.replace(expected.find("\"Конечно!\""), std::string("\"Конечно!\"").size(), "\"Да, конечно!\"");
  EXPECT_EQ(FileText(graph), expected);
  EXPECT_TRUE(LoadStory(story.Root()).story) << "the story still loads";
}

TEST(StoryStrings, RowsWhoseEnglishChangedAreRefusedWithAList) {
  const FixtureCopy story("first_story");
  const auto before = Files(story.Root());
  std::vector<StoryString> rows = ReadStoryStrings(story.Root()).rows;
  StoryString* stale = Row(rows, "met", "text");
  // The row's English no longer matches the story's, so the French set on the next line must not
  // be written either: it may translate a sentence that has changed.
  stale->texts[0] = "Ana's brother here.";
  stale->texts[2] = "Le frère d'Ana.";
  // The row is looked up under its real name first and renamed afterwards, so the import meets a
  // node that the graph does not have.
  Row(rows, "hi", "text")->node = "gone";
  const ImportResult result = ImportStoryStrings(story.Root(), rows);
  EXPECT_EQ(result.stale, std::vector<std::string>{
                              "graphs/ben_main.json: met: text: the English text is now \"Ana's brother. Nice to "
                              "meet you!\", not \"Ana's brother here.\""});
  EXPECT_EQ(result.unknown, std::vector<std::string>{"graphs/ben_main.json: gone: text"});
  EXPECT_EQ(Files(story.Root()), before);
}

// Each would write a wrong or broken story file; the reader refuses it, naming the rows.
TEST(StoryStrings, TablesThatWouldDamageAStoryAreRefusedWithTheirPlace) {
  const std::string header = "file,node,field,english,russian\r\n";
  // Ends with the comma after the English cell, so that each case can append its own Russian cell.
  const std::string row = "graphs/ana_main.json,hello,text,Hi,";
  // Rows are counted from 1 with the header as row 1. In the first case the repeated text
  // therefore stands in rows 2 and 4, with an unrelated row 3 between them.
  const struct {
    std::string csv;
    std::string error;
  } cases[] = {
      {header + row + "Привет\r\n" + "x,y,z,Other,\r\n" + row + "Здравствуй\r\n",
       "rows 2 and 4 are both the text graphs/ana_main.json: hello: text; keep one of them"},
      {header + row + "Caf\xE9\r\n",
       "row 2, column 5 (\"russian\"): the text is not UTF-8; save the table as UTF-8 CSV"},
      {"file,node,field,english,russian,russian\r\n" + row + "A,B\r\n",
       "row 1: columns 5 and 6 are both named \"russian\""},
  };
  for (const auto& [csv, error] : cases) {
    const CsvRead read = ReadStringsCsv(csv);
    EXPECT_EQ(read.error, error);
    // An error discards the whole table; the rows that were read before the bad one are not handed
    // out.
    EXPECT_TRUE(read.rows.empty());
  }
}

// Rows handed over directly, past the reader's checks: two translations of one place are
// never both written into the file.
TEST(StoryStrings, ImportNeverLeavesAFileThatDoesNotRead) {
  const FixtureCopy story("first_story");
  const auto before = Files(story.Root());
  std::vector<StoryString> rows = ReadStoryStrings(story.Root()).rows;
  Row(rows, "hello", "text")->texts[2] = "Salut !";
  // Appends a copy of the row, after which pointers from earlier Row() calls may dangle. Only the
  // copy gets the second translation below, so "Salut !" and "Bonjour !" compete for one place.
  rows.push_back(*Row(rows, "hello", "text"));
  rows.back().texts[2] = "Bonjour !";
  const ImportResult result = ImportStoryStrings(story.Root(), rows);
  EXPECT_EQ(result.errors, std::vector<std::string>{"graphs/ana_main.json: not changed: two translations for one place"});
  EXPECT_EQ(Files(story.Root()), before);
}

TEST(StoryStrings, NamesOfContactsAndChaptersAreImported) {
  const FixtureCopy story("first_story");
  std::vector<StoryString> rows = ReadStoryStrings(story.Root()).rows;
  Row(rows, "actors/ana", "name")->texts[1] = "Аня";
  Row(rows, "chapters/ch1", "name")->texts[3] = "Hallo";
  const ImportResult result = ImportStoryStrings(story.Root(), rows);
  // Both names are stored in story.json, so the file is listed once although two texts changed.
  EXPECT_EQ(result.changedFiles, std::vector<std::string>{"story.json"});
  const auto loaded = LoadStory(story.Root());
  ASSERT_TRUE(loaded.story);
  EXPECT_EQ(loaded.story->actorsLibrary.Actors.front()->Russian, "Аня");
  EXPECT_EQ(loaded.story->chaptersLibrary.Chapters.front()->German, "Hallo");
}

}  // namespace
// A script's texts are keyed by graph and node; their translations go back as the lines
// under the English lines, and no other line of the script changes.
TEST(StoryStrings, ScriptsExportAndImportTheirTranslationLines) {
  const FixtureCopy story("first_script");
  const std::filesystem::path script = story.Root() / "graphs" / "ana.chat";
  const std::string before = FileText(script);
  std::vector<StoryString> rows = ReadStoryStrings(story.Root()).rows;
  // The node part of the key is the graph name, a slash and a name that follows the node's first
  // English line. The row's file is the script itself.
  StoryString* hello = Row(rows, "ana_main/hi-it-s-ana", "text");
  ASSERT_TRUE(hello);
  EXPECT_EQ(hello->file, "graphs/ana.chat");
  EXPECT_EQ(hello->texts[1], "Привет! Это Аня.\nВечером есть время?");
  hello->texts[2] = "Salut ! C'est Ana.\nTu es libre ce soir ?";
  StoryString* reply = Row(rows, "ana_main/hi-it-s-ana", "choices/0");
  ASSERT_TRUE(reply);
  reply->texts[1] = "Конечно же!";
  reply->texts[3] = "Klar!";
  const ImportResult result = ImportStoryStrings(story.Root(), rows);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(result.errors.empty()) << result.errors.front();
  // Counts texts, not lines: the French of the message, which has two lines, and the Russian and
  // German of the reply make three.
  EXPECT_EQ(result.textsChanged, 3);

  std::string expected = before;
  // Puts lines directly behind the first place where the given text occurs. The anchors end with a
  // line break, so the new lines start on a line of their own.
  const auto insert = [&](const std::string& after, const std::string& lines) {
    expected.insert(expected.find(after) + after.size(), lines);
  };
  insert("  ru: Привет! Это Аня.\n", "  fr: Salut ! C'est Ana.\n");
  insert("  ru: Вечером есть время?\n", "  fr: Tu es libre ce soir ?\n");
  const std::string sure = "  ru: Конечно!\n";
  // The Russian line is replaced where it stands, and the German one, which the script did not
  // have, follows it.
  expected.replace(expected.find(sure), sure.size(), "  ru: Конечно же!\n  de: Klar!\n");
  EXPECT_EQ(FileText(script), expected);
  const auto loaded = LoadStory(story.Root());
  ASSERT_TRUE(loaded.story);
  const DSDialogueSO& node = *loaded.story->graphs.front().UngroupedDialogues.front();
  // Loading joins the two separate "fr:" lines again into the same text that the row carried.
  EXPECT_EQ(node.French, "Salut ! C'est Ana.\nTu es libre ce soir ?");
  EXPECT_EQ(node.Choices[0].German, "Klar!");
}

}  // namespace pl
