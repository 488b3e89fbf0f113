// System services the game asks of the platform: local time, platform kind, version, links,
// quitting and restarting the running scene.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/host.h"

namespace pl {

enum class PlatformKind { Desktop, Android, Mobile, Web, Editor };

// An http:// or https:// address with a host, made only of the characters an address needs
// (letters, digits and - . _ ~ : / ? # [ ] @ ! + , = %): no white space, quotes, $, ;, &, |,
// <, >, (, ), *, backslash or backtick, nothing a shell or an option parser would read.
bool IsWebAddress(std::string_view url);

struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0;
};

class System {
 public:
  virtual ~System() = default;
  virtual LocalDateTime Now() const;
  virtual PlatformKind Platform() const { return host::kBrowser ? PlatformKind::Web : PlatformKind::Desktop; }
  virtual std::string Version() const;
  virtual std::string SystemLanguage() const;
  // Opens a web address in the desktop's browser (in a browser build, a new tab); anything
  // IsWebAddress refuses is logged and dropped. The opener is started directly with the
  // address as its one argument.
  void OpenUrl(const std::string& url);
  virtual void Quit() { quitRequested = true; }
  // Asks for the running scene to be built anew at the end of the current frame.
  virtual void RestartScene() { restartRequested = true; }
  virtual void SetTargetFrameRate(int fps) { targetFrameRate = fps; }

  bool quitRequested = false;
  bool restartRequested = false;
  int targetFrameRate = -1;
  bool runInBackground = true;

 protected:
  // Starts a program with these arguments (argv[0] first), without a shell; the desktop's
  // does, tests record.
  virtual void Launch(const std::vector<std::string>& argv);
};

// A system whose clock is set by hand: tests.
class FixedClockSystem : public System {
 public:
  LocalDateTime Now() const override { return now; }
  PlatformKind Platform() const override { return platform; }
  std::string Version() const override { return "test"; }
  std::string SystemLanguage() const override { return language; }
  LocalDateTime now{2024, 3, 7, 21, 5};
  PlatformKind platform = PlatformKind::Desktop;
  std::string language = "English";
  // What OpenUrl asked to run, one argument list per call.
  std::vector<std::vector<std::string>> launched;

 protected:
  void Launch(const std::vector<std::string>& argv) override { launched.push_back(argv); }
};

}  // namespace pl
