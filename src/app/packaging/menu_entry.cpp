// The desktop entry and summary every package of a game shares.
#include <string>

#include "app/packaging/package_job.h"

namespace pl {

std::string GameSummary() { return "interactive story played in a phone messenger"; }

std::string DesktopEntry(const GameIdentity& game, const std::string& exec, const std::string& icon) {
  // In a desktop entry's value a backslash starts an escape; the name holds no line breaks.
  std::string name;
  for (const char c : game.name) name += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" + name + "\n"
         "Comment=An " + GameSummary() + "\n"
         "Exec=" + exec + "\n"
         "Icon=" + icon + "\n"
         "Terminal=false\n"
         "Categories=Game;AdventureGame;\n"
         "Keywords=story;interactive fiction;messenger;\n";
}

}  // namespace pl
