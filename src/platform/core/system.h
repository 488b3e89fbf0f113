// System services the game asks of the platform: local time, platform kind, version, links,
// quitting and restarting the running scene.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace pl {

enum class PlatformKind { Desktop, Android, Mobile, Web, Editor };

struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0;
};

class System {
 public:
  virtual ~System() = default;
  virtual LocalDateTime Now() const;
  virtual PlatformKind Platform() const { return PlatformKind::Desktop; }
  virtual std::string Version() const;
  virtual std::string SystemLanguage() const;
  virtual void OpenUrl(const std::string& url);
  virtual void Quit() { quitRequested = true; }
  // Asks for the running scene to be built anew at the end of the current frame.
  virtual void RestartScene() { restartRequested = true; }
  virtual void SetTargetFrameRate(int fps) { targetFrameRate = fps; }

  bool quitRequested = false;
  bool restartRequested = false;
  int targetFrameRate = -1;
};

// A system whose clock is set by hand: tests.
class FixedClockSystem : public System {
 public:
  LocalDateTime Now() const override { return now; }
  std::string Version() const override { return "test"; }
  std::string SystemLanguage() const override { return language; }
  void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
  LocalDateTime now{2024, 3, 7, 21, 5};
  std::string language = "English";
  std::vector<std::string> openedUrls;
};

}  // namespace pl
