// The Debian package game-id_VERSION_amd64.deb: the same game, using Debian's SDL2 and fonts.
//
//   /usr/games/ID                                  the executable, stripped
//   /usr/share/games/ID/                           game.json and the story (see PackagedGame)
//   /usr/share/applications/ID.desktop             the menu entry
//   /usr/share/icons/hicolor/256x256/apps/ID.png   its icon
//   /usr/share/metainfo/ID.metainfo.xml            the AppStream description software centres show
//   /usr/share/doc/ID/copyright, changelog.gz      what Debian asks of every package
//   /usr/share/man/man6/ID.6.gz                    the manual page
// The fonts are not copied: the package depends on fonts-dejavu-core, whose files the game
// falls back to when its own folder has none.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/markup_escape.h"
#include "app/packaging/package_files.h"
#include "app/packaging/package_job.h"
#include "app/run_program.h"
#include "platform/core/packaged_game.h"
#include "platform/sdl/sdl_icon.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

// Builds the package by laying out its file tree in the job's work folder and handing that tree to
// dpkg-deb. The stripped program, the story, the icon and the generated texts go under usr first.
// dpkg-shlibdeps then reads the finished executable for its library dependencies, and the control
// file comes after that because it needs both those and the size of usr. Every step reports
// through the same `error` string, and the first failure ends the build.
constexpr const char* kDebianTools[] = {"dpkg-deb", "dpkg-shlibdeps", "strip", "gzip"};
// Completes both the message for a tool that is not on the path and the one for a tool that
// failed, so it has to name the packages of all four tools.
constexpr const char* kDebianHint = "the Debian packages dpkg-dev, binutils and gzip; scripts/setup.sh installs them";

// A text for roff: backslashes written as \e, and no line may start with a control character.
std::string RoffEscaped(std::string_view text) {
  std::string escaped;
  // A hyphen becomes \- so that roff keeps it as a plain minus that can be copied into a shell.
  for (const char c : text) escaped += c == '\\' ? std::string("\\e") : c == '-' ? std::string("\\-") : std::string(1, c);
  // The zero-width \& in front makes roff read a leading dot or apostrophe as text, not as a
  // request: ".rain-1" becomes "\&.rain\-1". Only the first character is tested, so the text is
  // taken to be one line.
  if (!escaped.empty() && (escaped.front() == '.' || escaped.front() == '\'')) escaped.insert(0, "\\&");
  return escaped;
}

// "Name <address>" from DEBFULLNAME and DEBEMAIL (what Debian's own tools read), else a
// placeholder naming the game's authors.
std::string Maintainer(const GameIdentity& game) {
  const char* name = std::getenv("DEBFULLNAME");
  const char* mail = std::getenv("DEBEMAIL");
  // An unset or empty variable, or one with a line break or angle bracket, gives way to the
  // fallback, since it would break the one-line "Name <address>" form. Name and address are judged
  // separately, so one can be real while the other is the placeholder.
  const auto oneLine = [](const char* text) {
    return text && *text && std::string_view(text).find_first_of("\n\r<>") == std::string_view::npos;
  };
  const std::string who = oneLine(name) ? name : "The authors of " + game.name;
  const std::string address = oneLine(mail) ? mail : game.id + "@authors.invalid";
  return who + " <" + address + ">";
}

struct Dates {
  std::string day;     // 2027-01-02, for AppStream
  std::string rfc2822; // Sat, 02 Jan 2027 13:22:40 +0000, for the changelog
};

// Both texts come from one reading of the clock, so they cannot fall on different days. The time
// is broken down as UTC because the +0000 in the changelog format is written out literally.
Dates Today() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char day[16], rfc[64];
  std::strftime(day, sizeof day, "%Y-%m-%d", &utc);
  std::strftime(rfc, sizeof rfc, "%a, %d %b %Y %H:%M:%S +0000", &utc);
  return {day, rfc};
}

// The paragraph that describes the game, in AppStream's metainfo and in the package's control.
std::string Description(const GameIdentity& game) {
  return game.name + " is a single-player interactive story played inside a simulated phone messenger: its "
                     "characters write to you one message at a time, and you answer by tapping a reply.";
}

std::string Metainfo(const GameIdentity& game, const Dates& dates) {
  // A bare & or < in the name would make the XML unreadable, so it is escaped here, and the
  // description, which repeats the name, is escaped where it is inserted. The launchable entry
  // must match the name of the .desktop file that BuildDebianPackage writes.
  const std::string name = EscapeMarkup(game.name);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<component type=\"desktop-application\">\n"
         "  <id>" + game.id + "</id>\n"
         "  <metadata_license>CC0-1.0</metadata_license>\n"
         "  <name>" + name + "</name>\n"
         "  <summary>" + GameSummary() + "</summary>\n"
         "  <description>\n"
         "    <p>" + EscapeMarkup(Description(game)) + "</p>\n"
         "  </description>\n"
         "  <launchable type=\"desktop-id\">" + game.id + ".desktop</launchable>\n"
         "  <categories>\n    <category>Game</category>\n    <category>AdventureGame</category>\n  </categories>\n"
         "  <content_rating type=\"oars-1.1\"/>\n"
         "  <releases>\n    <release version=\"" + game.version + "\" date=\"" + dates.day + "\"/>\n  </releases>\n"
         "</component>\n";
}

