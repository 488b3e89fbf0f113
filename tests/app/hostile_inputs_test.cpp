// Every command's file inputs fed what a user (or an attacker) might pass instead of a story
// folder or a file: a folder, a FIFO, a symbolic-link loop, /dev/zero and a file that is not
// UTF-8, given directly and as a file inside a story folder. Each command must end by itself
// with a status and a message: no uncaught exception, no crash, no wait for a writer or for
// the end of an endless file. Each run is a child process, so one that hangs or aborts fails
// its case alone.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "support/file_text.h"
#include "support/story_fixture.h"
#include "support/temp_folder.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  bool ended = false;  // exited by itself within the time allowed
  int status = -1;
  std::string output;  // standard output and error together
};

Outcome RunInChild(const std::vector<std::string>& words, const fs::path& log) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::alarm(60);  // a read that waits for ever ends the child by a signal
    std::vector<std::string> args = {"pocketline"};
    args.insert(args.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data());
    std::fflush(nullptr);
    ::_exit(status);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return {WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), testing::FileText(log)};
}

class HostileInputs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkfifo((temp / "fifo").c_str(), 0600), 0);
    fs::create_symlink(temp / "loop", temp / "loop");
    fs::create_directory(temp / "folder");
    std::ofstream(temp / "latin1.txt", std::ios::binary) << "file,node,field,english\r\ncaf\xE9,\xFF\xFE,x,y\r\n";
    fs::copy(testing::FixturePath("first_story"), good, fs::copy_options::recursive);
  }

  std::vector<fs::path> Hostile() const {
    return {temp / "folder", temp / "fifo", temp / "loop", "/dev/zero", temp / "latin1.txt"};
  }

  // A copy of the good story with `file` replaced by the hostile `what`.
  fs::path StoryWith(const std::string& file, const fs::path& what, int index) const {
    const fs::path story = temp / ("story" + std::to_string(index));
    fs::copy(good, story, fs::copy_options::recursive);
    fs::remove(story / file);
    if (what == temp / "folder") fs::create_directory(story / file);
    else if (what == temp / "fifo") ::mkfifo((story / file).c_str(), 0600);
    else if (what == temp / "loop") fs::create_symlink(story / file, story / file);
    else if (what == "/dev/zero") fs::create_symlink("/dev/zero", story / file);
    else fs::copy_file(what, story / file);
    return story;
  }

  void ExpectEnds(const std::vector<std::string>& words) {
    const Outcome outcome = RunInChild(words, temp / "log.txt");
    std::string call;
    for (const std::string& word : words) call += word + " ";
    EXPECT_TRUE(outcome.ended) << call << "ended by signal " << -outcome.status << ":\n" << outcome.output;
    if (outcome.ended && outcome.status != 0)
      EXPECT_FALSE(outcome.output.empty()) << call << "failed without a word";
  }

  const testing::TempFolder temp;
  const fs::path good = temp / "good";
  const std::string out = (temp / "out.file").string();
  const std::string data = (temp / "data").string();
};

TEST_F(HostileInputs, EveryCommandEndsWithAStatusOnEachFileInput) {
  for (const fs::path& hostile : Hostile()) {
    const std::string h = hostile.string();
    SCOPED_TRACE(h);
    const std::vector<std::vector<std::string>> calls = {
        {"check", h},
        {"graph", h},
        {"coverage", h, "--runs", "1"},
        {"strings", h, "status"},
        {"strings", h, "export", out},
        {"strings", good.string(), "import", h},
        {"autoplay", "--content", h},
        {"autoplay", "--content", good.string(), "--data", h},
        {"screenshot", "--content", h, "--out", out},
        {"screenshot", "--content", good.string(), "--data", h, "--out", out, "--after", "0"},
        {"saves", "list", "--data", h},
        {"saves", "show", "1", "--data", h},
        {"saves", "import", "1", h, "--data", data},
        {"play", "--content", h},
    };
    for (const auto& call : calls) ExpectEnds(call);
  }
}

TEST_F(HostileInputs, EveryCommandEndsWithAStatusOnEachFileOfAStory) {
  int index = 0;
  for (const char* file : {"story.json", "ui.json", "graphs/ana_main.json", "images/ana.png"})
    for (const fs::path& hostile : Hostile()) {
      const std::string story = StoryWith(file, hostile, index++).string();
      SCOPED_TRACE(std::string(file) + " as " + hostile.string());
      for (const auto& call : std::vector<std::vector<std::string>>{
               {"check", story},
               {"strings", story, "status"},
               {"autoplay", "--content", story},
           })
        ExpectEnds(call);
    }
}

}  // namespace
}  // namespace pl
