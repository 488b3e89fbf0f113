// The desktop system services.
#include "platform/core/system.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <sys/wait.h>

#include "platform/core/log.h"

namespace pl {

LocalDateTime System::Now() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

std::string System::Version() const { return POCKETLINE_VERSION; }

std::string System::SystemLanguage() const {
  // LANG looks like ru_RU.UTF-8; only the language part matters here.
  const char* lang = std::getenv("LC_ALL");
  if (!lang || !*lang) lang = std::getenv("LANG");
  std::string code = lang ? std::string(lang).substr(0, 2) : "";
  if (code == "ru") return "Russian";
  if (code == "de") return "German";
  if (code == "fr") return "French";
  if (code == "pt") return "Portuguese";
  if (code == "es") return "Spanish";
  return "English";
}

void System::OpenUrl(const std::string& url) {
  // The address goes to xdg-open as one argument, never through a shell.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Warning("refusing to open a link that is not a web address: " + url);
    return;
  }
  // Double fork, so the browser is nobody's zombie child.
  pid_t pid = fork();
  if (pid == 0) {
    if (fork() == 0) {
      execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    _exit(0);
  }
  if (pid < 0) {
    Log::Warning("could not open " + url);
    return;
  }
  waitpid(pid, nullptr, 0);
}

}  // namespace pl
