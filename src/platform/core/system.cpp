// The desktop system services.
#include "platform/core/system.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <sys/wait.h>

#include "platform/core/host.h"
#include "platform/core/log.h"

namespace pl {

LocalDateTime System::Now() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 2 is March 2024.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

std::string System::Version() const { return POCKETLINE_VERSION; }

std::string System::SystemLanguage() const {
  // LANG looks like ru_RU.UTF-8; only the language part matters here.
  const char* lang = std::getenv("LC_ALL");
  // An empty LC_ALL counts as unset, so LANG decides then too.
  if (!lang || !*lang) lang = std::getenv("LANG");
  // pt_BR.UTF-8 is cut to "pt"; with neither variable set the code is empty and falls through to
  // English.
  std::string code = lang ? std::string(lang).substr(0, 2) : "";
  if (code == "ru") return "Russian";
  if (code == "de") return "German";
  if (code == "fr") return "French";
  if (code == "pt") return "Portuguese";
  if (code == "es") return "Spanish";
  return "English";
}

bool IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("https://"))
    rest = url.substr(8);
  else if (url.starts_with("http://"))
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/' || rest.front() == '-') return false;  // no host
  constexpr std::string_view kMarks = "-._~:/?#[]@!+,=%";
  // The scheme is checked again with the rest, so kMarks has to keep ':' and '/'. Bytes outside
  // ASCII match neither test, so an address with such letters must come percent-encoded.
  for (const char c : url) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum && kMarks.find(c) == std::string_view::npos) return false;
  }
  return true;
}

void System::OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("refusing to open a link that is not a plain web address: " + url);
    return;
  }
  if constexpr (host::kBrowser)
    host::OpenInBrowserTab(url);  // a browser tab spawns no programs
  else
    Launch({"xdg-open", url});
}

void System::Launch(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // These pointers borrow the strings of argv, which must stay unchanged until the exec.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  // execvp finds the end of the list by this null pointer.
  args.push_back(nullptr);
  // Double fork, so the browser is nobody's zombie child; exec, never a shell.
  pid_t pid = fork();
  if (pid == 0) {
    if (fork() == 0) {
      execvp(args[0], args.data());
      // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers copied
      // from the game, which exit would run and flush a second time.
      _exit(127);
    }
    _exit(0);
  }
  if (pid < 0) {
    Log::Warning("could not start " + argv.front());
    return;
  }
  // Reaps the middle child, which exits right after its own fork, so the wait does not last as
  // long as the started program.
  waitpid(pid, nullptr, 0);
}

}  // namespace pl
