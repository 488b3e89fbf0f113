// The web archive NAME-VERSION-web.zip: the site scripts/web.sh builds, with index.html at the
// top, ready for a static host, carrying this story in place of the one it was built with.
//
// The web build preloads its story and fonts from pocketline.data, whose table of files the
// linker wrote into pocketline.js as one block of emscripten's file packager. The archive gets
// a new pocketline.data made by the same packager from this story, and pocketline.js that
// block in place of the old one; everything else of the site is copied as it is.
#include <string>

#include "app/packaging/web_archive.h"

#include "app/packaging/package_files.h"
#include "app/packaging/package_job.h"
#include "app/run_program.h"
#include "platform/core/text_file.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFilePackager = "/usr/share/emscripten/tools/file_packager";

fs::path WebSite() { return fs::path(POCKETLINE_SOURCE_DIR) / "build-web" / "site"; }

// Where the packager's block starts and ends in the page's script. Npos when it is not there.
std::pair<std::size_t, std::size_t> DataBlock(const std::string& script) {
  constexpr std::string_view kStart = "if(!Module.expectedDataFileDownloads)";
  constexpr std::string_view kTable = "loadPackage({\"files\":";
  const std::size_t start = script.find(kStart);
  std::size_t at = script.find(kTable, start == std::string::npos ? 0 : start);
  if (start == std::string::npos || at == std::string::npos) return {std::string::npos, std::string::npos};
  // The table is JSON: its end is the brace that closes the first, outside strings.
  at += std::string_view("loadPackage(").size();
  int depth = 0;
  bool text = false;
  for (; at < script.size(); ++at) {
    const char c = script[at];
    if (text) {
      if (c == '\\') ++at;
      else if (c == '"') text = false;
    } else if (c == '"') {
      text = true;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}' && --depth == 0) {
      break;
    }
  }
  constexpr std::string_view kEnd = "})})();";
  if (at >= script.size() || script.compare(at, kEnd.size(), kEnd) != 0) return {std::string::npos, std::string::npos};
  return {start, at + kEnd.size()};
}

// The story and fonts as the page's data: pocketline.data in `site`, and the script block that
// loads it, in `block`.
bool PackData(const PackageJob& job, const fs::path& site, std::string& block, std::string& error) {
  const fs::path data = job.work / "web-data";
  if (!CopyStory(job.story, data / "story", error) || !CopyFonts(job.fonts, data / "fonts", error)) return false;
  const fs::path loader = data / "pocketline.data.js";
  const ProgramRun pack = RunProgram({kFilePackager, (site / "pocketline.data").string(), "--preload", "story@/story",
                                      "fonts@/fonts", "--js-output=" + loader.string()},
                                     data);
  if (!pack.Ok()) {
    error = ProgramFailure(pack, "emscripten's file_packager", "the Debian package emscripten; scripts/web.sh installs it");
    return false;
  }
  std::optional<std::string> text = ReadTextFile(loader);
  if (!text) {
    error = "file_packager wrote no " + loader.string();
    return false;
  }
  block = std::move(*text);
  return true;
}

}  // namespace

std::optional<std::string> WithDataBlock(const std::string& script, const std::string& block) {
  const auto [start, end] = DataBlock(script);
  if (start == std::string::npos) return std::nullopt;
  return script.substr(0, start) + block + script.substr(end);
}

std::optional<std::string> WebArchiveMissing() {
  std::error_code ignored;
  for (const char* file : {"index.html", "pocketline.js", "pocketline.data"})
    if (!fs::is_regular_file(WebSite() / file, ignored))
      return "the web build is missing (no " + (WebSite() / file).string() + "): run scripts/web.sh first";
  if (!fs::exists(kFilePackager, ignored))
    return std::string("emscripten's file_packager is not installed (the Debian package emscripten; scripts/web.sh "
                       "installs it)");
  if (!IsOnPath("zip")) return std::string("zip is not installed (the Debian package zip; scripts/setup.sh installs it)");
  return std::nullopt;
}

std::optional<fs::path> BuildWebArchive(const PackageJob& job, std::string& error) {
  const fs::path site = job.work / "web";
  const std::optional<std::string> script = ReadTextFile(WebSite() / "pocketline.js");
  if (!script || !WithDataBlock(*script, "")) {
    error = (WebSite() / "pocketline.js").string() +
            " does not load its data the way this version knows: build it again with scripts/web.sh";
    return std::nullopt;
  }
  if (!MakeFolder(site, error)) return std::nullopt;
  for (const fs::directory_entry& entry : fs::directory_iterator(WebSite())) {
    const std::string name = entry.path().filename().string();
    if (name == "pocketline.js" || name == "pocketline.data" || name.starts_with(".")) continue;
    std::error_code code;
    fs::copy(entry.path(), site / name, fs::copy_options::recursive, code);
    if (code) {
      error = "cannot copy " + entry.path().string() + ": " + code.message();
      return std::nullopt;
    }
  }
  std::string block;
  if (!PackData(job, site, block, error)) return std::nullopt;
  if (!WriteFile(site / "pocketline.js", *WithDataBlock(*script, block), FileMode::Data, error) ||
      !SetFolderModes(site, error))
    return std::nullopt;

  const fs::path final = fs::absolute(job.out / WebArchiveName(job.game));
  const fs::path partial = final.string() + ".partial";
  // Run inside the site so that the archive's paths start at its top: index.html, ...
  const ProgramRun zip = RunProgram({"zip", "-q", "-r", "-X", partial.string(), "."}, site);
  if (!zip.Ok()) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    error = ProgramFailure(zip, "zip", "the Debian package zip");
    return std::nullopt;
  }
  if (!Publish(partial, final, error)) return std::nullopt;
  return final;
}

}  // namespace pl
