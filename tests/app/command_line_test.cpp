// `pocketline --help`: the list of commands.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace pl {
namespace {

// "  coverage DIR" filled the old column exactly and ran into its summary.
TEST(CommandLine, EverySummaryStartsInOneColumnAfterAGap) {
  std::istringstream lines(CommandLineUsage());
  std::set<std::size_t> columns;
  int commands = 0;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("  ")) continue;
    ++commands;
    const std::size_t gap = line.find("  ", 2);
    ASSERT_NE(gap, std::string::npos) << line;
    columns.insert(line.find_first_not_of(' ', gap));
  }
  EXPECT_GT(commands, 1) << CommandLineUsage();
  EXPECT_EQ(columns.size(), 1u) << CommandLineUsage();
  EXPECT_NE(CommandLineUsage().find("  coverage DIR  "), std::string::npos) << CommandLineUsage();
}

}  // namespace
}  // namespace pl
