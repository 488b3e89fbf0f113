// The debug log: three levels, written to standard error; tests capture the lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pl {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
  bool operator==(const LogLine&) const = default;
};

// The log is a process-wide service, like the debug log of an engine. Where the lines go is
// decided by the one sink installed; by default it writes to standard error.
class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Replaces the sink and returns the previous one.
  static Sink SetSink(Sink sink);
  // Lower levels than this are dropped by the default sink (the game runs quieter than tests).
  static void SetStderrLevel(LogLevel minimum);
  // Whether a line of `level` goes anywhere: a caller that writes thousands of lines may skip
  // building the ones nobody reads.
  static bool Wants(LogLevel level);
};

// Collects every line written while it exists; the previous sink is restored afterwards.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  std::vector<std::string> Texts() const;
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  Log::Sink previous_;
};

}  // namespace pl
