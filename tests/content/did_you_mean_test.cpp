// The nearest known name to a misspelt one, and the loader's messages that offer it.
#include "content/did_you_mean.h"

#include <gtest/gtest.h>

#include "content/story_loader.h"
#include "support/story_builder.h"
#include "support/temp_story.h"

namespace pl {
namespace {

TEST(DidYouMean, OffersTheNameOneSlipAway) {
  const std::vector<std::string_view> keys = {"text", "type", "default", "choices", "entryDialogue", "name"};
  const struct {
    std::string_view written;
    std::optional<std::string_view> meant;
  } cases[] = {
      {"defualt", "default"},             // two neighbours swapped
      {"Default", "default"},             // case
      {"choice", "choices"},              // a letter dropped
      {"entryDialog", "entryDialogue"},   // two dropped from a long name
      {"txet", "text"},
      {"colour", std::nullopt},           // nothing near
      {"entry", std::nullopt},            // a part of a long name is not a slip
  };
  for (const auto& [written, meant] : cases) EXPECT_EQ(NearestName(written, keys), meant) << written;
  EXPECT_EQ(DidYouMean("defualt", keys), "; did you mean \"default\"?");
  EXPECT_EQ(DidYouMean("colour", keys), "");
}

TEST(DidYouMean, TheLoaderOffersItForKeysTypesAndAttachmentKinds) {
  const testing::TempStory folder;
  testing::StoryFiles json = testing::SmallStory().Files();
  json.story["actors"][0]["defualt"] = true;
  json.graphs["main"]["dialogues"][0]["type"] = "Multiplechoice";
  json.graphs["main"]["dialogues"][1]["attachment"] = {{"phot", "beach"}};
  json.Write(folder.Root());
  const StoryLoadResult load = LoadStory(folder.Root());
  std::string messages;
  for (const auto* list : {&load.errors, &load.warnings})
    for (const ContentIssue& issue : *list) messages += issue.message + "\n";
  EXPECT_NE(messages.find("unknown key \"defualt\"; did you mean \"default\"?"), std::string::npos) << messages;
  EXPECT_NE(messages.find("unknown node type \"Multiplechoice\" (expected SingleChoice, MultipleChoice, BranchChoice "
                          "or Relationship); did you mean \"MultipleChoice\"?"),
            std::string::npos) << messages;
  EXPECT_NE(messages.find("did you mean \"photo\"?"), std::string::npos) << messages;
}

}  // namespace
}  // namespace pl
