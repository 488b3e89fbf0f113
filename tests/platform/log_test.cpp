// The debug log's own sink on standard error, beside a tool's output on standard output.
#include "platform/core/log.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <string>

namespace pl {
namespace {

// A transcript line still in standard output's buffer is written before the log line, so a
// reader of both (`2>&1`) never sees a log line cut into it or ahead of it.
TEST(Log, ALineOnStandardErrorComesAfterWhatStandardOutputHolds) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(ends[1], 1);
    ::dup2(ends[1], 2);
    ::close(ends[0]);
    Log::SetSink(nullptr);
    Log::SetStderrLevel(LogLevel::Info);
    std::cout << "<- Mia: Hello\n<- Mia: How a";
    std::cout << "re you?\n";
    Log::Warning("Mia relationship: 5");
    std::cout << "-> Mia: Fine\n";
    std::cout.flush();
    ::_exit(0);
  }
  ::close(ends[1]);
  std::string all;
  char buffer[256];
  for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;) all.append(buffer, static_cast<std::size_t>(got));
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(all, "<- Mia: Hello\n<- Mia: How are you?\nwarning: Mia relationship: 5\n-> Mia: Fine\n");
}

}  // namespace
}  // namespace pl
