// The debug log's own sink on standard error, beside a tool's output on standard output, and
// lines written from several threads at once.
#include "platform/core/log.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <thread>
#include <vector>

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

// `play` reads the story on a thread of its own while the main thread starts SDL, and both
// log: every line reaches the sink whole, none lost.
TEST(Log, LinesFromSeveralThreadsAllReachTheSink) {
  constexpr int kThreads = 4, kLines = 2000;
  LogCapture capture;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t)
    writers.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Log::Warning("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  for (std::thread& writer : writers) writer.join();
  ASSERT_EQ(capture.Lines().size(), static_cast<std::size_t>(kThreads * kLines));
  EXPECT_TRUE(capture.Contains("thread 3 line 1999"));
}

}  // namespace
}  // namespace pl
