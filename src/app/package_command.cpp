// `pocketline package`: checks the story, settles the game's name, id, version and icon, and
// runs the builder of each format asked for (app/packaging/).
#include "app/package_command.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "app/command_options.h"
#include "app/command_support.h"
#include "app/packaging/package_files.h"
#include "app/packaging/package_job.h"
#include "app/scratch_folder.h"
#include "content/story_checker.h"
#include "content/story_loader.h"
#include "phone/phone_theme.h"
#include "platform/core/log.h"
#include "platform/sdl/sdl_icon.h"
#include "platform/sdl/sdl_runtime.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

// Every format, in the order they are built. A new one is one line here.
struct Format {
  std::string_view name;  // what --format takes
  std::string_view what;  // what it is called in messages
  // Says why this machine cannot build the format, or returns nothing when it can. The text is
  // printed after a colon, behind `what`.
  std::optional<std::string> (*missing)();
  // Returns the path of the written package, or nothing with the string saying why.
  std::optional<fs::path> (*build)(const PackageJob&, std::string&);
};

// Selected formats are kept as pointers into this array, so it must live as long as the program,
// and comparing addresses is enough to spot a format named twice.
constexpr Format kFormats[] = {
    {"tar", "desktop bundle", TarballMissing, BuildTarball},
    {"deb", "Debian package", DebianPackageMissing, BuildDebianPackage},
    {"web", "web archive", WebArchiveMissing, BuildWebArchive},
};

// An empty optional means the option was not given, which lets RunPackageCommand tell a missing
// value from one it has to check.
struct PackageOptions {
  std::optional<fs::path> out, icon;
  std::optional<std::string> name, id, version;
  std::vector<const Format*> formats;  // empty: every format this machine can build
};

// Appends to `formats` and does not clear it, so "--format tar --format deb" selects the same as
// "--format tar,deb". The reader holds a reference, so the vector must outlive it.
OptionReader FormatInto(std::vector<const Format*>& formats) {
  return [&formats](const std::string& value) -> std::optional<std::string> {
    // A list ("tar,deb") or the option given again.
    std::string_view rest = value;
    while (true) {
      // With no comma left, find gives npos and min turns that into the end of the text. For
      // "tar,deb" the first word ends at 3, four characters are dropped, and "deb" then ends at
      // its own size, which finishes the loop. A trailing comma leaves an empty word, which
      // matches no format and is refused.
      const std::size_t end = std::min(rest.find(','), rest.size());
      const std::string_view word = rest.substr(0, end);
      const Format* found = nullptr;
      for (const Format& format : kFormats)
        if (format.name == word) found = &format;
      if (!found) return "takes tar, deb or web (or a list such as tar,deb), not '" + value + "'";
      if (std::find(formats.begin(), formats.end(), found) == formats.end()) formats.push_back(found);
      if (end == rest.size()) return std::nullopt;
      rest.remove_prefix(end + 1);
    }
  };
}

// The readers in this table write into `options`, so it has to stay alive while the arguments are
// read.
CommandTable PackageTable(PackageOptions& options) {
  return {"pocketline package DIR --out FOLDER [--name NAME] [--id ID] [--icon PNG] [--version X.Y]\n"
          "                          [--format tar|deb|web]",
          "Checks the story in DIR (a story `check` rejects is refused) and writes into FOLDER:\n"
          "  NAME-VERSION-linux-x86_64.tar.gz  a folder that plays the story where it is unpacked\n"
          "  ID_VERSION_amd64.deb              the game as a Debian package\n"
          "  NAME-VERSION-web.zip              the web build with the story, for a static host\n"
          "The Debian package's maintainer comes from DEBFULLNAME and DEBEMAIL.",
          {
              {"--out", "FOLDER", "where the packages are written (made when missing)", ValueInto(options.out)},
              {"--name", "NAME", "the game's name (default: the story's title)", ValueInto(options.name)},
              {"--id", "ID",
               "the package and data folder name (default: the name in lowercase\n"
               "letters, digits and '-')",
               ValueInto(options.id)},
              {"--icon", "PNG",
               "the icon, cropped to its middle square (default: the story's\n"
               "images/wallpaper.png, else the name's first letter)",
               ValueInto(options.icon)},
              {"--version", "X.Y", "the game's version (default: story.json's version, else 1.0)",
               ValueInto(options.version)},
              {"--format", "FORMAT",
               "tar, deb or web, or a list such as tar,deb (default: every format\n"
               "this machine can build)",
               FormatInto(options.formats)},
          },
          "DIR"};
}

std::string Megabytes(const fs::path& file) {
  std::error_code ignored;
  char text[32];
  // A megabyte is a million bytes here, so 12345678 bytes print as "12.3 MB".
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(fs::file_size(file, ignored)) / 1e6);
  return text;
}

// The icon in job.work: the given picture, else the story's wallpaper, else a letter.
bool MakeIcon(const PackageOptions& options, const fs::path& story, PackageJob& job, std::string& error) {
  // Stays in scope to the end of the function, so SDL is up while the icon is read, drawn or
  // written.
  SdlRuntime runtime;
  if (!runtime.Ok()) {
    error = runtime.Error();
    return false;
  }
  job.icon = job.work / "icon.png";
  const fs::path wallpaper = story / "images" / "wallpaper.png";
  std::error_code ignored;
  // The first source that applies is final: a given picture or a wallpaper that cannot be turned
  // into an icon is an error, and the next source is not tried.
  if (options.icon) return WriteIconFromPicture(*options.icon, kIconSize, job.icon, error);
  if (fs::is_regular_file(wallpaper, ignored)) return WriteIconFromPicture(wallpaper, kIconSize, job.icon, error);
  return WriteLetterIcon(job.game.name, job.fonts, theme::kWallpaperTop, theme::kWallpaperBottom, kIconSize, job.icon,
                         error);
}

}  // namespace

