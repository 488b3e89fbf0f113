// The debug log's default sink and the capture used by tests.
#include "platform/core/log.h"

#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>

namespace pl {
namespace {

// Sends each debug line to a single process-wide sink, which at first prints to standard error.
// The level, sink and flag are function-local statics, so they are ready on first use, even during
// static initialisation. LogCapture swaps in a sink that stores lines and puts the earlier one
// back when it ends.
LogLevel& StderrLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}

// A tool's output and the log often share a terminal or a file (`2>&1`): what the program
// wrote to standard output goes out first, and the log line in one write, so a log line
// never lands inside another line.
void WriteToStderr(const LogLine& line) {
  if (line.level < StderrLevel()) return;
  const char* prefix = line.level == LogLevel::Error     ? "error: "
                       : line.level == LogLevel::Warning ? "warning: "
                                                         : "";
  std::string text = prefix + line.text + '\n';
  std::cout.flush();
  std::fflush(stdout);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

Log::Sink& CurrentSink() {
  static Log::Sink sink = WriteToStderr;
  return sink;
}

bool& SinkIsStderr() {
  static bool isStderr = true;
  return isStderr;
}

// `play` reads the story and the saves on threads of their own, which log beside the main
// thread: one line at a time reaches the sink (a capture's list included). Recursive, so a
// sink that logs does not wait on itself.
std::recursive_mutex& SinkLock() {
  static std::recursive_mutex lock;
  return lock;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  const std::lock_guard<std::recursive_mutex> held(SinkLock());
  CurrentSink()(line);
}

Log::Sink Log::SetSink(Sink sink) {
  const std::lock_guard<std::recursive_mutex> held(SinkLock());
  Sink previous = std::move(CurrentSink());
  SinkIsStderr() = !sink;
  CurrentSink() = sink ? std::move(sink) : Sink(WriteToStderr);
  return previous;
}

// Write() itself drops nothing; with the flag set, this mirrors the test in WriteToStderr. At a
// minimum of Warning, Info gives false and Error true.
bool Log::Wants(LogLevel level) { return !SinkIsStderr() || level >= StderrLevel(); }

void Log::SetStderrLevel(LogLevel minimum) { StderrLevel() = minimum; }

LogCapture::LogCapture() {
  // The sink holds `this`, so nested captures must end in reverse order, or a sink to a destroyed
  // capture would be reinstalled.
  previous_ = Log::SetSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> texts;
  for (const auto& line : lines_) texts.push_back(line.text);
  return texts;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> texts;
  for (const auto& line : lines_)
    if (line.level == level) texts.push_back(line.text);
  return texts;
}

// Matches a whole line's text, not a part of it.
bool LogCapture::Contains(std::string_view text) const {
  for (const auto& line : lines_)
    if (line.text == text) return true;
  return false;
}

}  // namespace pl
