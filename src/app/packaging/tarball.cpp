// The desktop bundle: a folder that runs where it is unpacked, as NAME-VERSION-linux-x86_64.tar.gz.
//
//   NAME-VERSION-linux-x86_64/
//     ID                  the launcher (what a player starts)
//     ID.desktop, ID.png  a menu entry that starts the launcher beside it, and the icon
//     games/ID            the executable, stripped, its run path $ORIGIN/../lib
//     lib/                every library it needs beyond the C and C++ runtime
//     share/games/ID/     game.json, the story, the fonts (see PackagedGame), and espeak-ng's
//                         voice data when the game reads aloud through it
#include <algorithm>
#include <string>
#include <vector>

#include "app/packaging/package_files.h"
#include "app/packaging/package_job.h"
#include "app/packaging/shared_libraries.h"
#include "app/run_program.h"
#include "platform/core/packaged_game.h"

namespace pl {
namespace {

constexpr const char* kTarballTools[] = {"ldd", "strip", "patchelf", "tar"};

// The bundled speech library finds its voices where ESPEAK_DATA_PATH says (the folder holding
// espeak-ng-data).
std::string Launcher(const GameIdentity& game) {
  // The id holds only [a-z0-9.+-]: it needs no quoting inside the double quotes.
  const std::string data = "$here/" + PackagedGame::FolderUnderPrefix(game.id).string();
  return "#!/bin/sh\n"
         "# Starts the game from wherever this folder lies; links to this file work too.\n"
         "here=$(dirname \"$(readlink -f \"$0\")\")\n"
         "if [ -d \"" + data + "/espeak-ng-data\" ]; then export ESPEAK_DATA_PATH=\"" + data + "\"; fi\n"
         "exec \"$here/games/" + game.id + "\" \"$@\"\n";
}

// espeak-ng's voice data, beside the library in Debian's layout, with the dictionaries of the
// game's six languages only (the others are most of its size).
bool InstallSpeechData(const std::vector<SharedLibrary>& libraries, const std::filesystem::path& to,
                       std::string& error) {
  namespace fs = std::filesystem;
  const auto speech = std::find_if(libraries.begin(), libraries.end(),
                                   [](const SharedLibrary& library) { return library.name.starts_with("libespeak-ng"); });
  if (speech == libraries.end()) return true;
  std::error_code code;
  const fs::path from = fs::canonical(speech->path, code).parent_path() / "espeak-ng-data";
  if (code || !fs::is_directory(from)) return true;  // the game then reads aloud with the player's own data
  static constexpr std::string_view kDictionaries[] = {"en_dict", "ru_dict", "fr_dict", "de_dict", "pt_dict", "es_dict"};
  for (fs::recursive_directory_iterator walk(from, code), end; !code && walk != end; walk.increment(code)) {
    const std::string name = walk->path().filename().string();
    const bool wanted = !name.ends_with("_dict") ||
                        std::find(std::begin(kDictionaries), std::end(kDictionaries), name) != std::end(kDictionaries);
    if (walk->is_regular_file() && wanted &&
        !CopyFile(walk->path(), to / walk->path().lexically_relative(from), FileMode::Data, error))
      return false;
  }
  return true;
}

// Strips the executable into the bundle and points its run path at the bundle's lib folder.
// DT_RPATH rather than DT_RUNPATH: the loader then looks there for the libraries' own
// dependencies too.
bool InstallExecutable(const PackageJob& job, const std::filesystem::path& to, std::string& error) {
  if (!MakeFolder(to.parent_path(), error)) return false;
  const ProgramRun strip = RunProgram({"strip", "--strip-unneeded", "-o", to.string(), job.executable.string()});
  if (!strip.Ok()) {
    error = ProgramFailure(strip, "strip", "the Debian package binutils");
    return false;
  }
  const ProgramRun rpath = RunProgram({"patchelf", "--force-rpath", "--set-rpath", "$ORIGIN/../lib", to.string()});
  if (!rpath.Ok()) {
    error = ProgramFailure(rpath, "patchelf", "the Debian package patchelf");
    return false;
  }
  return SetMode(to, FileMode::Program, error);
}

// Copies the libraries, and the speech library's voices into `data`. A library that names its
// own run path (libpulse names a folder of the system's) gets $ORIGIN instead, so that its
// dependencies are found in the bundle as well.
bool InstallLibraries(const PackageJob& job, const std::filesystem::path& folder, const std::filesystem::path& data,
                      std::string& error) {
  const std::vector<SharedLibrary> libraries = LibrariesToBundle(job.executable, error);
  if (!error.empty() || !InstallSpeechData(libraries, data / "espeak-ng-data", error)) return false;
  for (const SharedLibrary& library : libraries) {
    const std::filesystem::path copy = folder / library.name;
    if (!CopyFile(library.path, copy, FileMode::Data, error)) return false;
    const ProgramRun own = RunProgram({"patchelf", "--print-rpath", copy.string()});
    if (!own.Ok()) {
      error = ProgramFailure(own, "patchelf", "the Debian package patchelf");
      return false;
    }
    if (own.output.find_first_not_of(" \n") == std::string::npos) continue;
    const ProgramRun origin = RunProgram({"patchelf", "--set-rpath", "$ORIGIN", copy.string()});
    if (!origin.Ok()) {
      error = ProgramFailure(origin, "patchelf", "the Debian package patchelf");
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<std::string> TarballMissing() {
  for (const char* tool : kTarballTools)
    if (!IsOnPath(tool))
      return std::string(tool) + " is not installed (the Debian packages libc-bin, binutils, patchelf and tar; "
                                 "scripts/setup.sh installs them)";
  return std::nullopt;
}

std::optional<std::filesystem::path> BuildTarball(const PackageJob& job, std::string& error) {
  const GameIdentity& game = job.game;
  const std::string top = TarballFolderName(game);
  const std::filesystem::path tree = job.work / "tarball";
  const std::filesystem::path root = tree / top;
  const std::filesystem::path data = root / PackagedGame::FolderUnderPrefix(game.id);
  PackagedGame manifest{game.id, game.name, game.version, {}};

  // The %k of the menu entry is the entry file's own path: the launcher lies beside it.
  const std::string exec = "sh -c \"exec \\\\\"\\\\$(dirname \\\\\"\\\\$0\\\\\")/" + game.id + "\\\\\"\" %k";
  const bool built =
      InstallExecutable(job, root / "games" / game.id, error) && InstallLibraries(job, root / "lib", data, error) &&
      CopyFonts(job.fonts, data / "fonts", error) && CopyStory(job.story, data / "story", error) &&
      WriteFile(data / "game.json", manifest.ManifestText(), FileMode::Data, error) &&
      WriteFile(root / game.id, Launcher(game), FileMode::Program, error) &&
      WriteFile(root / (game.id + ".desktop"), DesktopEntry(game, exec, game.id), FileMode::Program, error) &&
      CopyFile(job.icon, root / (game.id + ".png"), FileMode::Data, error) && SetFolderModes(tree, error);
  if (!built) return std::nullopt;

  const std::filesystem::path final = job.out / (top + ".tar.gz");
  const std::filesystem::path partial = job.out / (top + ".tar.gz.partial");
  const ProgramRun tar = RunProgram({"tar", "--create", "--gzip", "--file", partial.string(), "--owner=0",
                                     "--group=0", "--numeric-owner", "--sort=name", "--directory", tree.string(),
                                     "--", top});
  if (!tar.Ok()) {
    std::filesystem::remove(partial);
    error = ProgramFailure(tar, "tar", "the Debian package tar");
    return std::nullopt;
  }
  if (!Publish(partial, final, error)) return std::nullopt;
  return final;
}

}  // namespace pl
