// `pocketline strings` as a translator's round trip runs it: export, an edited CSV back, and
// the exit status and list of a stale row.
#include "app/strings_command.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/temp_story.h"
#include "support/file_text.h"

namespace pl {
namespace {

namespace fs = std::filesystem;
using testing::FileText;

TEST(StringsCommand, ExportImportAndStatus) {
  const testing::FixtureCopy story("first_story");
  const std::string folder = story.Root().string();
  const std::string csv = (story.Root() / "texts.csv").string();
  std::ostringstream out, err;
  ASSERT_EQ(RunStringsCommand({folder, "export", csv}, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "77 texts written to " + csv + "\n");

  std::ostringstream status;
  EXPECT_EQ(RunStringsCommand({folder, "status"}, status, err), 0);
  EXPECT_NE(status.str().find("Russian     3 missing or blank\nFrench      12 missing or blank"), std::string::npos)
      << status.str();

  // A translator fills in French while an author rewords one English line.
  std::string edited = FileText(csv);
  const std::string cat = "Look who is here.,\"Смотри, кто тут.\",";
  edited.replace(edited.find(cat), cat.size(), cat + "Regarde qui est là.");
  edited.replace(edited.find("Sure!,"), 6, "Sure thing!,");
  std::ofstream(csv, std::ios::binary) << edited;
  std::ostringstream imported, refused;
  EXPECT_EQ(RunStringsCommand({folder, "import", csv}, imported, refused), 1);
  EXPECT_EQ(imported.str(), "1 text changed in 1 file\n");
  EXPECT_NE(refused.str().find("graphs/ana_main.json: hello: choices/0: the English text is now \"Sure!\""),
            std::string::npos) << refused.str();
  EXPECT_NE(FileText(story.Root() / "graphs" / "ana_main.json").find("\"french\": \"Regarde qui est là.\""),
            std::string::npos);

  std::ostringstream none, usage;
  EXPECT_EQ(RunStringsCommand({folder, "export"}, none, usage), 2);
  EXPECT_NE(usage.str().find("export needs one CSV file"), std::string::npos);
}

// A disk that fills up while the file is written, as a small file-size limit makes it (in
// a child process, which the limit does not outlive): the story file stays whole and no
// temporary file is left beside it.
TEST(StringsCommand, AFullDiskLeavesTheStoryAsItWasAndNoTemporaryFile) {
  const testing::FixtureCopy story("first_story");
  const std::string folder = story.Root().string();
  const std::string csv = (story.Root() / "texts.csv").string();
  std::ostringstream out, err;
  ASSERT_EQ(RunStringsCommand({folder, "export", csv}, out, err), 0) << err.str();
  std::string edited = FileText(csv);
  const std::string cat = "Look who is here.,\"Смотри, кто тут.\",";
  edited.replace(edited.find(cat), cat.size(), cat + "Regarde qui est là.");
  std::ofstream(csv, std::ios::binary) << edited;
  const fs::path graph = story.Root() / "graphs" / "ana_main.json";
  const std::string before = FileText(graph);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{256, 256};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::ostringstream imported, refused;
    const int exit = RunStringsCommand({folder, "import", csv}, imported, refused);
    const bool said = refused.str().find("graphs/ana_main.json: cannot be written (left as it was)") != std::string::npos;
    ::_exit(exit == 1 && said ? 0 : 10 + exit);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child exit " << WEXITSTATUS(status);
  EXPECT_EQ(FileText(graph), before);
  EXPECT_FALSE(fs::exists(graph.string() + ".import"));
}

}  // namespace
}  // namespace pl
