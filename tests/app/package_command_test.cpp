// `pocketline package`: the names it settles, and the packages themselves, unpacked and run
// as a player would, with a clean environment (env -i, a new HOME, no LD_LIBRARY_PATH).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/packaging/game_identity.h"
#include "app/packaging/shared_libraries.h"
#include "app/packaging/web_archive.h"
#include "app/run_program.h"
#include "platform/core/packaged_game.h"
#include "platform/core/picture_header.h"
#include "support/story_fixture.h"
#include "support/temp_folder.h"

namespace pl::testing {
namespace {

namespace fs = std::filesystem;

// The GameIdentity, SharedLibraries, PackagedGame and WebArchive tests call their functions
// directly, while the PackageCommand tests start the built binary through Package and judge its
// exit status, its output and the files it leaves. The tar and deb tests then unpack the result
// into a temporary folder and pass the paths to the Expect helpers, which start the unpacked game
// as a new process. Status 2 stands for a wrong command line, 1 for a story or a web build that
// stops the packaging. Two web archive tests depend on build-web/site in the source tree, and one
// skips where the other goes on.
const fs::path kDemo = fs::path(POCKETLINE_SOURCE_DIR) / "content" / "demo";

// Packages `story` into `out` with the binary under test. The options in `more` come last, so a
// test adds only what differs from the defaults, and an empty list packages the story with its own
// title and version.
ProgramRun Package(const fs::path& story, const fs::path& out, std::vector<std::string> more = {}) {
  std::vector<std::string> argv = {POCKETLINE_BINARY, "package", story.string(), "--out", out.string()};
  argv.insert(argv.end(), more.begin(), more.end());
  return RunProgram(argv);
}

// Runs `argv` as a player's desktop would start it, with nothing of this environment but the
// display: HOME is `home`.
ProgramRun RunClean(const fs::path& home, const std::vector<std::string>& argv) {
  // `env -i` drops PATH and LD_LIBRARY_PATH along with the rest, so a library found only through
  // the developer's settings makes the program fail here. HOME must be set again, because the
  // saves are looked for below it.
  std::vector<std::string> clean = {"env", "-i", "HOME=" + home.string()};
  // A variable that is unset here is left out rather than passed on as an empty text, which a
  // program could read as a display with no name.
  for (const char* kept : {"DISPLAY", "XAUTHORITY"})
    if (const char* value = std::getenv(kept)) clean.push_back(std::string(kept) + "=" + value);
  clean.insert(clean.end(), argv.begin(), argv.end());
  return RunProgram(clean);
}

// The game's first screen, drawn by `screenshot`, is a whole phone-sized picture.
void ExpectFirstScreen(const fs::path& home, const fs::path& game, const fs::path& picture) {
  // A failed ASSERT in this helper ends the helper alone. The calling test goes on to its next
  // check, so one run can report a bad picture and a missing save together.
  const ProgramRun shot = RunClean(home, {game.string(), "screenshot", "--out", picture.string(), "--after", "5"});
  ASSERT_TRUE(shot.Ok()) << shot.output;
  // The check gives either a header or a problem, so the header must be asserted before its width
  // and height are read.
  const PictureCheck check = CheckPicture(picture);
  ASSERT_TRUE(check.header) << check.problem;
  EXPECT_EQ(check.header->width, 540);
  EXPECT_EQ(check.header->height, 960);
}

// Plays the game in a window under Xvfb for a few seconds of fast mode, then ends it as a
// desktop's logout would (SIGTERM): the first messages were saved under the game's own id.
void ExpectSaveUnderOwnId(const fs::path& home, const fs::path& game, const std::string& id) {
  // Tests run side by side: each looks for a free display from a number of its own.
  const std::string display = std::to_string(100 + ::getpid() % 800);
  // `-a` lets xvfb-run go on to another display when the one from `-n` is taken; process 12345
  // starts looking at 100 + 345 = 445. The variables in the script are expanded by the inner
  // shell, after xvfb-run has set DISPLAY and XAUTHORITY and before `env -i` clears them. The text
  // "sh" after the script fills $0, so the home folder is $1 and the game $2, and the quotes
  // around them keep paths with spaces whole.
  const ProgramRun play = RunProgram(
      {"xvfb-run", "-a", "-n", display, "sh", "-c",
       "exec timeout -s TERM 8 env -i HOME=\"$1\" DISPLAY=\"$DISPLAY\" XAUTHORITY=\"$XAUTHORITY\" \"$2\" play --fast",
       "sh", home.string(), game.string()});
  // Only the start is asserted, not Ok(): `timeout` exits with 124 when its 8 seconds run out,
  // which is the expected end of this run.
  ASSERT_TRUE(play.started) << play.output;
  // With XDG_DATA_HOME cleared, the data folder falls back to .local/share below HOME. The file
  // must be in the folder named by the game's id, and the folder of the plain program must not
  // appear beside it.
  EXPECT_TRUE(fs::is_regular_file(home / ".local/share" / id / "preferences.sqlite3")) << play.output;
  EXPECT_FALSE(fs::exists(home / ".local/share/pocketline"));
  const ProgramRun saves = RunClean(home, {game.string(), "saves", "list"});
  // This first search proves that the listing has a line for slot 0. Without it, the next check
  // for a missing "empty" would also pass on an error message or on no output.
  EXPECT_NE(saves.output.find("slot 0 (automatic)  " ), std::string::npos) << saves.output;
  EXPECT_EQ(saves.output.find("slot 0 (automatic)  empty"), std::string::npos) << saves.output;
}

// ldd's report of `file`: every library found, each inside `bundle` or the C/C++ runtime.
void ExpectResolvedInside(const fs::path& file, const fs::path& bundle) {
  // ldd is named by its full path because RunClean clears PATH. The bundle serves as HOME only to
  // fill the parameter.
  const ProgramRun ldd = RunClean(bundle, {"/usr/bin/ldd", file.string()});
  ASSERT_TRUE(ldd.Ok()) << ldd.output;
  for (const SharedLibrary& library : ParseLddReport(ldd.output)) {
    // ParseLddReport leaves the path empty for a library reported as "not found". This has to stop
    // the helper, since fs::canonical below throws on a path that does not exist.
    ASSERT_FALSE(library.path.empty()) << file << " does not find " << library.name;
    // Both sides are made canonical so that symbolic links and ".." parts, as a run path relative
    // to the executable can give, do not hide a match. The added "/" keeps a sibling out:
    // /tmp/game-old/lib does not count as inside /tmp/game.
    const bool inside = fs::canonical(library.path).string().starts_with(fs::canonical(bundle).string() + "/");
    EXPECT_TRUE(inside || IsSystemRuntime(library.name)) << file << " loads " << library.path;
  }
}

// Adds up the sizes of the regular files at any depth; folders themselves count nothing. The
// iterator throws when `folder` does not exist, so a caller must test for a folder that may be
// absent.
std::uintmax_t Bytes(const fs::path& folder) {
  std::uintmax_t bytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) bytes += entry.file_size();
  return bytes;
}

// What a bundle carries beside its story: the executable, the libraries and espeak-ng's
// voices. A compressed bundle is no larger than these and the story together; the bound
// holds the executable too, which an instrumented build makes several times larger.
std::uintmax_t Bundled(const fs::path& top, const std::string& id) {
  // The voices are optional in the sum, and the is_directory test below keeps Bytes from throwing
  // for a bundle without them. The executable and the lib folder are required.
  const fs::path voices = top / "share/games" / id / "espeak-ng-data";
  return fs::file_size(top / "games" / id) + Bytes(top / "lib") + (fs::is_directory(voices) ? Bytes(voices) : 0);
}

// Asked for a single field, dpkg-deb prints the bare value and a line end. The line end is cut
// here so that tests can compare the value exactly.
std::string DebField(const fs::path& deb, const std::string& field) {
  std::string value = RunProgram({"dpkg-deb", "--field", deb.string(), field}).output;
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

TEST(GameIdentity, IdsAndFileNamesFromNames) {
  // The rows cover the edges of the two conversions. A run of other characters becomes one hyphen
  // and hyphens at the ends go, so "Shop: Part" gives "shop-part". A name with no usable letter
  // falls back to "story". The single letter "x" is too short for an id but good enough for a file
  // name, and a file name keeps the capitals, dots and underscores that an id loses.
  const struct {
    const char* name;
    const char* id;
    const char* file;
  } cases[] = {
      {"Lanterns over Wrenhaven", "lanterns-over-wrenhaven", "Lanterns-over-Wrenhaven"},
      {"  Rosa's Shop: Part 2!  ", "rosa-s-shop-part-2", "Rosa-s-Shop-Part-2"},
      {"Фонари", "story", "story"},
      {"x", "story", "x"},
      {"Café_v1.2", "caf-v1-2", "Caf-_v1.2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameIdFrom(c.name), c.id) << c.name;
    EXPECT_EQ(FileNameOf({c.name, GameIdFrom(c.name), "1.0"}), c.file) << c.name;
    // An id made from a name must pass the check that an id given with --id has to pass, the
    // fallback included.
    EXPECT_FALSE(GameIdProblem(GameIdFrom(c.name))) << c.name;
  }
  // A long name is cut to 64 characters for the id rather than refused.
  EXPECT_EQ(GameIdFrom(std::string(80, 'a')).size(), 64u);
  // Each text breaks one rule or more: a capital, a hyphen at the start, a single character, a
  // space, a path that climbs out of its folder, and an underscore. The id becomes part of file
  // and folder names, so the path matters most.
  for (const char* bad : {"A-game", "-game", "g", "my game", "game/../x", "game_1"}) EXPECT_TRUE(GameIdProblem(bad)) << bad;
  EXPECT_TRUE(GameNameProblem("two\nlines"));
  EXPECT_TRUE(GameNameProblem(""));
  // The id differs here from what the name would give ("lanterns-over-wrenhaven"), which shows the
  // source of each file name: the tarball folder and the web archive use the name, the Debian
  // package the id.
  const GameIdentity game{"Lanterns over Wrenhaven", "lanterns", "1.2"};
  EXPECT_EQ(TarballFolderName(game), "Lanterns-over-Wrenhaven-1.2-linux-x86_64");
  EXPECT_EQ(DebianPackageName(game), "lanterns_1.2_amd64.deb");
  EXPECT_EQ(WebArchiveName(game), "Lanterns-over-Wrenhaven-1.2-web.zip");
}

TEST(SharedLibraries, LddReportAndTheRuntime) {
  // Five lines give three libraries. The vdso has no file behind it and "statically linked" names
  // no library, so both are passed over, while a missing library stays in the list with an empty
  // path. The loader's line has no arrow, so its name comes from the end of its path.
  const std::vector<SharedLibrary> libraries = ParseLddReport(
      "\tlinux-vdso.so.1 (0x00007ffd)\n"
      "\tlibSDL2-2.0.so.0 => /lib/x86_64-linux-gnu/libSDL2-2.0.so.0 (0x00007f01)\n"
      "\tlibgone.so.3 => not found\n"
      "\t/lib64/ld-linux-x86-64.so.2 (0x00007f02)\n"
      "\tstatically linked\n");
  ASSERT_EQ(libraries.size(), 3u);
  EXPECT_EQ(libraries[0].name, "libSDL2-2.0.so.0");
  EXPECT_EQ(libraries[0].path, "/lib/x86_64-linux-gnu/libSDL2-2.0.so.0");
  EXPECT_EQ(libraries[1].name, "libgone.so.3");
  EXPECT_TRUE(libraries[1].path.empty());
  EXPECT_EQ(libraries[2].name, "ld-linux-x86-64.so.2");
  for (const char* runtime : {"libc.so.6", "libm.so.6", "libstdc++.so.6", "libgcc_s.so.1", "ld-linux-x86-64.so.2"})
    EXPECT_TRUE(IsSystemRuntime(runtime)) << runtime;
  // libcap and libmd begin like libc and libm. A comparison by prefix alone would take them for
  // the runtime and leave them out of a bundle.
  for (const char* bundled : {"libSDL2-2.0.so.0", "libcap.so.2", "libmd.so.0", "libpulse.so.0"})
    EXPECT_FALSE(IsSystemRuntime(bundled)) << bundled;
}

TEST(PackagedGame, FoundBesideItsExecutableOnly) {
  TempFolder prefix;
  // No file is made at this path. The lookup works from where the executable would be, going from
  // games/ to the shared folder under the same prefix.
  const fs::path executable = prefix / "games/my-game";
  EXPECT_FALSE(FindPackagedGame(executable).game);  // a development build: nothing beside it

  const fs::path folder = prefix.Path() / PackagedGame::FolderUnderPrefix("my-game");
  fs::create_directories(folder);
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before the lookup reads it. The folder has to exist first, because a stream does not make one.
  std::ofstream(folder / "game.json") << PackagedGame{"my-game", "My Game", "2.0", {}}.ManifestText();
  const PackagedGameLookup found = FindPackagedGame(executable);
  ASSERT_TRUE(found.game) << found.error;
  EXPECT_EQ(found.game->name, "My Game");
  EXPECT_EQ(found.game->version, "2.0");
  EXPECT_EQ(found.game->Story(), folder / "story");

  // Opening the file again empties it, so the broken manifest replaces the good one. The lookup
  // must then give an error naming the file and the field, which sets a damaged package apart from
  // a development build with no manifest.
  std::ofstream(folder / "game.json") << R"({"id": "my-game", "name": ""})";
  const PackagedGameLookup broken = FindPackagedGame(executable);
  EXPECT_FALSE(broken.game);
  EXPECT_EQ(broken.error, (folder / "game.json").string() + ": /name must be a text that is not empty");
}

TEST(PackageCommand, RefusesWrongUseAndAStoryCheckRejects) {
  TempFolder out;
  // These are faults of the command line, found with a story that is itself good, so the status is
  // 2. Each message begins with the option at fault.
  const struct {
    std::vector<std::string> more;
    int status;
    const char* says;
  } cases[] = {
      {{"--id", "My Game"}, 2, "--id: the id 'My Game' must be"},
      {{"--version", "v2"}, 2, "--version takes a version that starts with a digit"},
      {{"--format", "exe"}, 2, "--format takes tar, deb or web"},
      {{"--name", "two\nlines"}, 2, "--name: the name must be one line"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Package(FixturePath("tiny"), out.Path(), c.more);
    EXPECT_EQ(run.status, c.status) << c.more.front();
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
  const ProgramRun noOut = RunProgram({POCKETLINE_BINARY, "package", FixturePath("tiny").string()});
  EXPECT_EQ(noOut.status, 2);
  EXPECT_NE(noOut.output.find("--out FOLDER is required"), std::string::npos) << noOut.output;

  // A story with an error: the checker's report, and nothing written.
  TempFolder broken;
  // The story is copied before it is damaged, so the fixture that other tests read stays whole.
  fs::copy(FixturePath("tiny"), broken.Path() / "story", fs::copy_options::recursive);
  fs::remove(broken.Path() / "story/images/mia.png");
  // The output folder is one that does not exist yet. Its absence afterwards shows that the story
  // was checked before any folder was made.
  const ProgramRun rejected = Package(broken.Path() / "story", out / "packages");
  EXPECT_EQ(rejected.status, 1);
  EXPECT_NE(rejected.output.find("images/mia.png"), std::string::npos) << rejected.output;
  EXPECT_NE(rejected.output.find("nothing was written"), std::string::npos) << rejected.output;
  EXPECT_FALSE(fs::exists(out / "packages"));
}

TEST(WebArchive, TheDataBlockIsReplacedWhole) {
  // The file name inside the block holds "})(", which looks like the end of a function. A search
  // that counts brackets without skipping quoted texts would end the block too early and leave
  // half of it in the script.
  const std::string block =
      R"(if(!Module.expectedDataFileDownloads){Module.expectedDataFileDownloads=0}(function(){)"
      R"(var loadPackage=function(metadata){};loadPackage({"files":[{"filename":"/story/a})(.json","start":0,"end":4}],)"
      R"("remote_package_size":4})})();)";
  const std::string before = R"(var Module=typeof Module!="undefined"?Module:{};)";
  const std::string after = "Module.preRun=Module.preRun||[];";
  EXPECT_EQ(WithDataBlock(before + block + after, "NEW;"), before + "NEW;" + after);
  // The first script has no block at all. The second has lost the closing "();", so the end cannot
  // be found. Both must give nothing rather than a script cut at a guessed place.
  for (const std::string& broken : {before + after, before + block.substr(0, block.size() - 3) + after})
    EXPECT_FALSE(WithDataBlock(broken, "NEW;")) << broken;
}

TEST(PackageCommand, WebArchiveNeedsTheWebBuild) {
  // With a web build in the source tree the command would succeed, so the refusal can be seen only
  // where there is none.
  if (fs::exists(fs::path(POCKETLINE_SOURCE_DIR) / "build-web/site/index.html"))
    GTEST_SKIP() << "the web build exists here";
  TempFolder out;
  const ProgramRun run = Package(FixturePath("tiny"), out.Path(), {"--format", "web"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("run scripts/web.sh first"), std::string::npos) << run.output;
}

// The small fixture story as a web archive: the web build's site with this story's data.
TEST(PackageCommand, WebArchiveIsTheSiteWithThisStory) {
  const fs::path site = fs::path(POCKETLINE_SOURCE_DIR) / "build-web/site";
  if (!fs::exists(site / "index.html")) GTEST_SKIP() << "no web build here (scripts/web.sh makes it)";
  TempFolder out, unzipped;
  const ProgramRun made = Package(FixturePath("tiny"), out.Path(), {"--format", "web"});
  ASSERT_TRUE(made.Ok()) << made.output;
  // No name or version was given, so the file name comes from the story's own title and version.
  const fs::path zip = out / "Tiny-test-story-0.3-web.zip";
  ASSERT_TRUE(RunProgram({"unzip", "-q", zip.string(), "-d", unzipped.Path().string()}).Ok());
  for (const char* file : {"index.html", "pocketline.js", "pocketline.wasm", "pocketline.data"})
    EXPECT_TRUE(fs::is_regular_file(unzipped / file)) << file;
  const std::string script = RunProgram({"cat", (unzipped / "pocketline.js").string()}).output;
  // The quotes are part of the search, so the path must stand as a whole file name in the script's
  // list of data files.
  EXPECT_NE(script.find(R"("/story/graphs/mia_main.json")"), std::string::npos);
  EXPECT_EQ(script.find("/story/graphs/rosa_main.json"), std::string::npos) << "the demo's data is left";
  EXPECT_NE(script.find(R"("/fonts/DejaVuSans.ttf")"), std::string::npos);
  GTEST_SKIP() << "the browser test of the web build is not there yet to play the unzipped site";
}

// The small fixture story as a tarball with the name, id and icon given.
TEST(PackageCommand, TarballPlaysFromAnyFolderWithACleanEnvironment) {
  TempFolder out, unpacked, home;
  const ProgramRun made = Package(FixturePath("tiny"), out.Path(),
                                  {"--format", "tar", "--name", "Tiny Tales", "--id", "tiny-tales", "--icon",
                                   (FixturePath("tiny") / "images/beach.png").string()});
  ASSERT_TRUE(made.Ok()) << made.output;
  // The name and id come from the options, but the version 0.3 is still the story's own.
  const fs::path tarball = out / "Tiny-Tales-0.3-linux-x86_64.tar.gz";
  ASSERT_TRUE(fs::is_regular_file(tarball)) << made.output;
  EXPECT_FALSE(fs::exists(out / "tiny-tales_0.3_amd64.deb"));
  ASSERT_TRUE(RunProgram({"tar", "-xzf", tarball.string(), "-C", unpacked.Path().string()}).Ok());

  const fs::path top = unpacked / "Tiny-Tales-0.3-linux-x86_64";
  // The launcher at the top and the real executable in games/ share the id as their name. The data
  // lies under share/games/<id>, where the lookup from games/ expects it.
  for (const char* file : {"tiny-tales", "tiny-tales.desktop", "tiny-tales.png", "games/tiny-tales",
                           "share/games/tiny-tales/game.json", "share/games/tiny-tales/story/story.json",
                           "share/games/tiny-tales/fonts/DejaVuSans.ttf", "lib/libSDL2-2.0.so.0",
                           "share/games/tiny-tales/espeak-ng-data/phontab",
                           "share/games/tiny-tales/espeak-ng-data/ru_dict"})
    EXPECT_TRUE(fs::exists(top / file)) << file;
  EXPECT_FALSE(fs::exists(top / "share/games/tiny-tales/espeak-ng-data/af_dict")) << "a language the game lacks";
  const PictureCheck icon = CheckPicture(top / "tiny-tales.png");
  ASSERT_TRUE(icon.header);
  EXPECT_EQ(icon.header->width, 256);
  EXPECT_EQ(icon.header->height, 256);
  // Stripped: no symbol table is left.
  EXPECT_EQ(RunProgram({"readelf", "--section-headers", (top / "games/tiny-tales").string()}).output.find(".symtab"),
            std::string::npos);

  // The executable's report lists every library loaded with it, the libraries' own included.
  ExpectResolvedInside(top / "games/tiny-tales", top);
  // Both checks use the same new HOME, and the screenshot comes first, before the played game has
  // left any saves there.
  ExpectFirstScreen(home.Path(), top / "tiny-tales", home / "first.png");
  ExpectSaveUnderOwnId(home.Path(), top / "tiny-tales", "tiny-tales");
  EXPECT_LE(fs::file_size(tarball), Bytes(FixturePath("tiny")) + Bundled(top, "tiny-tales"));
}

// The small fixture story as a Debian package, with its defaults.
TEST(PackageCommand, DebianPackageIsCompleteAndRunsUnpacked) {
  TempFolder out, unpacked, home;
  const ProgramRun made = Package(FixturePath("tiny"), out.Path(), {"--format", "deb"});
  ASSERT_TRUE(made.Ok()) << made.output;
  const fs::path deb = out / "tiny-test-story_0.3_amd64.deb";
  ASSERT_TRUE(fs::is_regular_file(deb)) << made.output;

  EXPECT_EQ(DebField(deb, "Package"), "tiny-test-story");
  EXPECT_EQ(DebField(deb, "Version"), "0.3");
  EXPECT_EQ(DebField(deb, "Architecture"), "amd64");
  EXPECT_EQ(DebField(deb, "Section"), "games");
  const std::string depends = DebField(deb, "Depends");
  // The package names its libraries and the font as dependencies instead of carrying copies. The
  // open "(>=" requires a lowest version for SDL2 without tying the test to one number.
  for (const char* package : {"libsdl2-2.0-0 (>=", "libsdl2-ttf-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0",
                              "fonts-dejavu-core"})
    EXPECT_NE(depends.find(package), std::string::npos) << depends;
  const std::string contents = RunProgram({"dpkg-deb", "--contents", deb.string()}).output;
  // The added line end makes the path match up to its end. A longer path does not count, nor does
  // a symbolic link, whose line goes on with "->" and its target.
  for (const char* file : {"./usr/games/tiny-test-story", "./usr/share/games/tiny-test-story/game.json",
                           "./usr/share/games/tiny-test-story/story/story.json",
                           "./usr/share/applications/tiny-test-story.desktop",
                           "./usr/share/icons/hicolor/256x256/apps/tiny-test-story.png",
                           "./usr/share/metainfo/tiny-test-story.metainfo.xml",
                           "./usr/share/doc/tiny-test-story/copyright"})
    EXPECT_NE(contents.find(std::string(file) + "\n"), std::string::npos) << file;
  EXPECT_EQ(contents.find(".so"), std::string::npos) << "the package bundles a library";

  // `dpkg -x` only unpacks: it needs no root, installs nothing and does not fetch dependencies.
  // The libraries the game loads below are therefore those of the machine that runs the test.
  ASSERT_TRUE(RunProgram({"dpkg", "-x", deb.string(), unpacked.Path().string()}).Ok());
  const fs::path game = unpacked / "usr/games/tiny-test-story";
  // "PATH" matches both RPATH and RUNPATH, the two entries by which an executable can name folders
  // to search for libraries.
  EXPECT_EQ(RunProgram({"readelf", "--dynamic", game.string()}).output.find("PATH"), std::string::npos)
      << "the installed game names a run path";
  ExpectFirstScreen(home.Path(), game, home / "first.png");
  ExpectSaveUnderOwnId(home.Path(), game, "tiny-test-story");

  const ProgramRun lintian = RunProgram({"lintian", "--fail-on", "error", deb.string()});
  EXPECT_TRUE(lintian.Ok()) << lintian.output;
  EXPECT_EQ(lintian.output.find("\nE: "), std::string::npos) << lintian.output;
}

// The demo with every default: its title, version and wallpaper, both packages.
TEST(PackageCommand, DemoStoryWithItsDefaults) {
  TempFolder out, unpacked, home;
  // One run makes both formats from the comma list, which also lets the count below show that
  // neither leaves its work folder behind.
  const ProgramRun made = Package(kDemo, out.Path(), {"--format", "tar,deb"});
  ASSERT_TRUE(made.Ok()) << made.output;
  const fs::path tarball = out / "Lanterns-over-Wrenhaven-1.0-linux-x86_64.tar.gz";
  ASSERT_TRUE(fs::is_regular_file(tarball)) << made.output;
  ASSERT_TRUE(fs::is_regular_file(out / "lanterns-over-wrenhaven_1.0_amd64.deb")) << made.output;
  EXPECT_EQ(std::distance(fs::directory_iterator(out.Path()), fs::directory_iterator()), 2) << "work files are left";

  ASSERT_TRUE(RunProgram({"tar", "-xzf", tarball.string(), "-C", unpacked.Path().string()}).Ok());
  const fs::path top = unpacked / "Lanterns-over-Wrenhaven-1.0-linux-x86_64";
  ExpectFirstScreen(home.Path(), top / "lanterns-over-wrenhaven", home / "first.png");
  EXPECT_LE(fs::file_size(tarball), Bytes(kDemo) + Bundled(top, "lanterns-over-wrenhaven"));
}

}  // namespace
}  // namespace pl::testing
