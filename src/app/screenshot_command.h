// `pocketline screenshot`: plays a story headless on a virtual clock, answering for the
// player, opens a view and writes one frame of the phone as PNG. Needs no display.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/choice_picker.h"
#include "app/command_options.h"
#include "content/language.h"

namespace pl {

struct ScreenshotOptions {
  std::filesystem::path out;
  std::filesystem::path content;
  std::optional<std::filesystem::path> data;  // none: a fresh game kept in memory
  std::optional<Language> language;
  double after = 30;  // virtual seconds of play before the view opens
  // "" (the home screen), "contacts", "chat:ASSET", "video:ASSET" or "live:ASSET".
  std::string open;
  // Virtual seconds between opening the view and drawing it.
  double hold = 0.5;
  PickPolicy pick = PickPolicy::First;
  std::uint32_t seed = 0;
  bool fast = false;
  // The accessibility settings the picture shows (stored, as --language is).
  std::optional<int> textSize;  // 100, 125, 150 or 200
  bool highContrast = false;
  // With a chat open: play on until it offers replies (at most kMaxReplyWait seconds).
  bool untilReplies = false;
  bool verbose = false;
  static constexpr double kMaxReplyWait = 120;
};

using ScreenshotParse = OptionsParse<ScreenshotOptions>;
ScreenshotParse ParseScreenshotOptions(const std::vector<std::string>& args);

// args: the words after `screenshot`. 0 when the picture was written, 1 when the story,
// the data folder, the view, the wait for replies or the file failed, 2 for a usage error.
int RunScreenshotCommand(const std::vector<std::string>& args);

}  // namespace pl