int RunPackageCommand(const std::vector<std::string>& args) { return RunPackageCommand(args, std::cout, std::cerr); }

int RunPackageCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  PackageOptions options;
  const CommandTable table = PackageTable(options);
  const StoryFolderArgs words = ReadStoryFolderArgs("package", table, args, out, err);
  // A set exit code means the arguments already settled the run, so it is handed straight back.
  if (words.exit) return *words.exit;
  const auto usage = [&](const std::string& why) { return UsageError("package", table, why, err); };
  if (!options.out) return usage("--out FOLDER is required: where the packages are written");
  // The options are checked before the story is loaded, so a wrong command line ends through
  // `usage`, while later problems go through `fail` and return 1.
  if (options.name)
    if (const auto problem = GameNameProblem(*options.name)) return usage("--name: " + *problem);
  if (options.id)
    if (const auto problem = GameIdProblem(*options.id)) return usage("--id: " + *problem);
  if (options.version && !IsStoryVersion(*options.version))
    return usage("--version takes a version that starts with a digit and holds only digits, letters, '.', '+' "
                 "and '~', not '" + *options.version + "'");
  const auto fail = [&](const std::string& why) {
    err << "pocketline package: " << why << '\n';
    return 1;
  };

  // The same checker as `pocketline check`: what it rejects is never shipped. The story it
  // passed is the one packaged, so the folder is read once.
  const fs::path folder = words.folder;
  // The draft is both what gets checked and where the story below comes from; the report must be
  // free of errors before the story is moved out of it.
  StoryDraft draft = LoadStoryDraft(folder);
  const CheckReport report = CheckStoryDraft(draft);
  if (!report.errors.empty()) {
    for (const ContentIssue& issue : report.errors) err << FormatIssue(issue) << '\n';
    return fail("the story in " + folder.string() + " has " + std::to_string(report.errors.size()) +
                (report.errors.size() == 1 ? " error" : " errors") + " (see `pocketline check`); nothing was written");
  }
  Log::SetStderrLevel(LogLevel::Error);
  std::string error;
  const std::unique_ptr<Story> story = std::move(draft.story);

  PackageJob job;
  job.story = folder;
  job.out = *options.out;
  job.fonts = GameFonts();
  job.game.name = options.name.value_or(story->title);
  // A given --name has passed this test above, so only a story title can fail it. The folder's own
  // name then takes its place: "stories/rain" gives "rain". If that does not serve as a name
  // either, the author is asked for --name.
  if (GameNameProblem(job.game.name)) job.game.name = fs::absolute(folder).lexically_normal().filename().string();
  if (const auto problem = GameNameProblem(job.game.name)) return fail("the story's title: " + *problem + "; give --name");
  // Derived from the final name, so --name changes the id too unless --id fixes it.
  job.game.id = options.id.value_or(GameIdFrom(job.game.name));
  job.game.version = options.version.value_or(story->version.empty() ? std::string(kDefaultGameVersion) : story->version);
  // The program that is running is the one put into the package, so its own file has to be found
  // first.
  const std::optional<fs::path> self = RunningExecutable();
  if (!self) return fail("cannot find this program's own file (/proc/self/exe)");
  job.executable = *self;

  // What to build: the formats asked for must all be possible; by default the ones that are.
  std::vector<const Format*> formats = options.formats;
  // Remembers whether the author named formats, because the list is filled with every format just
  // below and the two cases treat an impossible format differently.
  const bool chosen = !formats.empty();
  if (!chosen)
    for (const Format& format : kFormats) formats.push_back(&format);
  std::vector<const Format*> possible;
  for (const Format* format : formats) {
    // A format that was asked for and cannot be made ends the command before the output folder is
    // touched. In the default case it is reported on `err` and passed over, and the others are
    // still built.
    if (const std::optional<std::string> missing = format->missing()) {
      if (chosen) return fail("cannot make the " + std::string(format->what) + ": " + *missing);
      err << "pocketline package: no " << format->what << ": " << *missing << '\n';
    } else {
      possible.push_back(format);
    }
  }
  if (possible.empty()) return fail("this machine can build none of the formats");

  if (!MakeFolder(job.out, error)) return fail(error);
  // job.work is this folder's path, and the icon and the builders' files go under it, so `scratch`
  // has to live until the last build has returned.
  const std::unique_ptr<ScratchFolder> scratch = ScratchFolder::Make(job.out, ".pocketline-package", error);
  if (!scratch) return fail(error);
  job.work = scratch->Path();
  if (!MakeIcon(options, folder, job, error)) return fail("cannot make the icon: " + error);

  out << "Packaging " << job.game.name << " " << job.game.version << " as " << job.game.id << '\n';
  // The formats share one job and one icon. The first failure ends the run, but packages finished
  // before it stay in the output folder and have already been listed.
  for (const Format* format : possible) {
    const std::optional<fs::path> written = format->build(job, error);
    if (!written) return fail("cannot make the " + std::string(format->what) + ": " + error);
    out << "  " << written->string() << " (" << Megabytes(*written) << ")\n";
  }
  return 0;
}

}  // namespace pl