// The year is the first four characters of the day: "2027-01-02" gives "2027".
std::string Copyright(const GameIdentity& game, const Dates& dates) {
  return game.name + " " + game.version + "\n\n"
         "Copyright " + dates.day.substr(0, 4) + " the authors of " + game.name + ".\n\n"
         "The story (its texts, pictures and sounds) is the work of its authors, who made\n"
         "this package with `pocketline package`.\n";
}

// The extended description: lines of at most 79 characters, each after one space.
std::string DescriptionLines(const std::string& text) {
  std::string lines, line;
  std::size_t start = 0;
  while (start < text.size()) {
    // The last word has no space after it, so min ends it at the end of the text; start then lies
    // past the end and the loop stops.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string word = text.substr(start, end - start);
    start = end + 1;
    // The added 1 is the space before the word: a line of 75 takes a word of 3 and reaches 79,
    // while a word of 4 would make 80 and starts a new line. A word longer than 79 is not split
    // but gets a line to itself, and the test for an empty line keeps a blank one from being
    // written before it.
    if (!line.empty() && line.size() + 1 + word.size() > 79) {
      lines += " " + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines += " " + line + "\n";
  return lines;
}

// The layout is fixed by Debian's changelog format: two spaces before the star, one before the
// dashes and two between the maintainer and the date.
std::string Changelog(const GameIdentity& game, const Dates& dates) {
  return game.id + " (" + game.version + ") unstable; urgency=medium\n\n"
         "  * Packaged with pocketline package.\n\n"
         " -- " + Maintainer(game) + "  " + dates.rfc2822 + "\n";
}

// Section 6 is the one for games and has to agree with the .6 ending and the man6 folder the page
// is written to. The .IR request sets its arguments in italic and roman by turns without a space
// between, so the full stop follows the path directly in upright type.
std::string ManualPage(const GameIdentity& game) {
  return ".TH " + RoffEscaped(game.id) + " 6 \"\" \"" + game.version + "\" \"Games\"\n"
         ".SH NAME\n" + RoffEscaped(game.id) + " \\- " + RoffEscaped(game.name) + ", an interactive story\n"
         ".SH SYNOPSIS\n.B " + RoffEscaped(game.id) + "\n[\\fICOMMAND\\fR] [\\fIOPTIONS\\fR]\n"
         ".SH DESCRIPTION\nPlays the story in a window; progress is saved after every message under\n"
         ".IR $XDG_DATA_HOME/" + RoffEscaped(game.id) + " .\nRun\n.B " + RoffEscaped(game.id) +
         " \\-\\-help\nfor the other commands.\n";
}

// Writes `text` gzipped (gzip -9n: no name or time inside, as Debian wants) to `file`.gz.
bool WriteGzipped(const fs::path& file, std::string_view text, std::string& error) {
  if (!WriteFile(file, text, FileMode::Data, error)) return false;
  // gzip replaces the plain file with the .gz one, so just the compressed file ends up in the
  // package, and -f lets it overwrite an earlier result. The mode is therefore set on the .gz name
  // afterwards.
  const ProgramRun gzip = RunProgram({"gzip", "-9nf", file.string()});
  if (!gzip.Ok()) {
    error = ProgramFailure(gzip, "gzip", kDebianHint);
    return false;
  }
  return SetMode(file.string() + ".gz", FileMode::Data, error);
}

std::optional<std::string> SharedLibraryDepends(const fs::path& work, const fs::path& executable,
                                                std::string& error) {
  // dpkg-shlibdeps reads debian/control (empty is enough) and the package tree under debian/.
  if (!WriteFile(work / "debian" / "control", "", FileMode::Data, error)) return std::nullopt;
  // Runs inside `work`, where the tool looks for debian/control, and names the program relative to
  // it, as in debian/ID/usr/games/ID. With -O the result is printed and not written to a substvars
  // file.
  const ProgramRun run = RunProgram({"dpkg-shlibdeps", "-O", executable.lexically_relative(work).string()}, work);
  const std::string key = "shlibs:Depends=";
  // Looks for the key so that other lines in the output do no harm, then takes the rest of that
  // line: "shlibs:Depends=libc6, libx" gives "libc6, libx". A run that succeeds without printing
  // the key still counts as a failure.
  const std::size_t at = run.output.find(key);
  if (!run.Ok() || at == std::string::npos) {
    error = ProgramFailure(run, "dpkg-shlibdeps", kDebianHint);
    return std::nullopt;
  }
  const std::size_t end = run.output.find('\n', at);
  return run.output.substr(at + key.size(), end == std::string::npos ? std::string::npos : end - at - key.size());
}

// Installed-Size is in units of 1024 bytes, rounded up: 2049 bytes give (2049 + 1023) / 1024 = 3.
// The fonts are added by hand because dpkg-shlibdeps finds libraries only. The lines from
// DescriptionLines start with a space, which is what makes them a continuation of the Description
// field.
std::string Control(const GameIdentity& game, const std::string& depends, std::uintmax_t bytes) {
  return "Package: " + game.id + "\n"
         "Version: " + game.version + "\n"
         "Architecture: amd64\n"
         "Maintainer: " + Maintainer(game) + "\n"
         "Installed-Size: " + std::to_string((bytes + 1023) / 1024) + "\n"
         "Depends: " + depends + ", fonts-dejavu-core\n"
         "Section: games\n"
         "Priority: optional\n"
         "Description: " + game.name + " - " + GameSummary() + "\n" +
         DescriptionLines(Description(game));
}

}  // namespace

std::optional<std::string> DebianPackageMissing() {
  // Names the first tool not found, in the order of the list, and returns nothing when all are
  // there.
  for (const char* tool : kDebianTools)
    if (!IsOnPath(tool)) return std::string(tool) + " is not installed (" + kDebianHint + ")";
  return std::nullopt;
}

std::optional<fs::path> BuildDebianPackage(const PackageJob& job, std::string& error) {
  const GameIdentity& game = job.game;
  const fs::path work = job.work / "debian";
  // The second "debian" is deliberate: dpkg-shlibdeps expects the package tree at debian/ID below
  // the folder it runs in. Everything under `root` is packed, while the control file it reads,
  // beside `root`, is not.
  const fs::path root = work / "debian" / game.id;
  const fs::path usr = root / "usr";
  const fs::path data = usr / PackagedGame::FolderUnderPrefix(game.id);
  const fs::path executable = usr / "games" / game.id;
  const fs::path doc = usr / "share" / "doc" / game.id;
  const Dates dates = Today();
  const PackagedGame manifest{game.id, game.name, game.version, {}};

  if (!MakeFolder(executable.parent_path(), error)) return std::nullopt;
  // strip writes to a new file with -o, so the program that is running keeps its symbols and stays
  // unchanged.
  const ProgramRun strip = RunProgram({"strip", "--strip-unneeded", "-o", executable.string(), job.executable.string()});
  if (!strip.Ok()) {
    error = ProgramFailure(strip, "strip", kDebianHint);
    return std::nullopt;
  }
  const std::string icons = "icons/hicolor/" + std::to_string(kIconSize) + "x" + std::to_string(kIconSize) + "/apps/";
  // The chain stops at the first step that fails, leaving that step's message in `error`.
  const bool built =
      SetMode(executable, FileMode::Program, error) && CopyStory(job.story, data / "story", error) &&
      WriteFile(data / "game.json", manifest.ManifestText(), FileMode::Data, error) &&
      WriteFile(usr / "share" / "applications" / (game.id + ".desktop"),
                DesktopEntry(game, "/usr/games/" + game.id, game.id), FileMode::Data, error) &&
      CopyFile(job.icon, usr / "share" / (icons + game.id + ".png"), FileMode::Data, error) &&
      WriteFile(usr / "share" / "metainfo" / (game.id + ".metainfo.xml"), Metainfo(game, dates), FileMode::Data,
                error) &&
      WriteFile(doc / "copyright", Copyright(game, dates), FileMode::Data, error) &&
      WriteGzipped(doc / "changelog", Changelog(game, dates), error) &&
      WriteGzipped(usr / "share" / "man" / "man6" / (game.id + ".6"), ManualPage(game), error);
  if (!built) return std::nullopt;
  const std::optional<std::string> depends = SharedLibraryDepends(work, executable, error);
  if (!depends) return std::nullopt;
  // Written once usr is complete, since its bytes are counted for the size; DEBIAN lies outside
  // usr and is not counted. The folder modes come last so that they cover the DEBIAN folder too.
  if (!WriteFile(root / "DEBIAN" / "control", Control(game, *depends, FolderBytes(usr)), FileMode::Data, error) ||
      !SetFolderModes(root, error))
    return std::nullopt;

  const fs::path final = job.out / DebianPackageName(game);
  // dpkg-deb writes under this temporary name, so a build that fails halfway leaves nothing under
  // the final name; Publish is reached only after it succeeds.
  const fs::path partial = job.out / (DebianPackageName(game) + ".partial");
  // gzip rather than dpkg-deb's default xz: the pictures and sounds hardly shrink, and xz
  // would take several times as long over them.
  const ProgramRun build = RunProgram({"dpkg-deb", "--root-owner-group", "-Zgzip", "--build", root.string(), partial.string()});
  if (!build.Ok()) {
    fs::remove(partial);
    error = ProgramFailure(build, "dpkg-deb", kDebianHint);
    return std::nullopt;
  }
  if (!Publish(partial, final, error)) return std::nullopt;
  return final;
}

}  // namespace pl
