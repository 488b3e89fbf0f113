// The story script reader: what each construct makes of a graph, the names it gives nodes
// without labels, and its errors with their line, column and quoted line.
#include "content/script_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/story_loader.h"
#include "support/story_builder.h"
#include "support/temp_story.h"
#include "support/test_names.h"

namespace pl {
namespace {

// The nodes of the first graph as "name type [start] -> next, next" lines, choices by their
// target ("." for none), the text after a colon and the attachment in brackets.
std::string Outline(std::string_view script) {
  const ScriptRead read = ReadScript(script, "main");
  std::string outline;
  // Issues are written ahead of the nodes, so a script that reports one cannot match an outline
  // that expects none.
  for (const ScriptIssue& issue : read.issues) outline += "issue " + issue.message + "\n";
  const Json& graph = read.graphs.at(0);
  const auto nodes = [&](const Json& list, const std::string& prefix) {
    for (const Json& node : list) {
      outline += prefix + node["name"].get<std::string>() + " " + node["type"].get<std::string>();
      if (node.value("start", false)) outline += " start";
      // A node with one line stores its text as a string and one with several as an array. The
      // array's compact JSON goes inside the same quotes, so two lines read "["Hi!","Are you
      // there?"]".
      if (node.contains("text")) outline += " \"" + (node["text"].is_array() ? node["text"].dump() : node["text"].get<std::string>()) + "\"";
      if (node.contains("attachment")) outline += " " + node["attachment"].dump();
      outline += " ->";
      for (const Json& choice : node["choices"])
        outline += " " + choice["text"].get<std::string>() + ":" + choice.value("next", ".");
      outline += "\n";
    }
  };
  nodes(graph["dialogues"], "");
  for (const Json& group : graph["groups"]) nodes(group["dialogues"], group["groupName"].get<std::string>() + "/");
  return outline;
}

// name becomes the last part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct FormCase {
  const char* name;
  const char* script;
  const char* outline;
};

class ScriptFormTest : public ::testing::TestWithParam<FormCase> {};

// The whole outline is compared, so an extra node, a changed name or a lost link fails a case even
// when its main construct is read correctly.
TEST_P(ScriptFormTest, MakesTheGraphTheFormStandsFor) { EXPECT_EQ(Outline(GetParam().script), GetParam().outline); }

// Lines gather in one node until something closes it, such as an attachment or an arrow. A reply
// without a target leads to the following node: Yes goes to good, No to its label, and Bye, with
// END, nowhere. An if without else falls through in the same way, but the False of a wait has no
// next. The first node is the start unless a label is marked (start), as b is. Unlabelled nodes
// are named from their text or effect, -2 giving relationship-minus-2, and a repeated name gets a
// number, as in yes-2.
const FormCase kForms[] = {
    {"LinesFlowIntoTheNextNode",
     "Rosa: Hi!\nRosa: Are you there?\n[photo beach]\nRosa: Look.\n",
     "hi SingleChoice start \"[\"Hi!\",\"Are you there?\"]\" {\"photo\":\"beach\"} -> Next:look\n"
     "look SingleChoice \"Look.\" -> Next:.\n"},
    {"RepliesWithoutTargetFallThrough",
     "Rosa: Ok?\n* Yes\n* No -> no\n* Bye -> END\nRosa: Good.\n== no\nRosa: Pity.\n",
     "ok MultipleChoice start \"Ok?\" -> Yes:good No:no Bye:.\ngood SingleChoice \"Good.\" -> Next:no\n"
     "no SingleChoice \"Pity.\" -> Next:.\n"},
    {"StepsAndEnd",
     "Rosa: One\n-> three\nRosa: Two\n-> END\n== three\nRosa: Three\n",
     "one SingleChoice start \"One\" -> Next:three\ntwo SingleChoice \"Two\" -> Next:.\nthree SingleChoice \"Three\" -> Next:.\n"},
    {"WaitUntilAndIfElse",
     "wait until flag met\nif photo beach -> b else -> c\nif chapter ch2 -> c\n== b\nRosa: B\n== c\nRosa: C\n",
     "wait-flag-met BranchChoice start {\"trigger\":\"met\"} -> True:if-photo-beach False:.\n"
     "if-photo-beach BranchChoice {\"photo\":\"beach\"} -> True:b False:c\n"
     "if-chapter-ch2 BranchChoice {\"chapter\":\"ch2\"} -> True:c False:b\n"
     "b SingleChoice \"B\" -> Next:c\nc SingleChoice \"C\" -> Next:.\n"},
    {"ConditionWithItsOwnChoices",
     "if live show\n* False -> x\n* True\n== x\nRosa: X\n",
     "if-live-show BranchChoice start {\"live\":\"show\"} -> False:x True:x\nx SingleChoice \"X\" -> Next:.\n"},
    {"RelationshipAndEffectsOfEveryKind",
     "[relationship +5]\n[flag met]\n[relationship -2]\n[photos pair]\n[player photo me]\n[video v]\n[live l]\n"
     "[contact zoe]\n[skip morning]\n[chapter ch2]\n[jump other]\n",
     "relationship-5 Relationship start \"+5\" {\"trigger\":\"met\"} -> Next:relationship-minus-2\n"
     "relationship-minus-2 Relationship \"-2\" {\"photoGroup\":\"pair\"} -> Next:player-photo-me\n"
     "player-photo-me SingleChoice {\"playerPhoto\":\"me\"} -> Next:video-v\n"
     "video-v SingleChoice {\"video\":\"v\"} -> Next:live-l\nlive-l SingleChoice {\"live\":\"l\"} -> Next:contact-zoe\n"
     "contact-zoe SingleChoice {\"actor\":\"zoe\"} -> Next:skip-morning\n"
     "skip-morning SingleChoice {\"delay\":\"morning\"} -> Next:chapter-ch2\n"
     "chapter-ch2 SingleChoice {\"chapter\":\"ch2\"} -> Next:jump-other\n"
     "jump-other SingleChoice {\"graph\":\"other\"} -> Next:.\n"},
    {"LabelsMarksAndGroups",
     "== a\nRosa: A\n== b (start, step)\n* Go -> a\ngroup Drafts\nRosa: Later\n",
     "a SingleChoice \"A\" -> Next:b\nb SingleChoice start -> Go:a\nDrafts/later SingleChoice \"Later\" -> Next:.\n"},
    {"AlikeLinesGetNumberedNames",
     "Rosa: Yes.\n-> END\nRosa: Yes!\n-> END\n== yes-3\nRosa: Yes?\n",
     "yes SingleChoice start \"Yes.\" -> Next:.\nyes-2 SingleChoice \"Yes!\" -> Next:.\nyes-3 SingleChoice \"Yes?\" -> Next:.\n"},
    {"EscapesAndTranslations",
     "Rosa: a \\\\ b\n  ru: а\nRosa:\n  ru: б\n  ru: в\n* x -\\> y\\nz -> END\n  de: d\n",
     "a-b MultipleChoice start \"[\"a \\\\ b\",\"\"]\" -> x -> y\nz:.\n"},
};
// GoogleTest builds each test's name from the string this lambda returns, so a failure names the
// form and not just its index.
INSTANTIATE_TEST_SUITE_P(Table, ScriptFormTest, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

// The second line has two translations and both are kept, in order, so the Russian list can be
// longer than the English one without an issue. The short code ru becomes the key "russian", on
// the node for lines and on the choice for a reply.
TEST(ScriptReaderTest, TranslationsFollowTheirLines) {
  const ScriptRead read = ReadScript("Rosa: One\n  ru: Один\nRosa: Two\n  ru: Два\n  ru: Три\n* Yes\n  ru: Да\n", "main");
  const Json& node = read.graphs[0]["dialogues"][0];
  EXPECT_EQ(node["russian"], Json::parse(R"(["Один", "Два", "Три"])"));
  EXPECT_EQ(node["choices"][0]["russian"], "Да");
  EXPECT_TRUE(read.issues.empty());
}

TEST(ScriptReaderTest, EditingALineRenamesOnlyItsNode) {
  const auto names = [](std::string_view script) {
    std::vector<std::string> names;
    const ScriptRead read = ReadScript(script, "main");
    for (const Json& node : read.graphs[0]["dialogues"]) names.push_back(node["name"]);
    return names;
  };
  // The "-> END" steps close each node; without them the contact's lines would run together into
  // one. Names come from a node's own text and not its position, so the nodes after the edited one
  // keep theirs.
  const auto before = names("Rosa: Hello\n-> END\nRosa: How are you?\n-> END\nRosa: Fine.\n-> END\nRosa: Bye\n");
  const auto after = names("Rosa: Hello\n-> END\nRosa: How are you today?\n-> END\nRosa: Fine.\n-> END\nRosa: Bye\n");
  ASSERT_EQ(before.size(), after.size());
  EXPECT_EQ(after, (std::vector<std::string>{"hello", "how-are-you-today", "fine", "bye"}));
  EXPECT_NE(before[1], after[1]);
}

// The first graph takes the name passed to ReadScript, and === opens another under its own name.
// speakers has one entry for each graph here, so Rosa is there twice.
TEST(ScriptReaderTest, GraphsOfAFileAndTheirSpeakers) {
  const ScriptRead read = ReadScript("Rosa: Hi\n=== rosa_two\nRosa: Again\n", "rosa");
  ASSERT_EQ(read.graphs.size(), 2u);
  EXPECT_EQ(read.graphs[0]["fileName"], "rosa");
  EXPECT_EQ(read.graphs[1]["fileName"], "rosa_two");
  EXPECT_EQ(read.speakers, (std::vector<std::string>{"Rosa", "Rosa"}));
  // A spot is looked up by the path of a value in the JSON, led by the index of its graph. Its
  // line counts from 1 in the whole file, not from the graph's heading.
  EXPECT_EQ(FindScriptSpot(read.spots, "/1/dialogues/0/text").line, 3);
  EXPECT_EQ(FindScriptSpot(read.spots, "/1/fileName").line, 2);
}

// ----- errors, as the loader and the checker report them -----

struct ErrorCase {
  const char* script;
  const char* error;  // the first error's first line
};

class ScriptErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ScriptErrorTest, NamesFileLineAndColumnAndQuotesTheLine) {
  const testing::TempStory folder;
  testing::SmallStory().Write(folder.Root());
  // The script takes the place of main.json, so a graph named main can come only from main.chat
  // while the story's actor still refers to it.
  std::filesystem::remove(folder.Root() / "graphs" / "main.json");
  folder.Write("graphs/main.chat", GetParam().script);
  const StoryLoadResult loaded = LoadStory(folder.Root());
  // A match anywhere in the list will do. FormatIssue puts the quoted line under the message, so
  // only the text up to the first line break is compared; with no break, find gives npos and
  // substr keeps it all.
  const auto found = std::find_if(loaded.errors.begin(), loaded.errors.end(), [](const ContentIssue& issue) {
    const std::string text = FormatIssue(issue);
    return text.substr(0, text.find('\n')) == GetParam().error;
  });
  ASSERT_NE(found, loaded.errors.end()) << "first error: " << (loaded.errors.empty() ? "none" : FormatIssue(loaded.errors[0]));
  // An error placed in story.json, like the one for a script whose only graph is "other", has no
  // script line to compare with.
  if (found->file != "graphs/main.chat") return;
  std::string_view script = GetParam().script;
  for (int i = 1; i < std::stoi(found->place); ++i) script.remove_prefix(script.find('\n') + 1);
  EXPECT_EQ(found->quote, script.substr(0, script.find('\n')));
  EXPECT_NE(FormatIssue(*found).find("\n    | " + found->quote + "\n    | "), std::string::npos);
}

// Columns count from 1 and include the indentation: in "  [relationship lots]" two spaces, the
// bracket, the word and a space put "lots" at column 17. An error about an unknown name points at
// the name itself, as with "nowhere" at column 10. The script headed "=== other" leaves no graph
// named main, so its error lands in story.json, where the actor's entryDialogue asks for it.
const ErrorCase kErrors[] = {
    {"Mia: Hi\nwhat is this\n", "graphs/main.chat:2:1: expected a line of the contact (\"Rosa: Hello!\"), a reply "
                                "(\"* Hi! -> next\"), a label (\"== name\"), an effect in brackets (\"[photo beach]\") "
                                "or a translation (\"ru: …\")"},
    {"Mia: Hi\n* Yes -> nowhere\n", "graphs/main.chat:2:10: no node named \"nowhere\" in this graph"},
    {"Mia: Hi\n[photo sea]\n", "graphs/main.chat:2:8: no photo named \"sea\""},
    {"Mia: Hi\n[sticker cat]\n",
     "graphs/main.chat:2:2: unknown effect \"sticker cat\" (expected photo, photos, player photo, video, live, "
     "contact, skip, chapter, flag, jump or relationship)"},
    {"Mia: Hi\n[photo beach\n", "graphs/main.chat:2:1: an effect in brackets ends with \"]\": \"[photo beach]\""},
    {"Mia: Hi\n  [relationship lots]\n",
     "graphs/main.chat:2:17: [relationship …] takes a whole number: [relationship +5] or [relationship -2]"},
    {"Mia: Hi\nMai: Hello\n",
     "graphs/main.chat:2:1: a graph holds one contact's lines: these are \"Mia\"'s since line 1, not \"Mai\"'s"},
    {"ru: Привет\nMia: Hi\n",
     "graphs/main.chat:1:1: a translation goes under the line it translates (a contact's line, a reply or a label)"},
    {"Mia: Hi\n* Yes\n-> END\n",
     "graphs/main.chat:3:1: a reply list ends its node: put the target after the reply (\"* Yes -> next\")"},
    {"== hello\nMia: Hi\n== hello\nMia: Again\n",
     "graphs/main.chat:3:4: duplicate node name \"hello\" in this graph (first defined on line 1)"},
    {"== END\nMia: Hi\n", "graphs/main.chat:1:4: END stands for the end of a conversation and cannot name a node"},
    {"== a (begin)\nMia: Hi\n", "graphs/main.chat:1:7: a label's marks are (start) and (step), not \"begin\""},
    {"wait until sticker cat\n",
     "graphs/main.chat:1:12: a condition names a kind and a name: \"flag met_mia\", \"photo beach\", \"live concert\", "
     "\"contact mira\" or \"chapter ch2\""},
    {"Mia: Hi\nif photo beach -> \n", "graphs/main.chat:2:1: an arrow names where it leads: \"-> name\", or \"-> END\""},
    {"=== other\nMia: Hi\n", "story.json: /actors/0/entryDialogue: no graph named \"main\""},
    {"Mia: Hi\n[relationship 3]\n[photos beach]\n", "graphs/main.chat:3:9: no photo group named \"beach\""},
};
// The index keeps names apart when two errors agree in the 60 characters kept; GoogleTest does not
// accept repeated names in one table.
INSTANTIATE_TEST_SUITE_P(Table, ScriptErrorTest, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return testing::TestNameOf(info.param.error).substr(0, 60) + "_" + std::to_string(info.index); });

}  // namespace
}  // namespace pl
