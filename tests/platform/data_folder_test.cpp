// The player's data folder: its name from the story folder, the XDG rules and making it.
#include "platform/core/data_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace pl::testing {
namespace {

// Follows the player's data folder from the story's folder name, through the environment, to a
// directory on disk. StoryName gives the last part of the path, DefaultFor puts it under the data
// home, and Prepare creates that folder or the one it is given. Failures come back as a missing
// folder with an error text, so the tests look at both.
TEST(DataFolder, StoryNameIsTheLastComponentInSafeCharacters) {
  // A space and a bracket become one underscore apiece, hence the two in My_Story__v2_. A dot is
  // kept inside a name but not at its start, and a name with nothing usable left falls back to
  // "story".
  const std::pair<const char*, const char*> cases[] = {
      {"/work/main/content/demo", "demo"},
      {"content/demo/", "demo"},
      {"stories/My Story (v2)", "My_Story__v2_"},
      {"stories/Привет", "story"},
      {"stories/.hidden", "_hidden"},
      {"/", "story"},
      {"a/b/../c.d-e_f", "c.d-e_f"},
  };
  for (const auto& [folder, name] : cases) EXPECT_EQ(DataFolder::StoryName(folder), name) << folder;
  EXPECT_EQ(DataFolder::StoryName("."), DataFolder::StoryName(std::filesystem::current_path()));
}

TEST(DataFolder, DefaultFollowsXdgDataHomeThenHome) {
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    ScopedEnv home("HOME", "/home/p");
    EXPECT_EQ(DataFolder::DefaultFor("content/demo"), "/xdg/data/pocketline/demo");
  }
  {
    // The XDG rules accept absolute paths only, so a relative value counts as not set and HOME
    // decides.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
    ScopedEnv home("HOME", "/home/p");
    EXPECT_EQ(DataFolder::DefaultFor("content/demo"), "/home/p/.local/share/pocketline/demo");
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "");
    EXPECT_EQ(DataFolder::DefaultFor("content/demo"), std::nullopt);
    // With neither variable usable there is no default, and the error must point the player to the
    // option that names a folder.
    const DataFolder::Result result = DataFolder::Prepare(std::nullopt, "content/demo");
    EXPECT_FALSE(result.folder);
    EXPECT_NE(result.error.find("--data"), std::string::npos);
  }
}

TEST(DataFolder, PrepareMakesTheFolderAndAGivenFolderWins) {
  TempFolder temp;
  // Points the default into the temporary folder, so the test makes nothing in the real home.
  ScopedEnv xdg("XDG_DATA_HOME", temp.Path().c_str());
  const DataFolder::Result standard = DataFolder::Prepare(std::nullopt, "x/demo");
  ASSERT_TRUE(standard.folder) << standard.error;
  EXPECT_EQ(*standard.folder, temp.Path() / "pocketline" / "demo");
  EXPECT_TRUE(std::filesystem::is_directory(*standard.folder));

  // Neither "mine" nor "deep" exists yet, so the missing parent must be made as well.
  const DataFolder::Result given = DataFolder::Prepare(temp / "mine/deep", "x/demo");
  ASSERT_TRUE(given.folder);
  EXPECT_EQ(*given.folder, temp / "mine/deep");
  EXPECT_TRUE(std::filesystem::is_directory(*given.folder));
  EXPECT_TRUE(DataFolder::OpenPreferences(*given.folder).store);
  EXPECT_TRUE(std::filesystem::exists(given.folder->string() + "/preferences.sqlite3"));

  // The unnamed stream closes at the end of this statement, leaving an ordinary file where a
  // folder is wanted.
  std::ofstream(temp / "file") << "x";
  const DataFolder::Result blocked = DataFolder::Prepare(temp / "file", "x/demo");
  EXPECT_FALSE(blocked.folder);
  EXPECT_NE(blocked.error.find((temp / "file").string()), std::string::npos) << blocked.error;
}

}  // namespace
}  // namespace pl::testing
